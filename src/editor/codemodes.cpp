/*
 * Keeps the code panel's modes as a constant table and answers questions about it. A mode or a
 * popup-menu entry is looked up to its row, and the row's small functions then read the game state
 * at the moment a text, key or value is needed, so nothing is cached here. Opening and storing go
 * through the same row: the entry that fills the code box is the one the store button writes. The
 * readers for stored text depend on eintragenFunktion, which therefore has to be set before a
 * row's code text is asked for. The table is checked while compiling, so an incomplete or doubled
 * row stops the build.
 */
#include "editor/codemodes.h"

#include "check/gamefiles.h"
#include "check/scripts.h"
#include "data/conversions.h"
#include "data/fields.h"
#include "data/profile.h"
#include "editor/editorstate.h"
#include "editor/objects.h"
#include "game/game.h"

#include <string_view>

namespace {

// ---- what the rows read from the game

QString currentPlace(Game& g)
{
    return g.state.currentBild;
}

QString placeTitle(Game& g)
{
    return QStringLiteral("Bild ") + g.state.currentBild;
}

// The word carries its own spacing: with selectedImage 3, u"Image " gives the title "Image 3",
// while u"Image" gives the key "Image3". A blank slipped into a key would address a different
// entry.
QString numbered(const char16_t* word, int number)
{
    return QString::fromUtf16(word) + QString::number(number);
}

QString imageTitle(Game& g)
{
    return numbered(u"Image ", g.state.selectedImage);
}

QString selectedAktionKey(Game& g)
{
    return numbered(u"Aktion", g.state.selectedImage);
}

// Both the Imagecode entry's key and the entry in which selectedPicture looks up the picture, so
// the two stay in step.
QString selectedImageKey(Game& g)
{
    return numbered(u"Image", g.state.selectedImage);
}

// With image 3 this is "Name3"; the place's own name lies in the same section under plain "Name",
// so the two do not collide.
QString selectedNameKey(Game& g)
{
    return numbered(u"Name", g.state.selectedImage);
}

// The picture file of the selected Image: field 9 of its entry.
QString selectedPicture(Game& g)
{
    QString entry = readIni(g.scriptFile(), g.state.currentBild, selectedImageKey(g));
    return getField(9, entry);
}

// Shows the music stored for the place now, not the file picked in the list; the label is made
// when the mode is shown.
QString musicLabel(Game& g)
{
    return QStringLiteral("Hintergrundmusik: ")
           + readIni(g.scriptFile(), g.state.currentBild, QStringLiteral("Hintergrundmusik"));
}

// The entry that the panel's mode writes, whole as stored: the panel takes its mode before it fills itself,
// so an opening reads the entry of the mode it opens.
QString storedEntry(Game& g)
{
    // Takes for granted that the current mode's row names a section and a key; a row without them
    // must not use this reader for its code.
    const StoredEntry& entry = codeMode(g.frmMain.eintragenFunktion).entry;
    // Read uncut because the box is written back as a whole: the game's readers see 254 characters
    // of a value, and a longer one loaded in cut form would lose its rest at the next store.
    return readIniUncut(g.path(QString::fromUtf16(entry.file)), entry.section.of(g), entry.key.of(g));
}

// The answer changes once the new entry is in the file, so key and description have to be made
// before the write, as entryWriteOf does.
QString firstFreeImageKey(Game& g)
{
    return numbered(u"Image", firstFreeImage(g));
}

// The item whose slot menu was opened, and the panel's title for it: "Item Seil".
QString selectedItem(Game& g)
{
    return editorState(g).selectedItem;
}

QString itemTitle(Game& g)
{
    return QStringLiteral("Item ") + selectedItem(g);
}

// Handed on as typed, blanks at the ends included; kNameGiven trims just for its own test.
QString nameBoxText(Game& g)
{
    return g.frmMain.Text2.text();
}

// Stands in for codeBoxText as the value of the music mode, so what is stored there is the list's
// choice and the code box plays no part. kFileChosen runs first and guarantees that a row is
// chosen.
QString chosenFile(Game& g)
{
    return g.frmMain.File1.chosenListText();
}

// "Onload von Bild 01 gespeichert": the key and the place.
QString savedOnPlace(Game&, const EntryWrite& write)
{
    // Uses the key and section already filled into the write, so it fits any row that stores in a
    // place's section.
    return write.key + QStringLiteral(" von Bild ") + write.section + QStringLiteral(" gespeichert");
}

// ---- the checks of the store button

constexpr StoreCheck kFileChosen{
    [](Game& g) { return g.frmMain.File1.listIndex() >= 0; },
    u"Bitte zuerst Datei auswählen!", u"DateiError"};

// Rows without this check, such as Name and Ortsname, can store an empty value, which there means
// that the name is taken away.
constexpr StoreCheck kCodeGiven{
    [](Game& g) { return !g.frmMain.Text1.text().isEmpty(); },
    u"Kein Code eingetragen!", u"CodeError"};

// A name of blanks only is no name: the file would hold an entry without a key, which nothing reads.
constexpr StoreCheck kNameGiven{
    [](Game& g) { return !trimBlanks(g.frmMain.Text2.text()).isEmpty(); },
    u"Kein Name für die Sonderaktion eingetragen!", u"CodeError"};

// ---- the modes

constexpr ModeText text(const char16_t* fixed) { return {.fixed = fixed}; }
// A row's text comes from one of these two builders or is left out. text(u"") still counts as
// given, since its pointer is not null: it empties the control, whereas a field left out keeps
// what the control showed before.
constexpr ModeText readFrom(GameText read) { return {.read = read}; }

// Holds the function, not a place: each use asks for the place on screen at that moment.
constexpr ModeText kPlace = readFrom(currentPlace);

// The row for None. It has no key and no checks, so entryWriteOf yields nothing for it. It stands
// outside kModes because rowsAreWhole refuses a None row there.
constexpr CodeMode kNoMode{};

// The Image modes give no store caption: Command1 keeps the one the last opening gave it.
constexpr CodeMode kModes[] = {
    {
        .mode = CodePanelMode::Aktionscode,
        .menuEntry = u"mnuAktionscode",
        .title = readFrom(imageTitle),
        .subtitle = readFrom(selectedPicture),
        .code = readFrom(storedEntry),
        .holdsScript = true,
        .entry = {.section = kPlace,
                  .key = readFrom(selectedAktionKey),
                  .description = [](Game& g, const EntryWrite&) {
                      return QStringLiteral("Aktionscode von Image %1 gespeichert").arg(g.state.selectedImage);
                  }},
        .closesPanel = true,
    },
    {
        .mode = CodePanelMode::Imagecode,
        .menuEntry = u"mnuImagecode",
        .title = readFrom(imageTitle),
        .subtitle = readFrom(selectedPicture),
        .code = readFrom(storedEntry),
        .entry = {.section = kPlace,
                  .key = readFrom(selectedImageKey),
                  .description = [](Game& g, const EntryWrite&) {
                      return QStringLiteral("Imagecode von Image %1 gespeichert").arg(g.state.selectedImage);
                  }},
        .closesPanel = true,
        .reloadsPlace = true,
    },
    {
        .mode = CodePanelMode::Imgadd,
        .menuEntry = u"mnuimageadd",
        .title = text(u"Image hinzufügen"),
        .subtitle = text(u""),
        .code = text(u"0;0;True;1;1;1;1;False;aktionen\\BEISPIEL.jpg;True;z.cur"),
        .storeCaption = text(u"hinzufügen"),
        .entry = {.section = kPlace,
                  .key = readFrom(firstFreeImageKey),
                  .description = [](Game& g, const EntryWrite&) {
                      // Asks for the free number a second time. Nothing is written between the key
                      // and this text, so both agree: if 4 is free, the key is "Image4" and the
                      // history says "Image 4 hinzugefügt".
                      return QStringLiteral("Image %1 hinzugefügt").arg(firstFreeImage(g));
                  }},
        .closesPanel = true,
        .reloadsPlace = true,
    },
    {
        .mode = CodePanelMode::Onload,
        .menuEntry = u"mnuonload",
        .title = readFrom(placeTitle),
        .subtitle = text(u"Onloadskript"),
        .code = readFrom(storedEntry),
        .storeCaption = text(u"eintragen"),
        .modeButtons = true,
        .holdsScript = true,
        .checks = {&kCodeGiven},
        .entry = {.section = kPlace, .key = text(u"Onload"), .description = savedOnPlace},
    },
    {
        .mode = CodePanelMode::Unload,
        .menuEntry = u"mnuunload",
        .title = readFrom(placeTitle),
        .subtitle = text(u"Unloadskript"),
        .code = readFrom(storedEntry),
        .storeCaption = text(u"eintragen"),
        .modeButtons = true,
        .checks = {&kCodeGiven},
        .entry = {.section = kPlace, .key = text(u"Unload"), .description = savedOnPlace},
    },
    {
        .mode = CodePanelMode::Musik,
        .menuEntry = u"mnumusik",
        .subtitle = readFrom(musicLabel),
        .storeCaption = text(u"eintragen"),
        .modeButtons = true,
        .musicFiles = true,
        .checks = {&kFileChosen},
        .entry = {.section = kPlace,
                  .key = text(u"Hintergrundmusik"),
                  .value = chosenFile,
                  .description = savedOnPlace},
    },
    {
        .mode = CodePanelMode::Sonder,
        .menuEntry = u"mnusonder",
        .title = text(u"Sonderaktionen"),
        .subtitle = text(u""),
        .code = text(u""),
        .storeCaption = text(u"eintragen"),
        .nameBox = true,
        .holdsScript = true,
        .checks = {&kCodeGiven, &kNameGiven},
        .entry = {.section = text(u"Sonderaktionen"),
                  .key = readFrom(nameBoxText),
                  .description = [](Game&, const EntryWrite& write) {
                      return QStringLiteral("Sonderaktion %1 gespeichert").arg(write.key);
                  }},
    },
    {
        .mode = CodePanelMode::Itemsuche,
        .menuEntry = u"mnuitemsuche",
        .title = readFrom(placeTitle),
        .subtitle = text(u"Itemsuche"),
        .code = readFrom(storedEntry),
        .storeCaption = text(u"eintragen"),
        .holdsScript = true,
        .checks = {&kCodeGiven},
        .entry = {.section = kPlace, .key = text(u"Itemsuche"), .description = savedOnPlace},
    },
    {
        .mode = CodePanelMode::Start,
        .menuEntry = u"mnustart",
        .title = text(u"Startskript"),
        .subtitle = text(u"läuft einmal vor Ort 01"),
        .code = readFrom(storedEntry),
        .storeCaption = text(u"eintragen"),
        .holdsScript = true,
        .checks = {&kCodeGiven},
        .entry = {.section = text(u"Start"),
                  .key = text(u"Start"),
                  .description = [](Game&, const EntryWrite&) { return QStringLiteral("Startskript gespeichert"); }},
    },
    {
        .mode = CodePanelMode::Itemskript,
        .menuEntry = u"mnuitemskript",
        .title = readFrom(itemTitle),
        .subtitle = text(u"Itemskript"),
        .code = readFrom(storedEntry),
        .storeCaption = text(u"eintragen"),
        .holdsScript = true,
        .checks = {&kCodeGiven},
        .entry = {.section = text(u"Items"),
                  .key = readFrom(selectedItem),
                  .description = [](Game&, const EntryWrite& write) {
                      return QStringLiteral("Itemskript von %1 gespeichert").arg(write.key);
                  }},
    },
    // The sentences are "success|failure": what the game says when the item is used right and wrong.
    {
        .mode = CodePanelMode::Itemsaetze,
        .menuEntry = u"mnuitemsaetze",
        .title = readFrom(itemTitle),
        .subtitle = text(u"Itemsätze: Erfolg|Fehlschlag"),
        .code = readFrom(storedEntry),
        .storeCaption = text(u"eintragen"),
        .checks = {&kCodeGiven},
        .entry = {.file = u"\\data\\objekte\\quotes.ini",
                  .section = text(u"Sätze"),
                  .key = readFrom(selectedItem),
                  .description = [](Game&, const EntryWrite& write) {
                      return QStringLiteral("Itemsätze von %1 gespeichert").arg(write.key);
                  }},
    },
    // The names players hear and read (scene/names.h). An empty name is stored as such: the object is called
    // by its picture again, the place by its id.
    {
        .mode = CodePanelMode::Name,
        .menuEntry = u"mnuName",
        .title = readFrom(imageTitle),
        .subtitle = text(u"Name des Objekts"),
        .code = readFrom(storedEntry),
        .storeCaption = text(u"eintragen"),
        .entry = {.section = kPlace,
                  .key = readFrom(selectedNameKey),
                  .description = [](Game& g, const EntryWrite&) {
                      // Takes the number from selectedImage, because write.key would read "Name3"
                      // here instead of "3".
                      return QStringLiteral("Name von Image %1 gespeichert").arg(g.state.selectedImage);
                  }},
        .closesPanel = true,
    },
    {
        .mode = CodePanelMode::Ortsname,
        .menuEntry = u"mnuOrtsname",
        .title = readFrom(placeTitle),
        .subtitle = text(u"Name des Ortes"),
        .code = readFrom(storedEntry),
        .storeCaption = text(u"eintragen"),
        .entry = {.section = kPlace, .key = text(u"Name"), .description = savedOnPlace},
        .closesPanel = true,
    },
    // Opened by codebutton, which leaves the panel where it lies among the other controls.
    {
        .mode = CodePanelMode::Direkt,
        .title = text(u"Direkt Code"),
        .subtitle = text(u""),
        .code = text(u""),
        .storeCaption = text(u"ausführen"),
        .toFront = false,
        .holdsScript = true,
        .checks = {&kCodeGiven},
        .runsCode = true,
    },
};

// A mode of two rows, or a menu entry that opens two modes, would leave one of them unreachable; a row that
// writes an entry names its section and says what the history calls the change.
constexpr bool rowsAreWhole()
{
    for (const CodeMode& a : kModes) {
        if (a.mode == CodePanelMode::None)
            return false;
        // Without a section the write would go to an empty section name, and entryWriteOf calls
        // description without testing the pointer.
        if (a.entry.key.given() && (!a.entry.section.given() || !a.entry.description))
            return false;
        for (const CodeMode& b : kModes) {
            // Compared by address, so a row is not held to be its own double.
            if (&a == &b)
                continue;
            if (a.mode == b.mode)
                return false;
            // The views compare the characters; comparing the pointers would not tell whether two
            // names are equal. Direkt has no menu entry, and a view must not be made from a null
            // pointer, hence the tests in front.
            if (a.menuEntry && b.menuEntry && std::u16string_view(a.menuEntry) == std::u16string_view(b.menuEntry))
                return false;
        }
    }
    return true;
}
static_assert(rowsAreWhole());

} // namespace

