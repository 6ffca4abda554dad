// A game for tests of the window, its skin and its scaling: a tiny game folder whose config.ini names the
// skin "test", with a script file and a picture for place 01, on the headless platform with a screen of the
// case's size. A case writes the skin file itself (writeSkin), so each case shows only the entries it is
// about; kForm and kBild are a design of 300 by 400 pixels, the size of the worked examples of scaling.
#pragma once

#include "support/case_name.h"
#include "game/game.h"
#include "support/gamefolder.h"
#include "support/headless_game.h"

#include <QString>
#include <gtest/gtest.h>
#include <QStringList>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace skintest {

inline const QString kForm = QStringLiteral("Form=Testspiel;300;400;&H00FF8000;Arial;10;True;0;0");
inline const QString kBild = QStringLiteral("Bild=20;0;200;400;1;0;0");
inline const QString kSkinName = QStringLiteral("\\skins\\test.fim");

class SkinGame {
public:
    explicit SkinGame(int screenWidth = 960, int screenHeight = 540, const QString& commandLine = {})
    {
        folder.write("config.ini", "[Skin]\r\nSkin=test\r\n");
        folder.write("data/skript.txt", "[01]\r\n");
        folder.writePicture("data/bilder/01.jpg", 16, 12, Qt::darkGreen);
        test = std::make_unique<TestGame>(folder.path(), commandLine);
        test->platform.setScreenPixels(screenWidth, screenHeight);
    }

    // Writes a skin file (default \skins\test.fim) from its lines, joined with CR LF.
    void writeSkin(const QStringList& lines, const QString& name = QStringLiteral("skins/test.fim"))
    {
        folder.write(name, lines.join("\r\n") + "\r\n");
    }
    // A skin of the default design with these lines in its "Objekte" section.
    void writeSkinWithObjects(const QStringList& objects)
    {
        writeSkin(QStringList{"[Form]", kForm, kBild, "[Objekte]"} + objects);
    }

    Game& g() { return test->game; }
    MainWindow& w() { return test->game.frmMain; }
    HeadlessPlatform& platform() { return test->platform; }

    // The loaded indices of a control array, rising.
    std::vector<int> elements(const QString& array) const { return test->game.frmMain.elementIndices(array); }

    GameFolder folder;
    std::unique_ptr<TestGame> test;
};


// Where a control lies and how large it is, in its container's unit.
struct Box {
    double left, top, width, height;
};

inline void expectBox(const Control& c, Box want)
{
    EXPECT_NEAR(c.left(), want.left, 1e-3) << c.name().toStdString() << " left";
    EXPECT_NEAR(c.top(), want.top, 1e-3) << c.name().toStdString() << " top";
    EXPECT_NEAR(c.width(), want.width, 1e-3) << c.name().toStdString() << " width";
    EXPECT_NEAR(c.height(), want.height, 1e-3) << c.name().toStdString() << " height";
}

} // namespace skintest
