// Placeholder until this subsystem is built.
#include "scene/clicking.h"

#include "game.h"

void imageMouseDown(Game& g, int n, int button) {}
void pointerMoved(Game& g, Control* control, double x, double y) {}
