// Tiny games for the checker's tests: a game folder whose config.ini names the skin "test" (a design of 300
// by 400 pixels with a status line and twelve inventory slots), with pictures for the places named, object
// pictures a.png and b.png in \data\aktionen\, and the script file from the case's lines. A case writes what
// its fault needs on top (files()); remove() takes a file away again.
#pragma once

#include "app/events.h"
#include "language/commands.h"
#include "editor/editorevents.h"
#include "check/checker.h"
#include "game/game.h"
#include "support/case_name.h"
#include "support/gamefolder.h"
#include "support/headless_game.h"
#include "toolkit/events.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace checktest {

inline QString skinLines(const QString& caption = QStringLiteral("Testspiel"))
{
    QStringList lines{"[Form]", "Form=" + caption + ";300;400;&H00FF8000;Tahoma;10;False;0;0", "Bild=20;0;200;400;1;0;0",
                      "[Objekte]", "Button1=Beenden;250;300;20;90;Tahoma;8;False;True;0",
                      "Label1=;230;0;20;300;Tahoma;8;False;0;16777215;True;0;0"};
    for (int i = 1; i <= 12; ++i)
        lines << QString("PictureBox%1=0;0;True;%2;%3;20;20;True;False;0;0;True;0").arg(i).arg(20 + (i - 1) / 4 * 22).arg(310 + (i - 1) % 4 * 22);
    return lines.join("\r\n") + "\r\n";
}

// An object entry at a distance from the place area's corner, showing \data\aktionen\<picture>.
inline QString image(const QString& picture = QStringLiteral("a.png"), int top = 10, int left = 10)
{
    return QString("0;0;True;%1;%2;1;1;False;aktionen\\%3;True;0").arg(top).arg(left).arg(picture);
}

class CheckGame {
public:
    explicit CheckGame(const QStringList& scriptLines, const QStringList& places = {"01"})
    {
        folder.write("config.ini", "[Skin]\r\nSkin=test\r\n");
        folder.write("skins/test.fim", skinLines());
        for (const QString& id : places)
            folder.writePicture("data/bilder/" + id + ".jpg", 16, 12, Qt::darkGreen);
        folder.writePicture("data/aktionen/a.png", 10, 10, Qt::blue);
        folder.writePicture("data/aktionen/b.png", 20, 20, Qt::yellow);
        writeScript(scriptLines);
    }

    void writeScript(const QStringList& lines) const { folder.write("data/skript.txt", lines.join("\r\n") + "\r\n"); }
    void write(const QString& name, const QString& text) const { folder.write(name, text); }
    void remove(const QString& name) const { QFile::remove(folder.realPath(name)); }
    // An item: its picture in \data\objekte\ and, when given, its quote.
    void item(const QString& name, const QString& quote = {}) const
    {
        folder.writePicture("data/objekte/" + name + ".jpg", 8, 8, Qt::gray);
        if (!quote.isEmpty())
            quotes += name + "=" + quote + "\r\n";
        folder.write("data/objekte/quotes.ini", "[Sätze]\r\nLeer=Nichts.\r\n" + quotes);
    }
    // An achievement with its icon in \data\achievements\.
    void achievement(const QString& id, int flag) const
    {
        folder.writePicture("data/achievements/" + id.toLower() + ".png", 8, 8, Qt::green);
        achievements += QString("%1=%2.png;%1;Text;%3\r\n").arg(id, id.toLower()).arg(flag);
        folder.write("data/achievements/verweise.dat", "[Achievements]\r\n" + achievements);
    }

    CheckReport check(bool explore = false) const
    {
        CheckOptions options;
        options.explore = explore;
        options.maxSeconds = 30;
        return checkGame(gameCommands(), folder.path(), options);
    }

    GameFolder folder;

private:
    mutable QString quotes;
    mutable QString achievements;
};

// The findings as lines, for failure messages.
inline std::string describe(const QList<Finding>& findings)
{
    std::string out;
    for (const Finding& f : findings)
        out += (f.severity == Severity::Error ? "  error " : "  warning ") + f.file.toStdString() + " [" +
               f.section.toStdString() + "] " + f.entry.toStdString() +
               (f.field ? ", field " + std::to_string(*f.field) : std::string()) + ": " + f.message.toStdString() + "\n";
    return out;
}

// Starts the game and plays a walkthrough as a player would, with the window's input: a double click on the
// item's slot, a click on the object, a wait, the video left to end. Stops at the first step that the game
// does not take as the walkthrough says (another place on screen, an object or slot not there).
inline void replay(TestGame& test, const Walkthrough& way)
{
    ASSERT_TRUE(startGame(test.game, &editorEvents()));
    MainWindow& w = test.game.frmMain;
    for (const Step& step : way) {
        const std::string what = stepText(step).toStdString();
        ASSERT_FALSE(test.platform.ended()) << what;
        ASSERT_EQ(test.game.state.currentBild, step.place) << what;
        if (step.kind == Step::Kind::UseItem || step.kind == Step::Kind::ItemScript) {
            ASSERT_NE(w.skinpicturebox(step.slot), nullptr) << what;
            ASSERT_TRUE(test.platform.doubleClick(*w.skinpicturebox(step.slot))) << what;
        }
        if (step.kind == Step::Kind::Click || step.kind == Step::Kind::UseItem) {
            ASSERT_NE(w.skinimage(step.object), nullptr) << what;
            ASSERT_TRUE(test.platform.mouseDown(*w.skinimage(step.object), MouseButton::Left, 1, 1)) << what;
        }
        if (step.kind == Step::Kind::Wait)
            test.platform.advance(step.waitMs);
        if (step.video && !test.platform.ended())
            test.platform.endMedia(w.WindowsMediaPlayer1);
    }
}

} // namespace checktest
