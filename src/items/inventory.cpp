#include "items/inventory.h"

#include "data/errors.h"
#include "data/gamepath.h"
#include "game/game.h"
#include "script/status.h"
#include "toolkit/picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 12;

Control* slotControl(Game& g, int slot) { return g.frmMain.skinpicturebox(slot); }

// A tile is made at the slot's inner size, so that it looks the same stretched over the slot and at its
// own size; without a slot control, at the size of the usual slots.
QSize tileSize(const Control* box) { return box ? box->innerPixelSize() : QSize(64, 64); }

// The largest font, up to a third of the tile's height, in which the name fits the tile, wrapped at blanks.
QFont tileFont(const QString& name, const QRect& area)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    for (int px = std::max(6, area.height() / 3); px > 6; --px) {
        font.setPixelSize(px);
        const QRect needed = QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, name);
        if (needed.width() <= area.width() && needed.height() <= area.height())
            return font;
    }
    font.setPixelSize(6);
    return font;
}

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
// What is wrong with a missing picture goes to *problem.
void showSlot(Game& g, int slot, bool stretched, QString* problem = nullptr)
{
    Control* box = slotControl(g, slot);
    if (!box)
        return;
    const QString entry = g.state.inv[slot];
    if (entry.isEmpty()) {
        showEmpty(*box);
        return;
    }
    const Picture picture = itemPicture(g, entry, tileSize(box), problem);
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

Picture itemPicture(Game& g, const QString& entry, QSize tileSize, QString* problem)
{
    if (entry.isEmpty())
        return {};
    const QString gameName = QStringLiteral("\\data\\objekte\\") + entry;
    const QString real = resolveGamePath(g.path(gameName));
    QString wrong;
    if (real.isEmpty()) {
        wrong = QStringLiteral("die Datei %1 wurde nicht gefunden.").arg(gameName);
    } else {
        try {
            return loadPicture(real);
        } catch (const RuntimeError&) {
            wrong = QStringLiteral("die Datei %1 kann nicht geladen werden.").arg(gameName);
        }
    }
    if (problem)
        *problem = QStringLiteral("„%1“: %2").arg(itemName(entry), wrong);
    return itemTile(itemName(entry), tileSize);
}

Picture itemTile(const QString& name, QSize size)
{
    QImage tile(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(246, 240, 224));
    QPainter p(&tile);
    p.setPen(QColor(120, 100, 70));
    p.drawRect(tile.rect().adjusted(0, 0, -1, -1));
    const QRect area = tile.rect().adjusted(2, 2, -2, -2);
    p.setFont(tileFont(name, area));
    p.setPen(QColor(30, 30, 30));
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, name);
    p.end();
    return Picture{tile, {}, {}};
}

void reportMissingItemPictures(Game& g, const QStringList& problems)
{
    if (problems.isEmpty())
        return;
    const bool one = problems.size() == 1;
    const QString text = (one ? QStringLiteral("Das Bild eines Gegenstands fehlt:\n")
                              : QStringLiteral("Die Bilder einiger Gegenstände fehlen:\n")) +
                         problems.join(u'\n') +
                         (one ? QStringLiteral("\nDer Gegenstand ist trotzdem im Inventar.")
                              : QStringLiteral("\nDie Gegenstände sind trotzdem im Inventar."));
    g.platform.messageBox(text, MsgButtons::Ok, MsgIcon::Error);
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
        Control* box = slotControl(g, slot);
        QString problem;
        const Picture picture = itemPicture(g, entry, tileSize(box), &problem);
        if (box) {
            paintStretched(*box, picture);
            box->setToolTip(name);
        }
        g.state.inv.set(slot, entry);
        g.state.bagFull = false;
        if (tracing(g))
            trace(g, QStringLiteral("Inventar: %1 in Platz %2").arg(name).arg(slot));
        if (!problem.isEmpty())
            reportMissingItemPictures(g, {problem});
        return;
    }
    g.state.bagFull = true;
    if (tracing(g))
        trace(g, QStringLiteral("Inventar: %1 passt nicht mehr hinein, die Taschen sind voll").arg(name));
    showStatus(g, QStringLiteral("Deine Taschen sind voll."), 2);
}

void removeInventorySlot(Game& g, int slot)
{
    if (slot < kFirstSlot || slot > kLastSlot)
        return;
    if (tracing(g) && !g.state.inv[slot].isEmpty())
        trace(g, QStringLiteral("Inventar: %1 aus Platz %2 genommen").arg(g.state.inv[slot].chopped(4)).arg(slot));
    for (int i = slot; i < kLastSlot; ++i) {
        g.state.inv.set(i, g.state.inv[i + 1]);
        showSlot(g, i, false);
    }
    g.state.inv.set(kLastSlot, QString());
    if (Control* box = slotControl(g, kLastSlot))
        showEmpty(*box);
    g.state.bagFull = false;
}

std::optional<QString> paintInventorySlot(Game& g, int slot)
{
    QString problem;
    showSlot(g, slot, true, &problem);
    if (problem.isEmpty())
        return std::nullopt;
    return problem;
}

void fitInventoryPictures(Game& g)
{
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        Control* box = slotControl(g, slot);
        const QString entry = g.state.inv[slot];
        if (!box || entry.isEmpty() || box->drawing().isNull() || box->drawing().size() == box->innerPixelSize())
            continue;
        paintStretched(*box, itemPicture(g, entry, tileSize(box)));
    }
}

void clearInventory(Game& g)
{
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        g.state.inv.set(slot, QString());
        if (Control* box = slotControl(g, slot))
            showEmpty(*box);
    }
}
