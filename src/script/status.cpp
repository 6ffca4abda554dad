// Placeholder until this subsystem is built.
#include "script/status.h"

#include "game.h"

void showStatus(Game& g, const QString& text, int16_t seconds) {}
void statusTimerTick(Game& g) {}
void setStatusColour(Game& g, const QString& hexDigits) {}
