// The code panel's modes as data: one row per mode (game/codepanelmode.h) says everything the mode is, what
// the panel shows when it opens in it, what the store button checks, which entry of which file it writes and
// what follows the write. The code panel (codepanel.cpp) only reads the rows; a new mode is a new row in
// codemodes.cpp, and a popup-menu entry that opens it is a column of that row.
//
// A row's texts are either written out in the row or read from the game at the moment they are needed (the
// place on screen, selectedImage, the name box, the file list), by a small function of the row.
#pragma once

#include "game/codepanelmode.h"

#include <QString>
#include <array>
#include <optional>

struct Game;
struct ScriptSite;

using GameText = QString (*)(Game& g);

// A text of a row: written out, or read from the game. A row that gives neither leaves the control as it is.
struct ModeText {
    const char16_t* fixed = nullptr;
    GameText read = nullptr;

    constexpr bool given() const { return fixed || read; }
    QString of(Game& g) const { return read ? read(g) : QString::fromUtf16(fixed); }
};

// A check of the store button: when it does not hold, a message box with an OK button says why, and nothing
// is stored.
struct StoreCheck {
    bool (*holds)(Game& g);
    const char16_t* refusal;
    const char16_t* title;
};

// One entry that the store button writes, as it goes to the file.
struct EntryWrite {
    QString file; // under the game's folder, as "\data\skript.txt"
    QString section;
    QString key;
    QString value;
    QString description; // names the change in the edit history
};

// The text of the code box Text1, the value most modes store.
QString codeBoxText(Game& g);

// Which entry the store button writes. A row without a key writes none.
struct StoredEntry {
    const char16_t* file = u"\\data\\skript.txt";
    ModeText section{};
    ModeText key{};
    GameText value = codeBoxText;
    QString (*description)(Game& g, const EntryWrite& write) = nullptr;
};

struct CodeMode {
    CodePanelMode mode = CodePanelMode::None;
    const char16_t* menuEntry = nullptr; // the popup-menu entry of xtra that opens the mode, if one does

    // Opening: what Label5, Label6, Text1 and the store button's caption show.
    ModeText title{};
    ModeText subtitle{};
    ModeText code{};
    ModeText storeCaption{};
    // The optional controls of the mode; the others are hidden.
    bool nameBox = false;     // Text2 and Command8: the name of a special script
    bool modeButtons = false; // Command3, Command4 and Command5
    bool musicFiles = false;  // File1, pointed at the music folder
    bool toFront = true;      // the opened panel comes in front of the other controls
    // The code is a script of the entry below (or, without one, of the place on screen): the code box
    // highlights it, lists the checker's findings as it is typed and completes it (codehelp.h).
    bool holdsScript = false;

    // Storing: the checks in order, the entry, and what follows a successful write.
    std::array<const StoreCheck*, 3> checks{};
    StoredEntry entry{};
    bool runsCode = false; // runs the code box through the interpreter instead, and empties it
    bool closesPanel = false;
    bool reloadsPlace = false;
};

// The row of the mode; the row of None for a mode without one.
const CodeMode& codeMode(CodePanelMode mode);

// The mode that the popup-menu entry opens; nothing for an entry that opens no code panel.
std::optional<CodePanelMode> codeModeOfMenuEntry(const QString& entryName);

// The entry that the store button of the mode would write now, with its description; nothing when the mode
// writes none.
std::optional<EntryWrite> entryWriteOf(Game& g, const CodeMode& mode);

// Where the script of a mode that holds one stands, as the checker judges it (while it is typed and before
// it is stored): the entry the mode writes, on its place when that is a place section (an Itemsuche with an
// item held), or, for a mode that writes no entry (direct input), the place on screen.
ScriptSite scriptSiteOf(Game& g, const CodeMode& mode);
