// The position panel Picture1 of developer mode: moves an Image of the place on screen, shows its place in
// window coordinates, hides it, and stores its position into the place's Image entry (moveImage). The
// popup menu of an Image opens the panel (devmode.cpp); its buttons, keys and dragging arrive here.
#pragma once

#include <cstdint>

struct Game;
class Control;
struct Event;

// The Image the panel opens on: selectedImage, whose number then goes into cmdInfo ("Bildposition
// bearbeiten"), or the one whose number cmdInfo kept ("Verschieben-Menü einblenden").
enum class PositionImage { Selected, Kept };

// Shows the panel on that Image and gives it the keyboard focus.
void openPositionPanel(Game& g, PositionImage image);

// One action of the panel on the Image whose number cmdInfo holds, by cmdSpeed pixels: 0 "?", 1 left,
// 2 up, 3 right, 4 down, 5 "hid", 6 "ok" (stores the position).
void moveImage(Game& g, int16_t action);

// An event of Picture1 or of a control inside it.
void positionPanelEvent(Game& g, Control& control, const Event& event);
