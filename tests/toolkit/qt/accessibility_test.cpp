// What a screen reader finds in the real widgets, through Qt's accessibility interfaces (which the desktop's
// screen reader reads over AT-SPI): the window named by the skin's caption holds the place, and the place
// holds the objects that do something as buttons by their names, which a press clicks; a filled slot is a
// button that a press picks up; the status line is a status bar; what the game announces is the name of a
// notification. And the frames of keyboard play over the window: Tab is the game's, not the window's.
#include "app/events.h"
#include "items/inventory.h"
#include "scene/scene.h"
#include "script/status.h"
#include "skin/layout.h"
#include "toolkit/qt/formview.h"
#include "toolkit/qt/qtgame.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Builds a small game folder with one place, loads it through the real start-up path and then lets
// each test act as a screen reader or a keyboard would. The tests walk from the window's
// accessible interface down to the place, its objects, the status line and the slots, and check
// the game's own state after a press or key. Input ends in settle(), because the widgets and the
// accessible tree are read only once pending events have run and control has gone back to the
// platform.
struct QtReaderGame : QtGame {
    QtReaderGame()
    {
        // Image2 has neither a name nor an action, so the place should expose two children: Tor at
        // index 0 and Brunnen, which is Image3, at index 1. The 50 pixel spacing keeps the 30
        // pixel pictures apart.
        folder.write("data/skript.txt",
                     "[01]\r\nName=Die Lichtung\r\n"
                     "Image1=0;0;True;10;10;1;1;False;aktionen\\a.png;True;0\r\nName1=Tor\r\nAktion1=bflg%61%True\r\n"
                     "Image2=0;0;True;10;60;1;1;False;aktionen\\a.png;True;0\r\n"
                     "Image3=0;0;True;10;110;1;1;False;aktionen\\a.png;True;0\r\nName3=Brunnen\r\nAktion3=mesgKühl.\r\n");
        folder.writePicture("data/bilder/01.jpg", 600, 400, QColor(10, 10, 80));
        folder.writePicture("data/aktionen/a.png", 30, 30, Qt::yellow);
        folder.writePicture("data/objekte/Seil.jpg", 16, 16, Qt::red);
        Game& g = start();
        scaleLayout(g, 0);
        // Loading runs inside a delivery, as it would from a click, so the platform gets control
        // back at its end.
        platform.deliver([&] { loadBild(g, QStringLiteral("01")); });
        g.startingUp = false;
        afterEvents(g);
        settle();
    }

    void settle()
    {
        // Handling one event can post others, so several rounds run; the fixed count keeps the
        // wait bounded.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        platform.handBack();
    }

    // Qt keeps the interface in its own cache, so the caller must not delete it.
    QAccessibleInterface* interfaceOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    QAccessibleInterface* windowInterface() { return interfaceOf(window()); }

    // Looks at direct children only and returns the first match, or null; the parent itself must
    // not be null.
    QAccessibleInterface* childOfRole(QAccessibleInterface* parent, QAccessible::Role role)
    {
        for (int i = 0; i < parent->childCount(); ++i)
            if (QAccessibleInterface* child = parent->child(i); child && child->role() == role)
                return child;
        return nullptr;
    }

    // Names come in child order, so comparing the list checks order and number as well.
    QStringList namesOf(QAccessibleInterface* parent)
    {
        QStringList names;
        for (int i = 0; i < parent->childCount(); ++i)
            names << parent->child(i)->text(QAccessible::Name);
        return names;
    }

    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    void press(QAccessibleInterface* iface)
    {
        QAccessibleActionInterface* action = iface->actionInterface();
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
        settle();
    }

    // A key as the window system delivers it: to the widget with the focus.
    void key(int qtKey, QEvent::Type type = QEvent::KeyPress, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, qtKey, modifiers);
        QWidget* focus = QApplication::focusWidget();
        // sendEvent returns after the event is handled, so an event on the stack is enough.
        // Without a focus widget the window takes the key.
        QCoreApplication::sendEvent(focus ? focus : window(), &event);
        settle();
    }
};

