#include "scene/clicking.h"

#include "data/conversions.h"
#include "data/profile.h"
#include "game/game.h"
#include "items/itemuse.h"
#include "script/interpreter.h"
#include "toolkit/platform.h"

#include <algorithm>

namespace {

const QString kCodePanelOpen = QStringLiteral(
    "Aktionen ausführen während ein Code Fenster geöffnet ist ist nicht möglich. Bitte schließe es zuerst.");

// Runs the object's Aktion script; an object without one runs the empty script and its message.
void runAktion(Game& g, int n)
{
    const QString key = "Aktion" + QString::number(n);
    runScript(g, readIni(g.scriptFile(), g.state.currentBild, key), 0, ScriptOrigin{g.state.currentBild, key});
}

// The slot whose item is held, from Itempicture's Tag; 0 when the Tag names none.
int16_t heldSlot(const Game& g)
{
    const QString tag = g.frmMain.Itempicture.tag();
    if (!isNumber(tag))
        return 0;
    const double slot = toNumber(tag);
    if (slot < g.state.inv.first - 0.5 || slot > g.state.inv.last + 0.5)
        return 0;
    return roundToInteger(slot);
}

void dropHold(Game& g)
{
    g.frmMain.Itempicture.setVisible(false);
    g.frmMain.Itembenutzung = false;
}

// A left click while an item is held: the place's "Itemsuche" decides, else the item's remark for a wrong
// use. The hold refers to a slot; when that slot has been emptied meanwhile (developer reset, a script, a
// loaded save) there is nothing to use or quote, and the click only lets go of the empty hold.
void useHeldItemOn(Game& g, int n)
{
    const int16_t slot = heldSlot(g);
    const QString entry = g.state.inv.get(slot);
    if (entry.isEmpty()) {
        dropHold(g);
        return;
    }
    const QString itemsuche = readIni(g.scriptFile(), g.state.currentBild, QStringLiteral("Itemsuche"));
    if (!itemsuche.isEmpty()) {
        g.frmMain.geklicktesbild = int16_t(n);
        runScript(g, itemsuche, slot, ScriptOrigin{g.state.currentBild, QStringLiteral("Itemsuche")});
        return;
    }
    sayQuote(g, entry.left(std::max<qsizetype>(0, entry.size() - 4))); // the name without ".jpg"
}

} // namespace

void imageMouseDown(Game& g, int n, int button)
{
    MainWindow& w = g.frmMain;
    if (button == MouseButton::Left) {
        if (w.Picture5.visible()) {
            g.platform.messageBox(kCodePanelOpen);
            return;
        }
        // The item stays held after a use attempt; only using it up or a right click lets it go.
        if (w.Itembenutzung) {
            useHeldItemOn(g, n);
            return;
        }
        runAktion(g, n);
        return;
    }
    // Any other button: a held item is dropped first, then the developer gets the object's menu (even with
    // the code panel open); in play the click acts as a left click would.
    if (w.Itempicture.visible()) {
        dropHold(g);
        return;
    }
    if (g.state.devMode) {
        g.state.selectedImage = int16_t(n);
        g.platform.popupMenu(g.xtra, g.xtra.mnuAktionsmenü);
        return;
    }
    if (w.Picture5.visible()) {
        g.platform.messageBox(kCodePanelOpen);
        return;
    }
    runAktion(g, n);
}