QString codeBoxText(Game& g)
{
    return g.frmMain.Text1.text();
}

// The reference points into constant tables that live as long as the program, so callers may hold
// it while the panel's mode changes.
const CodeMode& codeMode(CodePanelMode mode)
{
    for (const CodeMode& row : kModes) {
        if (row.mode == mode)
            return row;
    }
    return kNoMode;
}

// The name has to match exactly, upper and lower case included: "mnuonload" finds Onload,
// "mnuOnload" finds nothing.
std::optional<CodePanelMode> codeModeOfMenuEntry(const QString& entryName)
{
    for (const CodeMode& row : kModes) {
        // Rows without a menu entry are passed over, so an empty name cannot open one of them.
        if (row.menuEntry && entryName == QStringView(row.menuEntry))
            return row.mode;
    }
    return std::nullopt;
}

// Only gathers the write and touches no file. The store button calls it before its question, so
// the text that was checked and confirmed is the text that gets stored.
std::optional<EntryWrite> entryWriteOf(Game& g, const CodeMode& mode)
{
    const StoredEntry& entry = mode.entry;
    if (!entry.key.given())
        return std::nullopt;
    // The description stays empty for now, because the row's function reads the finished section
    // and key from this same write.
    EntryWrite write{QString::fromUtf16(entry.file), entry.section.of(g), entry.key.of(g), entry.value(g), QString()};
    write.description = entry.description(g, write);
    return write;
}

ScriptSite scriptSiteOf(Game& g, const CodeMode& mode)
{
    // Direct input names no section and is judged as if it stood on the place on screen, with an
    // empty key.
    const QString section = mode.entry.section.given() ? mode.entry.section.of(g) : g.state.currentBild;
    const QString key = mode.entry.key.given() ? mode.entry.key.of(g) : QString();
    // Decides both place fields below. If "Keller" is no script section, an Onload there gives the
    // place "Keller" and the last field "p:keller"; a script section gives an empty place and "*".
    const bool onPlace = !isScriptSection(section);
    // The section is case-folded in the last field, so "Keller" and "KELLER" give the same text,
    // while the place field keeps the spelling. The key is compared without regard to case as
    // well.
    return ScriptSite{inScript(section, key), onPlace ? section : QString(),
                      key.compare(u"Itemsuche", Qt::CaseInsensitive) == 0,
                      onPlace ? QStringLiteral("p:") + section.toCaseFolded() : QStringLiteral("*")};
}
