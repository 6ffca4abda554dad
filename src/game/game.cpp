#include "game/game.h"

Game::Game(Platform& platform, const CommandTable& commands, QString programFolder, QString commandLine)
    : platform(platform), commands(commands), programFolder(std::move(programFolder)),
      commandLine(std::move(commandLine))
{
    platform.attach(frmMain);
    platform.attach(xtra);
}
