#include "editor/positionpanel.h"

void moveImage(Game& g, int16_t action) {}

void positionPanelEvent(Game& g, Control& control, const Event& event) {}
