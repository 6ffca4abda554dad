#include "game/game.h"

Game::Game(Platform& platform, const CommandTable& commands, QString programFolder, QString commandLine)
    : platform(platform), commands(commands), programFolder(std::move(programFolder)),
      commandLine(std::move(commandLine))
{
    platform.attach(frmMain);
    platform.attach(xtra);
    // Every message box the game shows goes into the log; questions ask and tell nothing to look up later.
    platform.setBoxListener([this](const QString& text, int buttons, const QString&) {
        if (buttons == MsgButtons::Ok)
            aids.log.add(MessageLog::Kind::Message, text);
    });
}

Game::~Game() { platform.setBoxListener({}); }
