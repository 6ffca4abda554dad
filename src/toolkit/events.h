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
    MouseUp,         // button, shift, x, y: a button let go, on the control where it went down (the left one
                     // after the Click it completes, if it does)
    KeyDown,         // keyCode, shift
    KeyUp,           // keyCode, shift: a key let go (never for the repeats of a key held down)
    Tick,            // a timer fell due
    PlayStateChange, // state: the new play state of a media player
    MenuClick,       // a popup menu entry was chosen; menuEntry names it
    Change,          // the user changed a text box's text: typed, pasted, or chose one of its choices
    CloseRequest,    // the window system asks the form to close (its close button, Alt+F4); nothing closes by
                     // itself: the handler decides
};

namespace MouseButton {
constexpr int None = 0;
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
}

// The modifier bits of an event's shift field.
namespace ShiftMask {
constexpr int None = 0;
constexpr int Shift = 1;
constexpr int Control = 2;
constexpr int Alt = 4;
}

// The Windows virtual-key codes that games and the window compare. A letter or digit key is its capital's
// character code ('A', '0').
namespace KeyCode {
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Space = 32;
constexpr int F1 = 112;
constexpr int F5 = F1 + 4;
constexpr int F7 = F1 + 6;
constexpr int F9 = F1 + 8;
constexpr int F11 = F1 + 10;
constexpr int F12 = F1 + 11;
constexpr int Plus = 187;  // "+", on the main keys or the keypad
constexpr int Minus = 189; // "-", on the main keys or the keypad
}

struct Event {
    EventType type = EventType::Click;
    int button = MouseButton::None;
    int shift = 0;    // ShiftMask bits
    double x = 0;     // in the control's event unit (Control::eventUnit)
    double y = 0;
    int keyCode = 0;  // Windows virtual-key code (KeyCode)
    bool autoRepeat = false; // a key held down repeats: every KeyDown after the first
    int state = 0;
    QString menuEntry;
};
