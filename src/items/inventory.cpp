#include "items/inventory.h"

#include "data/errors.h"
#include "data/gamepath.h"
#include "game.h"
#include "script/status.h"
#include "toolkit/picture.h"

namespace {

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 12;

Control* slotControl(Game& g, int slot) { return g.frmMain.skinpicturebox(slot); }

// Paints the picture over the whole inner area of the slot with keep-drawings on, so that the painting
// stays until the slot's picture is next set.
void paintStretched(Control& box, const Picture& picture)
{
    box.setAutoRedraw(true);
    box.clearPicture();
    box.paintPicture(picture, 0, 0, box.innerWidth(), box.innerHeight());
    box.setAutoRedraw(false);
}

void showEmpty(Control& box)
{
    box.clearPicture();
    box.setToolTip(QString());
}

// Shows the slot's entry with its tool tip: the picture at its own size, and painted stretched over the
// slot as well when asked (a slot after a removal shows the item that moved into it at its own size only).
void showSlot(Game& g, int slot, bool stretched)
{
    Control* box = slotControl(g, slot);
    if (!box)
        return;
    const QString entry = g.state.inv[slot];
    if (entry.isEmpty()) {
        showEmpty(*box);
        return;
    }
    const Picture picture = itemPicture(g, entry);
    box->setPicture(picture);
    box->setToolTip(itemName(entry));
    if (stretched)
        paintStretched(*box, picture);
}

} // namespace

QString itemName(const QString& entry)
{
    return entry.left(std::max<qsizetype>(0, entry.size() - 4));
}

Picture itemPicture(Game& g, const QString& entry)
{
    const QString real = resolveGamePath(g.path(QStringLiteral("\\data\\objekte\\") + entry));
    if (entry.isEmpty() || real.isEmpty())
        return {};
    try {
        return loadPicture(real);
    } catch (const RuntimeError&) {
        return {};
    }
}

void changeInventory(Game& g, bool add, const QString& name)
{
    const QString entry = name + QStringLiteral(".jpg");
    if (!add) {
        for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
            if (g.state.inv[slot] == entry) {
                removeInventorySlot(g, slot);
                return;
            }
        }
        return;
    }
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        if (!g.state.inv[slot].isEmpty())
            continue;
        if (Control* box = slotControl(g, slot)) {
            paintStretched(*box, itemPicture(g, entry));
            box->setToolTip(name);
        }
        g.state.inv.set(slot, entry);
        g.state.bagFull = false;
        return;
    }
    g.state.bagFull = true;
    showStatus(g, QStringLiteral("Deine Taschen sind voll."), 2);
}

void removeInventorySlot(Game& g, int slot)
{
    if (slot < kFirstSlot || slot > kLastSlot)
        return;
    for (int i = slot; i < kLastSlot; ++i) {
        g.state.inv.set(i, g.state.inv[i + 1]);
        showSlot(g, i, false);
    }
    g.state.inv.set(kLastSlot, QString());
    if (Control* box = slotControl(g, kLastSlot))
        showEmpty(*box);
    g.state.bagFull = false;
}

void paintInventorySlot(Game& g, int slot) { showSlot(g, slot, true); }

void clearInventory(Game& g)
{
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        g.state.inv.set(slot, QString());
        if (Control* box = slotControl(g, slot))
            showEmpty(*box);
    }
}
