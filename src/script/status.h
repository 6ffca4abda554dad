// Status line: element 1 of skinlabel, where the game talks to the player. A text stays for a time that
// follows its length (or a given number of seconds) and Timer1 then clears it; "txco" gives the next text a
// colour of its own. Touches statusForeColor and statusColorChanged.
#pragma once

#include <QString>
#include <cstdint>

struct Game;

// seconds 0: the time follows the text's length.
void showStatus(Game& g, const QString& text, int16_t seconds);
// Tick of Timer1: clears the line and brings back the normal colour.
void statusTimerTick(Game& g);
// "txco": the colour as hexadecimal digits in the order blue, green, red.
void setStatusColour(Game& g, const QString& hexDigits);
