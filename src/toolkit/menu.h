// Popup menus: a menu with its entries, owned by a form that is never shown. The platform opens a menu at
// the pointer; choosing an entry raises a MenuClick event on the owning form with the entry's name. A
// separator is an entry of its own that draws a line between groups of entries and is never chosen.
#pragma once

#include <QString>
#include <vector>

struct MenuEntry {
    QString name;    // "mnuAusführen"
    QString caption; // "Aktion ausführen"
    bool enabled = true;
    bool visible = true;
    bool separator = false;
};

// The line between two groups of entries.
inline MenuEntry menuSeparator() { return MenuEntry{{}, {}, false, true, true}; }

struct PopupMenu {
    QString name;    // "mnuAktionsmenü"
    QString caption; // "Aktionsmenü"
    std::vector<MenuEntry> entries;
};
