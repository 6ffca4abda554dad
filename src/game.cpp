/*
 * Builds a game on a platform and attaches both forms to it.
 */
#include "game.h"

Game::Game(Platform& platform, QString programFolder, QString commandLine)
    : platform(platform), programFolder(std::move(programFolder)), commandLine(std::move(commandLine))
{
    platform.attach(frmMain);
    platform.attach(xtra);
}
