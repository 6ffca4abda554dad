// The main window in real widgets: buttons take no focus from a click (a hidden focus would answer the next
// Space), the window itself holds the focus at start; a status text wrapped over two lines starts both lines
// at the same place; made a window, it has a frame and the form's size, and back it lies borderless at the
// screen's corner again.
#include "scene/scene.h"
#include "script/status.h"
#include "skin/layout.h"
#include "toolkit/qt/qtgame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An empty place 01, the window scaled to the screen as start-up scales it.
struct QtWindowGame : QtGame {
    QtWindowGame()
    {
        folder.write("data/skript.txt", "[01]\r\n");
        folder.writePicture("data/bilder/01.jpg", 600, 400, QColor(10, 10, 80));
        Game& g = start();
        scaleLayout(g, 0);
        loadBild(g, QStringLiteral("01"));
        g.startingUp = false;
        QCoreApplication::processEvents();
    }
};

TEST(QtWindow, NoButtonTakesTheFocusFromTheWindow)
{
    QtWindowGame t;
    for (int n = 1; n <= 3; ++n) {
        auto* button = qobject_cast<QPushButton*>(t.widget(*t.game->frmMain.skinbutton(n)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus) << "button " << n << ": Tab reaches it, a click does not";
        EXPECT_FALSE(button->hasFocus());
    }
    EXPECT_EQ(t.window()->focusWidget(), t.window()) << "the window itself holds the focus";
}

// The status line puts one blank before every text. In a text wrapped over two lines that blank would start
// only the first one further in; as an indent it moves both.
TEST(QtWindow, AWrappedStatusTextStartsBothLinesAtOnePlace)
{
    QtWindowGame t;
    Control& line = *t.game->frmMain.skinlabel(1);
    showStatus(*t.game, QStringLiteral("Ein langer Satz, der über das Ende der Zeile hinaus und in die zweite geht."),
               0);
    auto* label = qobject_cast<QLabel*>(t.widget(line));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(line.caption().front(), u' ') << "the game's caption keeps its blank";
    EXPECT_FALSE(label->text().startsWith(u' '));
    EXPECT_EQ(label->indent(), label->fontMetrics().horizontalAdvance(u' '));

    line.setCentred(true);
    EXPECT_EQ(label->text(), line.caption()) << "a centred label keeps its blanks";
    EXPECT_EQ(label->indent(), 0);
}

TEST(QtWindow, AWindowHasAFrameAndTheFormsSizeAndGoesBackToTheCorner)
{
    QtWindowGame t;
    Game& g = *t.game;
    const QSize screen = t.window()->size();

    setWindowed(g, true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.window()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(t.window()->size(), QSize(int(g.frmMain.width()), int(g.frmMain.height())));
    EXPECT_EQ(t.window()->minimumSize(), t.window()->maximumSize()) << "the layout is made for that size";
    EXPECT_EQ(t.window()->windowTitle(), QStringLiteral("Haupt"));

    setWindowed(g, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.window()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(t.window()->size(), screen);
    EXPECT_EQ(t.window()->geometry().topLeft(), QPoint(0, 0));
}

} // namespace
