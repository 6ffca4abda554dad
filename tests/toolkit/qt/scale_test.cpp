// The interface scale in real widgets: a panel that follows it is drawn that many times larger with all it
// holds (places, sizes, fonts) while the model keeps its numbers, the pointer's positions over it come back in
// the model's pixels, a button's picture grows with the scale and stays smooth, and the message boxes, menus and
// dialogs made anywhere take the application's font at the scale. Back at 1 everything is as before.
#include "scene/scene.h"
#include "skin/layout.h"
#include "toolkit/qt/inputmapping.h"
#include "toolkit/qt/qtgame.h"

#include <QApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>
#include <cmath>

namespace {

struct ScaledGame : QtGame {
    ScaledGame()
    {
        folder.write("data/skript.txt", "[01]\r\n");
        folder.writePicture("data/bilder/01.jpg", 600, 400, QColor(10, 10, 80));
        Game& g = start();
        scaleLayout(g, 0);
        loadBild(g, QStringLiteral("01"));
        g.startingUp = false;
        g.frmMain.Picture5.setVisible(true);
        QCoreApplication::processEvents();
    }
    MainWindow& w() { return game->frmMain; }

    void press(QWidget* target, QPointF local)
    {
        QMouseEvent event(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
};

int pixelsOf(double points) { return int(std::lround(points * 96.0 / 72.0)); }

TEST(InterfaceScaleInWidgets, APanelAndAllItHoldsAreDrawnLargerAndTheModelKeepsItsNumbers)
{
    ScaledGame t;
    MainWindow& w = t.w();
    ASSERT_TRUE(w.Picture5.followsInterfaceScale()) << "the layout marks the program's own panels";
    const QRect panelAtOne = t.widget(w.Picture5)->geometry();
    const QRect buttonAtOne = t.widget(w.Command1)->geometry();
    const int border = w.Picture5.borderPixels();

    w.setInterfaceScale(2.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.widget(w.Picture5)->geometry(), QRect(panelAtOne.topLeft(), panelAtOne.size() * 2))
        << "the panel keeps its corner and is drawn twice as large";
    EXPECT_EQ(t.widget(w.Command1)->geometry(), QRect(520 * 2 + border, 8 * 2 + border, 65 * 2, 25 * 2));
    EXPECT_EQ(t.widget(w.Text1)->font().pixelSize(), pixelsOf(8.25 * 2));
    EXPECT_EQ(t.widget(w.Label5)->font().pixelSize(), pixelsOf(12 * 2));
    EXPECT_EQ(w.Picture5.width(), 601);
    EXPECT_EQ(w.Command1.left(), 520);
    EXPECT_EQ(t.widget(w.bild)->geometry(), pixelRect(w.bild)) << "what the skin lays out is not drawn larger";

    // The pointer over the panel: in the panel's own pixels of the model, as the editor's drag takes them.
    t.press(t.widget(w.Picture5), QPointF(201, 61));
    EXPECT_EQ(w.codex, 100);
    EXPECT_EQ(w.codey, 30);

    w.setInterfaceScale(1.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.widget(w.Picture5)->geometry(), panelAtOne);
    EXPECT_EQ(t.widget(w.Command1)->geometry(), buttonAtOne);
    EXPECT_EQ(t.widget(w.Text1)->font().pixelSize(), pixelsOf(8.25));
}

TEST(InterfaceScaleInWidgets, AButtonsPictureGrowsWithTheScaleWithinTheButton)
{
    ScaledGame t;
    MainWindow& w = t.w();
    QImage bin(20, 16, QImage::Format_ARGB32);
    bin.fill(Qt::darkGray);
    Control& button = w.Löschenbutton(0);
    button.setPicture(Picture{bin, QStringLiteral("bin"), {}});
    auto* shown = qobject_cast<QPushButton*>(t.widget(button));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->iconSize(), QSize(20, 16));

    w.setInterfaceScale(2.5);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown->iconSize(), QSize(50, 40));
    const QPixmap drawn = shown->icon().pixmap(shown->iconSize());
    EXPECT_GE(drawn.width(), 50) << "made at the size it is shown, not stretched from the small one";

    w.setInterfaceScale(10);
    QCoreApplication::processEvents();
    const QSize room = pixelRect(button).size() - QSize(6, 6);
    EXPECT_LE(shown->iconSize().width(), room.width());
    EXPECT_LE(shown->iconSize().height(), room.height());
    EXPECT_NEAR(double(shown->iconSize().width()) / shown->iconSize().height(), 20.0 / 16, 0.05);
}

// Message boxes, menus and every other dialog take the application's font, which follows the form's scale.
TEST(InterfaceScaleInWidgets, DialogsTakeTheApplicationsFontAtTheScale)
{
    ScaledGame t;
    const int atOne = QFontInfo(QApplication::font()).pixelSize();
    t.w().setInterfaceScale(2.0);
    EXPECT_NEAR(QFontInfo(QApplication::font()).pixelSize(), atOne * 2, 1);
    QWidget dialog;
    EXPECT_NEAR(QFontInfo(dialog.font()).pixelSize(), atOne * 2, 1);
    EXPECT_GT(dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize), 40) << "icons and margins grow too";
    t.w().setInterfaceScale(1.0);
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), atOne);
}

} // namespace