TEST(QtScreenReader, TheWindowHoldsThePlaceAndThePlaceItsObjectsAsButtons)
{
    QtReaderGame t;
    QAccessibleInterface* window = t.windowInterface();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Haupt") << "the skin's caption";

    QAccessibleInterface* place = t.childOfRole(window, QAccessible::Grouping);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->text(QAccessible::Name), "Die Lichtung");
    EXPECT_EQ(t.namesOf(place), QStringList({"Tor", "Brunnen"})) << "the object without a script does nothing";
    for (int i = 0; i < place->childCount(); ++i) {
        EXPECT_EQ(place->child(i)->role(), QAccessible::Button);
        // The tree must agree in both directions, since a reader walks up from a child as well as
        // down.
        EXPECT_EQ(place->child(i)->parent(), place);
        EXPECT_EQ(place->indexOfChild(place->child(i)), i);
    }
    for (int i = 0; i < window->childCount(); ++i) {
        const QString name = window->child(i)->text(QAccessible::Name);
        EXPECT_NE(name, "Tor") << "an object lies in the place, not beside it";
        EXPECT_EQ(window->indexOfChild(window->child(i)), i);
        EXPECT_EQ(window->child(i)->parent(), window);
    }
    QAccessibleInterface* line = t.childOfRole(window, QAccessible::StatusBar);
    ASSERT_NE(line, nullptr);
    // The description says which part this is; the name carries the text shown.
    EXPECT_EQ(line->text(QAccessible::Description), "Statuszeile");
}

TEST(QtScreenReader, APressClicksAnObjectAndPicksASlotsItemUp)
{
    QtReaderGame t;
    Game& g = *t.game;
    QAccessibleInterface* place = t.childOfRole(t.windowInterface(), QAccessible::Grouping);
    ASSERT_NE(place, nullptr);
    t.press(place->child(0));
    // The action bflg%61%True sets flag 61.
    EXPECT_TRUE(g.state.bflag[61]) << "the gate's script ran";

    t.press(place->child(1));
    QAccessibleInterface* line = t.childOfRole(t.windowInterface(), QAccessible::StatusBar);
    EXPECT_EQ(line->text(QAccessible::Name).trimmed(), "Kühl.");
    QAccessibleInterface* told = t.childOfRole(t.windowInterface(), QAccessible::Notification);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->text(QAccessible::Name), "Kühl.") << "the text was announced";

    t.platform.deliver([&] { changeInventory(g, true, QStringLiteral("Seil")); });
    afterEvents(g);
    t.settle();
    QAccessibleInterface* slot = nullptr;
    QAccessibleInterface* window = t.windowInterface();
    // The slot is found by its description, because its name is that of the item it holds and
    // other controls are buttons too.
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->text(QAccessible::Description) == "Inventarplatz 1")
            slot = window->child(i);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->role(), QAccessible::Button);
    EXPECT_EQ(slot->text(QAccessible::Name), "Seil");
    t.press(slot);
    EXPECT_TRUE(g.frmMain.Itembenutzung);
}

TEST(QtKeyboardPlay, TabIsTheGamesAndItsFramesLieOverTheWindow)
{
    QtReaderGame t;
    MainWindow& w = t.game->frmMain;
    QWidget* frames = t.platform.viewOf(w)->framesOverlay();
    ASSERT_NE(frames, nullptr);
    EXPECT_FALSE(frames->isVisible()) << "no frames, nothing over the window";

    t.key(Qt::Key_Tab);
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(w.frames().size(), 1u);
    EXPECT_EQ(w.frames().front(), w.skinbutton(1));
    // QWidget answers Tab by moving the focus to the next widget; had that run as well, the focus
    // would no longer be on button 1.
    EXPECT_EQ(w.focus(), w.skinbutton(1)) << "the window's own Tab did not move the focus on from the highlight";
    EXPECT_TRUE(frames->isVisible());
    // A child's geometry is relative to its parent, hence rect() and not the window's own
    // geometry.
    EXPECT_EQ(frames->geometry(), t.window()->rect());
    // Qt keeps sibling widgets in stacking order, with the topmost last.
    EXPECT_EQ(t.window()->children().last(), frames) << "the frames lie over every control";

    // H stays down until the release below: Tor and Brunnen get frames, Image2 none.
    t.key(Qt::Key_H);
    EXPECT_EQ(w.frames().size(), 2u) << "the two objects that do something";
    t.key(Qt::Key_H, QEvent::KeyRelease);
    EXPECT_EQ(w.frames().size(), 1u) << "let go, the highlight again";
}

} // namespace
