// A game in real widgets for the tests of the Qt backend: a tiny game folder whose config.ini names the skin
// "haupt" of the item tests (three menu buttons, the status line, slots of 36 by 36 pixels with a raised
// border; bild at top 40, left 10, 600 by 400), on the Qt platform. A case writes its script file and
// pictures, then start() makes the game, wires the window's events as the program wires them and builds the
// window from the skin; the case itself goes on from there (the first place, the scaling, the end of
// start-up).
#pragma once

#include "app/events.h"
#include "editor/editorevents.h"
#include "game/game.h"
#include "language/commands.h"
#include "support/itemgame.h"
#include "skin/skinbuilder.h"
#include "support/gamefolder.h"
#include "toolkit/qt/formview.h"
#include "toolkit/qt/qtplatform.h"

#include <QString>
#include <QWidget>
#include <memory>

class QtGame {
public:
    // Lines of config.ini after the skin's, such as an "Optionen" section.
    explicit QtGame(const QString& moreConfig = {})
    {
        folder.write("config.ini", QStringLiteral("[Skin]\r\nSkin=haupt\r\n") + moreConfig);
        folder.write("skins/haupt.fim", itemgame::skinText(3));
    }

    Game& start()
    {
        game = std::make_unique<Game>(platform, gameCommands(), folder.path());
        Game& g = *game;
        wireEvents(g, &editorEvents());
        g.state.currentSkin = QStringLiteral("haupt");
        loadSkinFile(g, QStringLiteral("\\skins\\haupt.fim"), 0, true, false);
        applyBildEntry(g, QStringLiteral("haupt"));
        return g;
    }

    QWidget* widget(const Control& c) { return platform.widgetOf(c); }
    QWidget* window() { return platform.viewOf(game->frmMain)->window(); }

    GameFolder folder;
    QtPlatform platform;
    std::unique_ptr<Game> game;
};
