// Status line: element 1 of skinlabel, where the game talks to the player. A text stays for a time that
// follows its length (or a given number of seconds) and Timer1 then clears it; "txco" gives the next text a
// colour of its own. Touches statusForeColor, statusColorChanged, skinlabel(1) and Timer1. Every text also
// goes into the message log, and every display time is multiplied by the player's Textdauer
// (script/textduration.h), so that a slow reader keeps each text longer.
//
// A skin without any label has no status line: showStatus then does nothing at all, and "txco" changes
// only statusColorChanged. statusForeColor is the skin's text for the normal colour; while
// it is no colour number (no skin built yet) the line's colour is left as it is.
#pragma once

#include <QString>
#include <cstdint>

struct Game;

// seconds 0 (or below): the time follows the text's length.
void showStatus(Game& g, const QString& text, int16_t seconds);
// The display time in milliseconds that the line gives a text, before Textdauer.
int statusDisplayTime(const QString& text, int16_t seconds);
// The display time that showStatus gives a text: the line's time times Textdauer.
int statusDisplayTime(const Game& g, const QString& text, int16_t seconds);
// Tick of Timer1: clears the line and brings back the normal colour.
void statusTimerTick(Game& g);
// "txco": the colour as hexadecimal digits in the order blue, green, red ("0000FF" is red). False, with
// nothing changed, when the digits are no hexadecimal number of at most 32 bits.
bool setStatusColour(Game& g, const QString& hexDigits);
