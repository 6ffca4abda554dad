// Where the game's errors stand: each planted fault brings up the message a player reads, word for word,
// and the error carries the place of the fault as data, which is what the checker reports. The checker
// never reads a place out of a message: a message that reads like one but carries none stands where the
// caller says, and a reworded message keeps its place.
#include "support/printqstring.h"

#include "check/findings.h"
#include "support/checkgame.h"

#include <gtest/gtest.h>

namespace {

using namespace checktest;

// The paths stand here as the game's messages and places give them: from the game folder on, with
// a leading backslash and backslashes between. They are compared as text, so a path with slashes
// would not match.
const QString kScript = QStringLiteral("\\data\\skript.txt");
const QString kSkin = QStringLiteral("\\skins\\test.fim");
// Ends the messages of the cases whose skin is broken at start-up. A place that loses an object,
// and a command that fails later, bring up boxes without it.
const QString kStartFails = QStringLiteral("\n\nDas Spiel kann nicht gestartet werden.");
// The field of a fault that belongs to a whole entry, as with a missing Bild entry. It differs
// from field 0, since the expectations compare optionals.
const std::optional<int> none;

// A file written into the game folder after the script, replacing the one of that name or adding a
// new one.
struct File {
    const char* name;
    QString text;
};

// One planted fault with both halves of what it must give: the text of the box and the place
// beside it. The braces of a place hold file, section, entry, field and command, in that order.
struct LocationCase {
    const char* name;
    QStringList script;
    std::vector<File> files;
    bool click;  // click object 1 of place 01 once the game is up
    QString box; // the message the player reads
    FaultPlace place;
};

// The added lines follow Aktion1 directly, so they belong to place 01 until one of them opens a
// section of its own, as [Sonderaktionen] does.
QStringList placeWith(const QString& aktion, const QStringList& more = {})
{
    return QStringList{"[01]", "Image1=" + image(), "Aktion1=" + aktion} + more;
}

// Fields count from 1: in Button1=Beenden;oben; the bad top is field 2. That message names no
// section, yet its place must say Objekte, which therefore cannot come from the words. Where two
// objects fail, one box lists both and the place is that of the first, Image2. Where skinzwei
// fails inside Aktion1, the text names both spots and the place is the inner one, Label1 of
// zwei.fim.
const LocationCase kCases[] = {
    {"a skin field that does not convert", placeWith("ende"),
     {{"skins/test.fim", skinLines().replace("Button1=Beenden;250;", "Button1=Beenden;oben;")}}, false,
     "Fehler in der Skin-Datei \\skins\\test.fim, Eintrag Button1, Feld 2: Ungültiger Wert für Top: 'oben'" + kStartFails,
     {kSkin, "Objekte", "Button1", 2, {}}},
    {"a skin without its Bild entry", placeWith("ende"),
     {{"skins/test.fim", skinLines().replace("Bild=20;0;200;400;1;0;0\r\n", "")}}, false,
     "Fehler in der Skin-Datei \\skins\\test.fim: Im Abschnitt Form fehlt der Eintrag Bild "
     "(oben;links;Höhe;Breite;Rahmen;Aussehen;Mauszeiger)." + kStartFails,
     {kSkin, "Form", "Bild", none, {}}},
    {"the achievement box's picture missing", placeWith("ende"),
     {{"skins/test.fim", skinLines() + "[Achievement]\r\nPicturebox=10;10;box.jpg;100;40\r\n"}}, false,
     "Fehler in der Skin-Datei \\skins\\test.fim, Abschnitt Achievement, Eintrag Picturebox, Feld 3: Die Datei "
     "\\data\\achievements\\box.jpg wurde nicht gefunden." + kStartFails,
     {kSkin, "Achievement", "Picturebox", 3, {}}},
    {"an object whose picture is missing", {"[01]", "Image1=" + image("weg.png"), "Aktion1=ende"}, {}, false,
     "Fehler beim Laden von Bild 01 aus \\data\\skript.txt, Eintrag Image1, Feld 9: Die Datei "
     "\\data\\aktionen\\weg.png wurde nicht gefunden.",
     {kScript, "01", "Image1", 9, {}}},
    {"two objects left out: the first places the box",
     {"[01]", "Image1=" + image(), "Aktion1=ende", "Image2=0;0;Ja;1;1;1;1;False;aktionen\\a.png;True;0",
      "Image3=" + image("fort.png")},
     {}, false,
     "Fehler beim Laden von Bild 01 aus \\data\\skript.txt: 2 Objekte wurden weggelassen.\n"
     "Eintrag Image2, Feld 3: Ungültiger Wert für Enabled: 'Ja'\n"
     "Eintrag Image3, Feld 9: Die Datei \\data\\aktionen\\fort.png wurde nicht gefunden.",
     {kScript, "01", "Image2", 3, {}}},
    {"a command whose fault has a place of its own", placeWith("skinzwei"),
     {{"skins/zwei.fim", skinLines().replace(";0;16777215;True;", ";0;weiß;True;")}}, true,
     "Fehler in Befehl 'skinzwei':\r\nFehler in der Skin-Datei \\skins\\zwei.fim, Eintrag Label1, Feld 10: Ungültiger "
     "Wert für ForeColor: 'weiß'\r\n(Datei \\data\\skript.txt, Abschnitt [01], Eintrag Aktion1)",
     {"\\skins\\zwei.fim", "Objekte", "Label1", 10, {}}},
    {"a command that fails where it stands", placeWith("cflg%1%99999"), {}, true,
     "Fehler in Befehl 'cflg%1%99999':\r\nDer Zähler 1 kann nicht über 32767 steigen.\r\n"
     "(Datei \\data\\skript.txt, Abschnitt [01], Eintrag Aktion1)",
     {kScript, "01", "Aktion1", none, "cflg%1%99999"}},
    {"a command of a special script", placeWith("extrZähle", {"[Sonderaktionen]", "Zähle=Mult2;mesgA;cflg%1%99999"}), {},
     true,
     "Fehler in Befehl 'cflg%1%99999':\r\nDer Zähler 1 kann nicht über 32767 steigen.\r\n"
     "(Datei \\data\\skript.txt, Abschnitt [Sonderaktionen], Eintrag Zähle)",
     {kScript, "Sonderaktionen", "Zähle", none, "cflg%1%99999"}},
};

class Locations : public ::testing::TestWithParam<LocationCase> {};
// gtest finds this by the type of its argument and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

TEST_P(Locations, TheMessageIsWordedAsEverAndThePlaceIsData)
{
    const LocationCase& c = GetParam();
    // The order matters: the folder is written first, then the faults over it, and only then is
    // the game started that reads them.
    CheckGame game(c.script);
    for (const File& f : c.files)
        game.write(f.name, f.text);
    TestGame test(game.folder.path());
    // The result is kept and not asserted, because a broken skin is meant to stop the start.
    const bool started = startGame(test.game, &editorEvents());
    if (c.click && started)
        test.platform.mouseDown(*test.game.frmMain.skinimage(1), MouseButton::Left, 1, 1);

    const auto& boxes = test.platform.boxes();
    // Boxes without a place are passed over, so a greeting or another message before the fault
    // does no harm. The first one with a place is the one compared.
    const auto box = std::find_if(boxes.begin(), boxes.end(), [](const auto& b) { return b.place.has_value(); });
    // Must be an ASSERT: the lines below dereference the iterator. On failure the texts of all
    // boxes are listed.
    ASSERT_NE(box, boxes.end()) << test.platform.boxTexts().join(" | ").toStdString();
    EXPECT_EQ(box->text.toStdString(), c.box.toStdString());
    EXPECT_EQ(box->place->file, c.place.file);
    EXPECT_EQ(box->place->section, c.place.section);
    EXPECT_EQ(box->place->entry, c.place.entry);
    EXPECT_EQ(box->place->field, c.place.field);
    EXPECT_EQ(box->place->command, c.place.command);
}

// The prefix makes this suite Check/Locations, so the plain TEST below can use the name Locations
// without the two fixture classes clashing in gtest.
INSTANTIATE_TEST_SUITE_P(Check, Locations, ::testing::ValuesIn(kCases), CaseName());

TEST(Locations, TheCheckerTakesThePlaceNotTheWords)
{
    // What the caller knows of the spot. It must show through only where the error has no place
    // itself.
    const Location fallback = inScript("01", "Aktion1");
    const FaultPlace place{kSkin, "Objekte", "Button2", 4, {}};

    // The cause is handed over apart from the message, and it alone is expected back, not the
    // whole sentence.
    const RuntimeError reworded(QStringLiteral("Ganz anders gesagt: der Knopf ist kaputt."), place, "kaputt");
    const Location at = locationOf(reworded, fallback);
    EXPECT_EQ(at.file, kSkin);
    EXPECT_EQ(at.section, "Objekte");
    EXPECT_EQ(at.entry, "Button2");
    EXPECT_EQ(at.field, 4);
    EXPECT_EQ(at.cause, "kaputt");

    // Reads like a place, carries none: it stands where the caller says, with all it says as the cause.
    const RuntimeError lookalike(QStringLiteral("Fehler in der Skin-Datei \\skins\\x.fim, Eintrag Button2, Feld 4:\r\nweg"));
    const Location there = locationOf(lookalike, fallback);
    EXPECT_EQ(there.file, kScript);
    EXPECT_EQ(there.section, "01");
    EXPECT_EQ(there.entry, "Aktion1");
    EXPECT_EQ(there.field, none);
    // The line break of the message has become a single space: "Feld 4:", break, "weg" is expected
    // as "Feld 4: weg", so that the cause fits on one line.
    EXPECT_EQ(there.cause, "Fehler in der Skin-Datei \\skins\\x.fim, Eintrag Button2, Feld 4: weg");
}

} // namespace
