#include "app/keys.h"

#include "app/screenshot.h"
#include "game/game.h"
#include "saves/chooser.h"
#include "script/media.h"
#include "skin/layout.h"
#include "toolkit/events.h"
#include "toolkit/platform.h"

#include <QStringList>

namespace {

enum class PlayerKey { Save, Load, Quit, Escape, WindowMode, Screenshot, Keys };

struct KeyBinding {
    int keyCode; // Windows virtual-key code
    int shift;   // exactly these modifiers
    PlayerKey key;
};

constexpr KeyBinding kPlayerKeys[] = {
    {KeyCode::F5, ShiftMask::None, PlayerKey::Save},
    {KeyCode::F7, ShiftMask::None, PlayerKey::Load},
    {'Q', ShiftMask::Control, PlayerKey::Quit},
    {KeyCode::Escape, ShiftMask::None, PlayerKey::Escape},
    {KeyCode::Return, ShiftMask::Alt, PlayerKey::WindowMode},
    {KeyCode::F11, ShiftMask::None, PlayerKey::WindowMode},
    {KeyCode::F12, ShiftMask::None, PlayerKey::Screenshot},
    {KeyCode::F1, ShiftMask::None, PlayerKey::Keys},
};

// The table of keys that F1 shows; the README's "Tasten" says the same at more length.
constexpr const char16_t* kKeyTable[][2] = {
    {u"F1", u"ein Tipp für den nächsten Schritt (gibt das Spiel keine Tipps: diese Übersicht)"},
    {u"F5", u"die Spielstand-Auswahl zum Speichern öffnen"},
    {u"F7", u"die Spielstand-Auswahl zum Laden öffnen"},
    {u"Esc", u"die offene Spielstand-Auswahl schließen, sonst ein laufendes Video überspringen, sonst fragen, ob das Spiel beendet werden soll"},
    {u"Strg+Q", u"fragen, ob das Spiel beendet werden soll"},
    {u"Alt+Eingabe, F11", u"zwischen Vollbild und einem verschiebbaren Fenster wechseln"},
    {u"F12", u"ein Bildschirmfoto (PNG) in den Bilder-Ordner legen"},
    {u"Tab, Leertaste", u"eine Schaltfläche wählen und drücken"},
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
    case PlayerKey::Keys:
        g.platform.messageBox(playerKeysText(), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Tasten"));
        return;
    case PlayerKey::WindowMode:
    case PlayerKey::Screenshot:
        return;
    }
}

} // namespace

QString playerKeysText()
{
    QStringList lines;
    for (const auto& row : kKeyTable)
        lines.append(QString::fromUtf16(row[0]) + QStringLiteral(": ") + QString::fromUtf16(row[1]));
    return lines.join(u'\n');
}

bool windowKeyPressed(Game& g, Control* focus, const Event& e)
{
    const KeyBinding* binding = bindingOf(e);
    if (!binding)
        return false;
    if ((e.keyCode == KeyCode::Escape || e.keyCode == KeyCode::Return) && keepsEscapeAndEnter(g, focus))
        return false;
    if (!e.autoRepeat)
        act(g, binding->key);
    return true;
}
