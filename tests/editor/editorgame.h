// A game started in developer mode for the editor tests: a tiny game folder with config.ini (the skin
// "haupt" of the item tests and, unless a case says otherwise, a bug-report address), a script file the case
// writes, place pictures for "01" and "02", object pictures a.png to e.png in \data\aktionen\ and item
// pictures in \data\objekte\. The screen has the skin's design size, so window pixels are design pixels:
// bild lies at left 10, top 40 and is 600 by 400. The game starts as the program starts it, through the
// event boundary, and every input goes through the headless platform as a real window delivers it.
#pragma once

#include "support/itemgame.h"
#include "support/case_name.h"
#include "support/placeview.h"

#include "app/events.h"
#include "editor/editorevents.h"
#include "data/profile.h"
#include "game/game.h"
#include "toolkit/events.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace editorgame {

inline const QString kAddress = QStringLiteral("fehler@fabelkraft.example");

struct EditorWorld {
    explicit EditorWorld(const QStringList& scriptLines,
                         const QString& options = QStringLiteral("BugReportEmail=") + kAddress)
    {
        folder.write("config.ini", QStringLiteral("[Skin]\r\nSkin=haupt\r\n[Optionen]\r\n") + options + "\r\n");
        folder.write("skins/haupt.fim", itemgame::skinText(12));
        folder.write("data/skript.txt", scriptLines.join("\r\n") + "\r\n");
        folder.writePicture("data/bilder/01.jpg", 600, 400, QColor(10, 10, 80));
        folder.writePicture("data/bilder/02.jpg", 600, 400, QColor(80, 10, 10));
        const char* names[] = {"a", "b", "c", "d", "e"};
        for (int i = 0; i < 5; ++i)
            folder.writePicture(QStringLiteral("data/aktionen/%1.png").arg(names[i]), 10 * (i + 1), 10 * (i + 1), Qt::blue);
        for (const char* item : {"Schlüssel", "Stein", "Seil"})
            folder.writePicture(QStringLiteral("data/objekte/%1.jpg").arg(QString::fromUtf8(item)), 16, 16, Qt::red);
        test = std::make_unique<TestGame>(folder.path(), QStringLiteral("developer"));
        platform().setScreenPixels(800, 600);
        EXPECT_TRUE(startGame(g(), &editorEvents())) << platform().boxTexts().join(" | ").toStdString();
    }

    Game& g() { return test->game; }
    HeadlessPlatform& platform() { return test->platform; }
    MainWindow& w() { return test->game.frmMain; }

    QByteArray scriptBytes() const { return folder.readBytes("data/skript.txt"); }
    // An entry of the script file as stored, whole.
    QString entry(const QString& section, const QString& key) { return readIniUncut(g().scriptFile(), section, key); }

    // Chooses an entry of a popup menu, as the menu's click reports it.
    void choose(const QString& menuEntry) { platform().chooseMenuEntry(g().xtra, menuEntry); }
    // A left click on object n as the window reports one, the press and the release: in developer mode the
    // object acts when the button comes up (a press that moves on drags it).
    void clickObject(int n, double x = 5, double y = 5)
    {
        Control* object = w().skinimage(n);
        ASSERT_NE(object, nullptr) << "object " << n;
        ASSERT_TRUE(platform().mouseDown(*object, MouseButton::Left, x, y));
        ASSERT_TRUE(platform().mouseUp(*object, MouseButton::Left, x, y));
    }
    // A right click on object n that chooses the entry of its popup menu.
    void chooseOnImage(int n, const QString& menuEntry)
    {
        Control* object = w().skinimage(n);
        ASSERT_NE(object, nullptr) << "object " << n;
        platform().chooseNextPopupEntry(menuEntry);
        ASSERT_TRUE(platform().mouseDown(*object, MouseButton::Right, 15, 15));
    }
    void click(Control& control) { EXPECT_TRUE(platform().click(control)) << control.name().toStdString(); }
    // A key with the focus on the window itself.
    void pressOnWindow(int keyCode, int shift = ShiftMask::None)
    {
        Event e;
        e.type = EventType::KeyDown;
        e.keyCode = keyCode;
        e.shift = shift;
        platform().raiseEvent(g().frmMain, e);
    }
    void undo() { pressOnWindow('Z', ShiftMask::Control); }
    void redo() { pressOnWindow('Y', ShiftMask::Control); }
    // Stores the code panel's contents and answers the question with OK (or what the case says).
    void store(int answer = MsgResult::Ok)
    {
        platform().answerNext(answer);
        click(w().Command1);
    }

    // The numbers of the objects on the place (skinimage elements above 0).
    std::vector<int> objects() const { return placeObjects(test->game); }
    // The status line's text, without the blank the line shows in front of every text.
    QString status() { return statusText(g()); }
    int statusTime() { return w().Timer1.interval(); }
    bool focusIsTarget() { return w().focus() == w().skinbutton(0); }

    GameFolder folder;
    std::unique_ptr<TestGame> test;
};

} // namespace editorgame
