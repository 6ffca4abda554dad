// Input and look mapping of the Qt backend: how Qt's keys, buttons and positions become the codes and units
// that games read (Windows virtual-key codes, button and shift masks, twips), and how model values (fonts,
// pointers, whole-pixel geometry) become Qt values. Pure functions, shared by the form views and their tests.
#pragma once

#include "toolkit/control.h"
#include "toolkit/events.h"

#include <QCursor>
#include <QFont>
#include <QRect>

// The Windows virtual-key code of a Qt key, as games compare them (37 left, 13 return, 65 "A", ...); letters
// give their capital's code whatever the shift state. 0 for keys that have no such code.
int virtualKeyCode(int qtKey);

// 1 left, 2 right, 4 middle; 0 for other buttons.
int buttonCode(Qt::MouseButton button);
// The same as a mask of every button held.
int buttonMask(Qt::MouseButtons buttons);
// 1 shift, 2 control, 4 alt.
int shiftMask(Qt::KeyboardModifiers modifiers);

// A pixel distance in an event unit (twips are 15 to the pixel).
double toEventUnit(double pixels, Unit unit);

// The whole-pixel rectangle of a control inside its container's widget: the model's doubles in the
// container's unit, rounded, and moved by the container's border (children of a picture box are measured
// from inside its border). A control drawn at a scale (Control::drawnScale) is that many times larger, and
// the controls inside it lie that many times further from its corner.
QRect pixelRect(const Control& control);

// A model font as Qt draws it, at a scale. Sizes are points at 96 dots per inch, the resolution skins are
// designed at, turned into a pixel size so that text fills its box as designed whatever resolution the
// desktop reports.
QFont qtFont(const FontSpec& font, double scale = 1.0);

// The pointer over a control or window: the default arrow, the cross-hair, or a custom picture with its hot
// spot.
QCursor qtCursor(const Pointer& pointer);

// A caption as a label shows it: "&" marks a mnemonic and is not shown, "&&" shows one "&".
QString labelText(const QString& caption);
