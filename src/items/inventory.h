// Inventory: the twelve slots the player carries. Items are picture files in \data\objekte\; an entry is the
// item's name followed by ".jpg". Adding fills the lowest free slot; removing closes the gap, so the
// occupied slots are always the first ones. Touches inv, bagFull and the slot controls skinpicturebox(1..12).
//
// The entries are the inventory; the slot controls only show it. A slot whose control the skin does not
// build still holds its item (it is painted once a skin with that slot is built). An item whose picture
// file is missing or unreadable is still carried: its slot shows a plain tile with the item's name, which
// the player can see and pick up like any item, and the player is told in German which item's picture is
// missing, with its file. The player never loses an item to a broken picture.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

struct Game;
struct Picture;

// Puts the item into the first free slot, or reports a full bag on the status line; takes it out when add
// is false (the lowest slot holding exactly that entry; nothing when none does). An item put in whose
// picture is missing goes in all the same, and a message box says so.
void changeInventory(Game& g, bool add, const QString& name);
// Empties the slot (1 to 12) and moves the items behind it one slot down, shown at their own picture size.
void removeInventorySlot(Game& g, int slot);
// Shows the slot's entry as loading a save and switching skins do: the item picture is assigned first (a
// size-to-picture slot takes its size), then painted stretched over the slot; an empty entry clears the slot.
// Where the item's picture is missing, the slot shows the item's tile and the result says what is wrong
// (item and file), for reportMissingItemPictures; nothing is shown to the player here.
std::optional<QString> paintInventorySlot(Game& g, int slot);
// After the slots changed their size (the window was made a window or made to cover the screen again): every
// item painted over its whole slot is painted again at the slot's new size, so that it is neither cut nor
// small; an item shown at its own picture size stays so.
void fitInventoryPictures(Game& g);
// One message box for the items whose pictures are missing, each with its file; nothing when none is.
void reportMissingItemPictures(Game& g, const QStringList& problems);
// The developer's "Inventar leeren": every entry empty, every slot without picture and tool tip. bagFull
// and a held item stay as they are.
void clearInventory(Game& g);

// The item name of an entry: the entry without its last four characters (".jpg").
QString itemName(const QString& entry);
// The item's picture from \data\objekte\. Where the file is missing or unreadable: the item's tile at the
// given size (a plain tile with the item's name), and *problem says what is wrong, naming item and file.
Picture itemPicture(Game& g, const QString& entry, QSize tileSize, QString* problem = nullptr);
// The tile that stands for an item without picture: the name on a plain, framed tile of that size.
Picture itemTile(const QString& name, QSize size);
