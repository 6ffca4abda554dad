#include "editor/positionpanel.h"

void openPositionPanel(Game& g, bool onSelectedImage) {}

void moveImage(Game& g, int16_t action) {}

void positionPanelEvent(Game& g, Control& control, const Event& event) {}
