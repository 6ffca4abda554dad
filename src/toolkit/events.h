// Events: what a backend reports from the real window (or a test from the headless one) back to the model.
// A form hands each event to its handler, which the application wires to the game's procedures.
#pragma once

#include <QString>

enum class EventType {
    Load,            // the form was created
    Click,
    DoubleClick,
    MouseDown,       // button, shift, x, y
    MouseMove,       // button, shift, x, y
    KeyDown,         // keyCode, shift
    Tick,            // a timer fell due
    PlayStateChange, // state: the new play state of a media player
    MenuClick,       // a popup menu entry was chosen; menuEntry names it
    CloseRequest,    // the window system asks the form to close (its close button, Alt+F4); nothing closes by
                     // itself: the handler decides
};

namespace MouseButton {
constexpr int None = 0;
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
}

struct Event {
    EventType type = EventType::Click;
    int button = MouseButton::None;
    int shift = 0;    // 1 shift, 2 control, 4 alt
    double x = 0;     // in the control's event unit (Control::eventUnit)
    double y = 0;
    int keyCode = 0;  // Windows virtual-key code (37 left, 38 up, 39 right, 40 down, 13 return, ...)
    bool autoRepeat = false; // a key held down repeats: every KeyDown after the first
    int state = 0;
    QString menuEntry;
};
