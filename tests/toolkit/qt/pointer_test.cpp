// Pointer moves through the real widgets: a mouse move sent to the widget of each kind of control goes through
// the Qt backend's conversion into the control's event unit and the game's pointer rule, and the held item's
// widget must then stand 10 pixels right of and below the pointer (over the held item itself: moved by its
// own pixel coordinates divided by the twips per pixel, plus 10).
#include "items/inventory.h"
#include "items/itemuse.h"
#include "scene/scene.h"
#include "support/case_name.h"
#include "toolkit/qt/qtgame.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

namespace {

// One object on place 01, the window shown, an item held.
struct QtHeldItemGame : QtGame {
    QtHeldItemGame()
    {
        folder.write("data/skript.txt", "[01]\r\nImage1=0;0;True;100;200;1;1;False;aktionen\\ding.png;True;0\r\n");
        folder.writePicture("data/bilder/01.jpg", 600, 400, QColor(10, 10, 80));
        folder.writePicture("data/aktionen/ding.png", 40, 30, Qt::yellow);
        folder.writePicture("data/objekte/Seil.jpg", 16, 16, Qt::red);
        Game& g = start();
        loadBild(g, QStringLiteral("01"));
        g.startingUp = false;
        g.frmMain.setVisible(true);
        changeInventory(g, true, QStringLiteral("Seil"));
        pickUpItem(g, 1);
    }

    // Moves the pointer to a point of the widget, given in the widget's own pixels.
    void moveOver(QWidget* target, QPoint local)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }
};

enum class Over { Window, Bild, Object, Button, Label, Slot, HeldItem };

struct MoveCase {
    const char* name;
    Over over;
};

const MoveCase kMoves[] = {
    {"the window: pixels", Over::Window},
    {"the place area: an image in twips", Over::Bild},
    {"an object: an image in twips", Over::Object},
    {"a skin button: twips", Over::Button},
    {"a skin label: twips", Over::Label},
    {"an inventory slot: a picture box in twips with a border", Over::Slot},
    {"the held item: a picture box in pixels", Over::HeldItem},
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class QtPointerMove : public ::testing::TestWithParam<MoveCase> {};

Control& controlOf(MainWindow& w, Over over)
{
    switch (over) {
    case Over::Bild: return w.bild;
    case Over::Object: return *w.skinimage(1);
    case Over::Button: return *w.skinbutton(1);
    case Over::Label: return *w.skinlabel(1);
    case Over::Slot: return *w.skinpicturebox(2);
    default: return w.Itempicture;
    }
}

TEST_P(QtPointerMove, PutsTheHeldItemBesideThePointer)
{
    const MoveCase& c = GetParam();
    QtHeldItemGame game;
    MainWindow& w = game.game->frmMain;
    ASSERT_TRUE(w.Itembenutzung);
    QWidget* held = game.widget(w.Itempicture);
    ASSERT_NE(held, nullptr);
    const QPoint local(20, 14);

    if (c.over == Over::Window) {
        game.moveOver(game.window(), QPoint(300, 250));
        EXPECT_EQ(held->geometry().topLeft(), QPoint(310, 260));
        EXPECT_EQ(w.Label1.caption(), "Y: 250 X: 300");
        return;
    }
    QWidget* target = game.widget(controlOf(w, c.over));
    ASSERT_NE(target, nullptr);
    const QPoint pointer = target->mapTo(game.window(), local);
    const QPoint heldBefore = held->geometry().topLeft();

    game.moveOver(target, local);

    if (c.over == Over::HeldItem) {
        // 20 and 14 pixels of its own, divided by 15 as if they were twips: it moves away from the pointer.
        EXPECT_NEAR(w.Itempicture.left(), heldBefore.x() + 20.0 / 15 + 10, 1e-9);
        EXPECT_NEAR(w.Itempicture.top(), heldBefore.y() + 14.0 / 15 + 10, 1e-9);
        return;
    }
    EXPECT_EQ(held->geometry().topLeft(), pointer + QPoint(10, 10));
    if (c.over == Over::Bild || c.over == Over::Object) {
        const QPoint inPlace = pointer - game.widget(w.bild)->geometry().topLeft();
        EXPECT_EQ(w.Label1.caption(), QStringLiteral("Y: %1 X: %2").arg(inPlace.y()).arg(inPlace.x()));
    }
}

INSTANTIATE_TEST_SUITE_P(QtBackend, QtPointerMove, ::testing::ValuesIn(kMoves), CaseName());

// Within one slot the held item follows every pixel of the pointer; it does not snap to the slot's corner.
TEST(QtBackend, OverASlotTheHeldItemFollowsEveryPixel)
{
    QtHeldItemGame game;
    MainWindow& w = game.game->frmMain;
    QWidget* slot = game.widget(*w.skinpicturebox(3));
    QWidget* held = game.widget(w.Itempicture);
    for (const QPoint local : {QPoint(3, 4), QPoint(4, 4), QPoint(30, 31)}) {
        game.moveOver(slot, local);
        EXPECT_EQ(held->geometry().topLeft(), slot->mapTo(game.window(), local) + QPoint(10, 10))
            << local.x() << "," << local.y();
    }
}

} // namespace
