// A game for the timer, sound, video and music tests: a tiny game folder (script file, config.ini, place
// pictures, stand-in media files) on the headless platform, with a status line (skinlabel 1) and the
// window's events wired as the program wires them. A test may watch every event after it was handled.
#pragma once

#include "app/events.h"
#include "editor/editorevents.h"
#include "game/game.h"
#include "support/gamefolder.h"
#include "support/headless_game.h"
#include "support/placeview.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class MediaGame {
public:
    // configLines: the lines of config.ini; none writes no config.ini at all.
    explicit MediaGame(const QStringList& scriptLines = {}, const std::optional<QStringList>& configLines = {})
    {
        folder.write("data/skript.txt", scriptLines.join("\r\n") + "\r\n");
        if (configLines)
            folder.write("config.ini", configLines->join("\r\n") + "\r\n");
        for (const char* id : {"01", "02", "03", "04", "05"})
            folder.writePicture(QString("data/bilder/%1.jpg").arg(id), 16, 12, Qt::darkGreen);
        // Stand-ins: the headless players never open them, they only have to be there.
        for (const char* name : {"data/video/intro.avi", "data/video/zwei.avi", "data/sound/Klick.wav",
                                 "data/hintergrundmusik/wald.mp3", "data/hintergrundmusik/Höhle.mp3",
                                 "data/hintergrundmusik/Meer.mp3"})
            folder.write(name, "media");

        test = std::make_unique<TestGame>(folder.path());
        test->platform.setScreenPixels(640, 480);
        Game& game = g();
        game.state.designSize = "480;640";
        game.frmMain.bild.setGeometry(8, 32, 624, 400);
        game.frmMain.load("skinlabel", 1);
        game.startingUp = false;
        game.frmMain.setHandler([this](Control* control, const Event& event) {
            atBoundary(g(), [&] { dispatchMainEvent(g(), control, event, &editorEvents()); });
            if (watch)
                watch(control, event);
        });
    }

    Game& g() { return test->game; }
    MainWindow& w() { return test->game.frmMain; }
    HeadlessPlatform& platform() { return test->platform; }
    // The status line's text without the blank that showStatus puts before it.
    QString status() { return statusText(g()); }

    GameFolder folder;
    std::unique_ptr<TestGame> test;
    std::function<void(Control*, const Event&)> watch;
};
