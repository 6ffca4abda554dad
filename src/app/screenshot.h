// Screenshots: F12 writes what the game's window shows as a PNG file into the user's pictures folder and
// says so on the status line. Touches nothing of the game but the status line.
#pragma once

#include <QDateTime>

struct Game;

// Writes "Fabelkraft <date> <time>.png" (a free name: " (2)", " (3)", ... behind a taken one) into the
// platform's pictures folder, made when it is missing; the status line says where it went or why not.
void saveScreenshot(Game& g, const QDateTime& now = QDateTime::currentDateTime());
