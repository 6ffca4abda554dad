#include "app/keys.h"

#include "app/keyboardplay.h"
#include "app/screenshot.h"
#include "game/game.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "saves/chooser.h"
#include "script/media.h"
#include "script/textduration.h"
#include "skin/layout.h"
#include "toolkit/events.h"
#include "toolkit/platform.h"

#include <QStringList>

namespace {

enum class PlayerKey {
    Save, Load, Quit, Escape, WindowMode, Screenshot, Keys, Next, Previous, Activate, Hotspots, Longer, Shorter, Log,
};

struct KeyBinding {
    int keyCode; // Windows virtual-key code
    int shift;   // exactly these modifiers
    PlayerKey key;
    bool typed = false; // a text box and the editor's panels keep the key for themselves
};

// "+" comes with Shift on keyboards that have it above "=".
constexpr KeyBinding kPlayerKeys[] = {
    {KeyCode::F5, ShiftMask::None, PlayerKey::Save},
    {KeyCode::F7, ShiftMask::None, PlayerKey::Load},
    {'Q', ShiftMask::Control, PlayerKey::Quit},
    {KeyCode::Escape, ShiftMask::None, PlayerKey::Escape, true},
    {KeyCode::Return, ShiftMask::Alt, PlayerKey::WindowMode, true},
    {KeyCode::F11, ShiftMask::None, PlayerKey::WindowMode},
    {KeyCode::F12, ShiftMask::None, PlayerKey::Screenshot},
    {KeyCode::F1, ShiftMask::None, PlayerKey::Keys},
    {KeyCode::Tab, ShiftMask::None, PlayerKey::Next, true},
    {KeyCode::Tab, ShiftMask::Shift, PlayerKey::Previous, true},
    {KeyCode::Return, ShiftMask::None, PlayerKey::Activate, true},
    {'H', ShiftMask::None, PlayerKey::Hotspots, true},
    {KeyCode::Plus, ShiftMask::None, PlayerKey::Longer, true},
    {KeyCode::Plus, ShiftMask::Shift, PlayerKey::Longer, true},
    {KeyCode::Minus, ShiftMask::None, PlayerKey::Shorter, true},
    {'L', ShiftMask::None, PlayerKey::Log, true},
    {'L', ShiftMask::Control, PlayerKey::Log},
};

// The table of keys that F1 shows; the README's "Tasten" says the same at more length.
constexpr const char16_t* kKeyTable[][2] = {
    {u"F1", u"ein Tipp für den nächsten Schritt (gibt das Spiel keine Tipps: diese Übersicht)"},
    {u"F5", u"die Spielstand-Auswahl zum Speichern öffnen"},
    {u"F7", u"die Spielstand-Auswahl zum Laden öffnen"},
    {u"Esc", u"einen gehaltenen Gegenstand loslassen, sonst die offene Spielstand-Auswahl schließen, sonst ein laufendes Video überspringen, sonst fragen, ob das Spiel beendet werden soll"},
    {u"Strg+Q", u"fragen, ob das Spiel beendet werden soll"},
    {u"Alt+Eingabe, F11", u"zwischen Vollbild und einem verschiebbaren Fenster wechseln"},
    {u"F12", u"ein Bildschirmfoto (PNG) in den Bilder-Ordner legen"},
    {u"Tab, Umschalt+Tab", u"die Markierung zum nächsten oder vorigen Ding, Inventarplatz oder Knopf bewegen"},
    {u"Eingabe", u"das markierte Ding anklicken, den Gegenstand des markierten Platzes nehmen, den markierten Knopf drücken"},
    {u"Leertaste", u"den markierten Knopf drücken"},
    {u"H halten", u"alle Dinge des Ortes zeigen, die etwas tun"},
    {u"+, -", u"Texte länger oder kürzer stehen lassen"},
    {u"L", u"die letzten Meldungen des Spiels zeigen"},
};

const KeyBinding* bindingOf(const Event& e)
{
    for (const KeyBinding& b : kPlayerKeys) {
        if (b.keyCode == e.keyCode && b.shift == e.shift)
            return &b;
    }
    return nullptr;
}

// The code panel, the position panel and the report panel use Escape, Enter and letters; so do text boxes.
bool keepsTypedKeys(const Game& g, const Control* focus)
{
    for (const Control* c = focus; c; c = c->container()) {
        if (c->kind() == ControlKind::TextBox || c == &g.frmMain.Picture1 || c == &g.frmMain.Picture5 ||
            c == &g.frmMain.Picture6)
            return true;
    }
    return false;
}

// What a player expects of Escape where nothing else takes it: a held item is let go, the open chooser
// closes, a running video ends as on a double click, and otherwise the game asks whether to quit.
void escapePressed(Game& g)
{
    if (g.frmMain.Itembenutzung || g.frmMain.Itempicture.visible())
        dropHeldItem(g);
    else if (chooserOpen(g))
        spielstandClicked(g, 8);
    else if (g.frmMain.WindowsMediaPlayer1.visible())
        videoDoubleClicked(g);
    else
        askToQuit(g);
}

void showMessageLog(Game& g)
{
    QStringList lines = g.aids.log.lines();
    if (lines.isEmpty())
        lines.append(QStringLiteral("Noch keine Meldungen."));
    g.platform.showList(QStringLiteral("Die letzten Meldungen"), lines);
}

// The keys that help a player read and reach things work always, also under the chooser; keyboard play
// answers the chooser by itself. False when the key did nothing, so that it goes on to the window.
bool actForPlayer(Game& g, PlayerKey key)
{
    switch (key) {
    case PlayerKey::Next:
        return moveHighlight(g, 1);
    case PlayerKey::Previous:
        return moveHighlight(g, -1);
    case PlayerKey::Activate:
        return activateHighlight(g);
    case PlayerKey::Hotspots:
        showHotspots(g, true, true);
        return true;
    case PlayerKey::Longer:
        changeTextDuration(g, 1);
        return true;
    case PlayerKey::Shorter:
        changeTextDuration(g, -1);
        return true;
    case PlayerKey::Log:
        showMessageLog(g);
        return true;
    default:
        return false;
    }
}

bool act(Game& g, PlayerKey key)
{
    if (actForPlayer(g, key))
        return true;
    // The window's own matters work always; of the game's, the open chooser (modal) only answers Escape.
    if (key == PlayerKey::WindowMode) {
        setWindowed(g, !g.frmMain.windowed());
        fitInventoryPictures(g);
        return true;
    }
    if (key == PlayerKey::Screenshot) {
        saveScreenshot(g);
        return true;
    }
    if (chooserOpen(g) && key != PlayerKey::Escape)
        return true;
    switch (key) {
    case PlayerKey::Save:
        Speicherwahlsichtbarmachen(g, true);
        return true;
    case PlayerKey::Load:
        Speicherwahlsichtbarmachen(g, false);
        return true;
    case PlayerKey::Quit:
        askToQuit(g);
        return true;
    case PlayerKey::Escape:
        escapePressed(g);
        return true;
    case PlayerKey::Keys:
        g.platform.messageBox(playerKeysText(), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Tasten"));
        return true;
    default:
        return false;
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
    if (binding->typed && keepsTypedKeys(g, focus))
        return false;
    if (e.autoRepeat)
        return true;
    return act(g, binding->key);
}

bool windowKeyReleased(Game& g, Control* focus, const Event& e)
{
    if (e.keyCode != 'H' || keepsTypedKeys(g, focus))
        return false;
    showHotspots(g, true, false);
    return true;
}
