// Placeholder until this subsystem is built.
#include "skin/layout.h"

#include "game.h"

void scaleLayout(Game& g, int16_t imagesOnly) {}
