#include "items/itemuse.h"

#include "data/errors.h"
#include "data/fields.h"
#include "data/profile.h"
#include "game/game.h"
#include "items/inventory.h"
#include "script/interpreter.h"
#include "script/status.h"

namespace {

const QString kSuccessFallback = QStringLiteral("Es Funktioniert!");
const QString kFailureFallback = QStringLiteral("Das wird nicht Funktionieren...");

QString quotesFile(const Game& g) { return g.path(QStringLiteral("\\data\\objekte\\quotes.ini")); }

QString quote(const Game& g, const QString& key)
{
    return readIni(quotesFile(g), QStringLiteral("Sätze"), key);
}

// Part 1 is the success text, part 2 the failure text; a value without "|" is all success text.
QString quotePart(const Game& g, const QString& name, int16_t part)
{
    QString value = quote(g, name);
    return getPart(part, value, u'|');
}

// Shows the quote, or the fallback for 2 seconds when it is empty.
void sayOrFallback(Game& g, const QString& text, const QString& fallback)
{
    if (!text.isEmpty())
        showStatus(g, text, 0);
    else
        showStatus(g, fallback, 2);
}

} // namespace

void pickUpItem(Game& g, int slot)
{
    const QString entry = g.state.inv.get(slot);
    if (entry.isEmpty()) {
        showStatus(g, quote(g, QStringLiteral("Leer")), 0);
        return;
    }
    const QString name = itemName(entry);
    const QString own = readIni(g.scriptFile(), QStringLiteral("Items"), name);
    if (!own.isEmpty()) {
        runScript(g, own, 0, ScriptOrigin{QStringLiteral("Items"), name});
        return;
    }
    Control& held = g.frmMain.Itempicture;
    if (Control* box = g.frmMain.skinpicturebox(slot)) {
        held.setHeight(box->height());
        held.setWidth(box->width());
        // What the slot shows now (background, picture and painting), at its own size.
        const QImage shown = box->composedImage();
        held.setAutoRedraw(true);
        held.clearPicture(); // no trace of an earlier hold at the edges
        held.paintPicture(Picture{shown, {}, {}}, 0, 0, shown.width(), shown.height());
        held.setAutoRedraw(false);
    }
    held.setVisible(true);
    held.setTag(QString::number(slot));
    g.frmMain.Itembenutzung = true;
    keepHeldItemInFront(g);
}

void useItem(Game& g, const QString& name, int16_t slot, int16_t flag, bool useUp, const QString& script)
{
    const QString entry = g.state.inv.get(slot);
    if (entry.isEmpty() || entry != name + QStringLiteral(".jpg"))
        return;
    dropHeldItem(g);
    if (useUp)
        removeInventorySlot(g, slot);
    // A quotes file that cannot be read or shown never keeps the item from working.
    QString success;
    try {
        success = quotePart(g, itemName(entry), 1);
    } catch (const RuntimeError&) {
    }
    try {
        sayOrFallback(g, success, kSuccessFallback);
    } catch (const RuntimeError&) {
    }
    const bool before = g.state.bflag[flag];
    g.state.bflag.set(flag, true);
    if (g.state.bflag.inRange(flag))
        traceChange(g, QStringLiteral("Merker"), flag, truthText(before), truthText(true));
    if (script != QStringLiteral("nix"))
        runScript(g, script, 0, ScriptOrigin{{}, {}, QStringLiteral("Folgeskript von Item ") + name});
}

void sayQuote(Game& g, const QString& name)
{
    if (name.isEmpty())
        return;
    QString failure;
    try {
        failure = quotePart(g, name, 2);
    } catch (const RuntimeError&) {
    }
    sayOrFallback(g, failure, kFailureFallback);
}

void dropHeldItem(Game& g)
{
    g.frmMain.Itempicture.setVisible(false);
    g.frmMain.Itembenutzung = false;
}

void keepHeldItemInFront(Game& g)
{
    if (g.frmMain.Itembenutzung)
        g.frmMain.bringToFront(g.frmMain.Itempicture);
}
