// A tiny game for the fuzz targets that need one: a skin with the menu buttons, a status line and twelve
// slots, four places with small pictures, three items, special actions; written once into a temporary folder,
// with one headless game over it that a target resets between inputs.
#pragma once

#include "game/game.h"
#include "toolkit/headless/headless_platform.h"

#include <QByteArray>
#include <QString>

// Makes the application (offscreen) and the game folder; call from LLVMFuzzerInitialize.
void makeFuzzGame();
// The program folder of the game.
const QString& fuzzGameFolder();
// Writes a file of the game (a "/" path below it).
void writeFuzzGameFile(const QString& relative, const QByteArray& bytes);
// The bytes of a text file of the game as first written.
QByteArray fuzzGameText(const QString& relative);
// Puts the game's files back as they were written first.
void restoreFuzzGame();

// A game over the folder with its window built and place 01 shown, as after start-up; a target makes one for
// each input, so that every input meets the same game.
struct FuzzGame {
    FuzzGame();
    HeadlessPlatform platform;
    Game game;
};
