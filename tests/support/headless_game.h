// A whole game on the headless platform, for behaviour tests: the platform comes first, so it outlives the
// game and its forms. The folder is usually a GameFolder's path().
#pragma once

#include "game/game.h"
#include "language/commands.h"
#include "toolkit/headless/headless_platform.h"

struct TestGame {
    explicit TestGame(const QString& folder, QString commandLine = {})
        : game(platform, gameCommands(), folder, std::move(commandLine))
    {
    }

    HeadlessPlatform platform;
    Game game;
};
