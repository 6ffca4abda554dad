#include "app/keys.h"

#include "app/screenshot.h"
#include "check/devcheck.h"
#include "editor/history.h"
#include "game.h"
#include "saves/chooser.h"
#include "script/media.h"
#include "skin/layout.h"
#include "toolkit/events.h"

namespace {

enum class PlayerKey { Save, Load, Quit, Escape, WindowMode, Screenshot };

namespace Shift {
constexpr int None = 0;
constexpr int Control = 2;
constexpr int Alt = 4;
}

struct KeyBinding {
    int keyCode; // Windows virtual-key code
    int shift;   // exactly these modifiers
    PlayerKey key;
};

constexpr int kEnter = 13;
constexpr int kEscape = 27;

constexpr KeyBinding kPlayerKeys[] = {
    {116, Shift::None, PlayerKey::Save},          // F5
    {118, Shift::None, PlayerKey::Load},          // F7
    {'Q', Shift::Control, PlayerKey::Quit},       // Ctrl+Q
    {kEscape, Shift::None, PlayerKey::Escape},    // Escape
    {kEnter, Shift::Alt, PlayerKey::WindowMode},  // Alt+Enter
    {122, Shift::None, PlayerKey::WindowMode},    // F11
    {123, Shift::None, PlayerKey::Screenshot},    // F12
};

const KeyBinding* bindingOf(const Event& e)
{
    for (const KeyBinding& b : kPlayerKeys) {
        if (b.keyCode == e.keyCode && b.shift == e.shift)
            return &b;
    }
    return nullptr;
}

// The code panel, the position panel and the report panel use Escape and Enter; so do text boxes.
bool keepsEscapeAndEnter(const Game& g, const Control* focus)
{
    for (const Control* c = focus; c; c = c->container()) {
        if (c->kind() == ControlKind::TextBox || c == &g.frmMain.Picture1 || c == &g.frmMain.Picture5 ||
            c == &g.frmMain.Picture6)
            return true;
    }
    return false;
}

// What a player expects of Escape where nothing else takes it: the open chooser closes, a running video
// ends as on a double click, and otherwise the game asks whether to quit.
void escapePressed(Game& g)
{
    if (chooserOpen(g))
        spielstandClicked(g, 8);
    else if (g.frmMain.WindowsMediaPlayer1.visible())
        videoDoubleClicked(g);
    else
        askToQuit(g);
}

void act(Game& g, PlayerKey key)
{
    // The window's own matters work always; of the game's, the open chooser (modal) only answers Escape.
    if (key == PlayerKey::WindowMode) {
        setWindowed(g, !g.frmMain.windowed());
        return;
    }
    if (key == PlayerKey::Screenshot) {
        saveScreenshot(g);
        return;
    }
    if (chooserOpen(g) && key != PlayerKey::Escape)
        return;
    switch (key) {
    case PlayerKey::Save:
        Speicherwahlsichtbarmachen(g, true);
        return;
    case PlayerKey::Load:
        Speicherwahlsichtbarmachen(g, false);
        return;
    case PlayerKey::Quit:
        askToQuit(g);
        return;
    case PlayerKey::Escape:
        escapePressed(g);
        return;
    case PlayerKey::WindowMode:
    case PlayerKey::Screenshot:
        return;
    }
}

} // namespace

bool windowKeyPressed(Game& g, Control* focus, const Event& e)
{
    if (g.state.devMode && editorShortcut(g, focus, e))
        return true;
    if (checkKeyPressed(g, e))
        return true;
    const KeyBinding* binding = bindingOf(e);
    if (!binding)
        return false;
    if ((e.keyCode == kEscape || e.keyCode == kEnter) && keepsEscapeAndEnter(g, focus))
        return false;
    if (!e.autoRepeat)
        act(g, binding->key);
    return true;
}
