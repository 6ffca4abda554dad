// A game for place and script tests: a tiny game folder with place pictures, object pictures and a script
// file, on the headless platform with a screen of the design size (scale factor 1, no shift), bild laid out
// as a skin would lay it out, a status line (skinlabel 1) in the skin colour kStatusColour, and the window's
// events wired as the program wires them. "play" commands are the tests' trace of what ran: played() lists
// the sounds in the order the script asked for them.
#pragma once

#include "app/events.h"
#include "editor/editorevents.h"
#include "game/game.h"
#include "support/case_name.h"
#include "support/gamefolder.h"
#include "support/headless_game.h"
#include "support/placeview.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class PlaceGame {
public:
    static constexpr double kBildLeft = 32, kBildTop = 40;
    static constexpr int32_t kStatusColour = 0x00C000; // the skin's colour of the status line

    // Writes the script file (lines joined with CR LF), pictures for the places named and the object pictures
    // a.png (10 x 10), b.png (20 x 20), c.png (30 x 30), d.png (40 x 40) and e.png (50 x 50) in \data\aktionen\.
    explicit PlaceGame(const QStringList& scriptLines, const QStringList& places = {"01", "02", "03"},
                       int screenWidth = 640, int screenHeight = 480)
    {
        folder.write("data/skript.txt", scriptLines.join("\r\n") + "\r\n");
        for (const QString& id : places)
            folder.writePicture("data/bilder/" + id + ".jpg", 16, 12, Qt::darkGreen);
        const char* names[] = {"a", "b", "c", "d", "e"};
        for (int i = 0; i < 5; ++i)
            folder.writePicture(QString("data/aktionen/%1.png").arg(names[i]), 10 * (i + 1), 10 * (i + 1), Qt::blue);
        test = std::make_unique<TestGame>(folder.path());
        test->platform.setScreenPixels(screenWidth, screenHeight);
        g().state.designSize = "480;640";
        g().frmMain.bild.setGeometry(kBildLeft, kBildTop, 640, 480);
        g().frmMain.load("skinlabel", 1).setForeColor(kStatusColour);
        g().state.statusForeColor = QString::number(kStatusColour);
        wireEvents(g(), &editorEvents());
        g().startingUp = false;
    }

    Game& g() { return test->game; }
    HeadlessPlatform& platform() { return test->platform; }

    // The numbers of the objects on the place (skinimage elements above 0).
    std::vector<int> objects() const { return placeObjects(test->game); }
    // The sounds that "play" asked for, by name, in order: what a script ran.
    QStringList played() const
    {
        QStringList names;
        for (const HeadlessPlatform::PlayedSound& sound : test->platform.sounds()) {
            const QString file = sound.path.section('/', -1);
            names << (file.endsWith(".wav") ? file.chopped(4) : file);
        }
        return names;
    }
    // The status line's text, without the blank that the line puts before every text.
    QString status() const { return statusText(test->game); }
    Control& statusLine() { return *g().frmMain.skinlabel(1); }

    // The picture file an object shows, by its name ("c.png"); "" when the object is not there.
    QString pictureOf(int n) const
    {
        const Control* c = test->game.frmMain.skinimage(n);
        return c ? c->picture().source.section('/', -1) : QString();
    }

    GameFolder folder;
    std::unique_ptr<TestGame> test;
};

