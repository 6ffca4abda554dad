// The static checks: each planted fault of a tiny game folder gives its finding, with the file, section,
// entry and field an author has to fix; a game without faults gives none.
#include "check/scripts.h"
#include "language/commands.h"
#include "support/checkgame.h"
#include "script/interpreter.h"

#include <algorithm>

namespace {

using namespace checktest;

// A place 01 whose one object, named, ends the game: the base every case changes.
const QStringList kBase{"[01]", "Image1=" + image(), "Name1=Ausgang", "Aktion1=ende"};

// The base with place 01's Aktion1 replaced.
QStringList withAction(const QString& action, const QStringList& more = {})
{
    // Unlike kBase this object has no Name1, so these games also draw the warning about an unnamed
    // object. The cases bear that, since they look for one finding among however many there are.
    return QStringList{"[01]", "Image1=" + image(), "Aktion1=" + action} + more;
}

// A change to the folder after CheckGame has written it. As empty text stands for removal, a case
// cannot plant an empty file this way.
struct File {
    const char* name;
    QString text; // empty: the file is removed
};

// A fault and the finding it must give. Severity, file, section, entry and field have to be equal;
// the message only has to contain the last member, so its other words may change without touching
// the table.
struct StaticCase {
    const char* name;
    QStringList script;
    std::vector<File> files;
    Severity severity;
    QString file;
    QString section;
    QString entry;
    std::optional<int> field;
    // Best the part that shows the cause, such as the bad value or the missing path. A word that
    // other findings at the same spot share would let the wrong one pass.
    QString says; // a part of the message
};

// Findings name files from the game folder on, with backslashes, whatever the system the tests run
// on.
const QString kScript = QStringLiteral("\\data\\skript.txt");
const QString kSkin = QStringLiteral("\\skins\\test.fim");
// Short names that keep each case of the table readable; the tests below use them too.
const auto E = Severity::Error;
const auto W = Severity::Warning;
// For findings about a whole entry, or about a place or file with no entry at all.
const std::optional<int> none;

// Fields count from 1 between semicolons, and the header of a sequence counts too: in
// Mult2;bflg%x%True;ende the bad flag number is in field 2, and in Mult3;mesgA;;ende the empty
// command is field 3. A wrong count is reported at field 1, the header itself. A command that
// stands alone has no field. The same counting holds for Unload, where 801%1;abc fails at rule 2,
// and for an achievement's line, where held.png;Held;Text;eins fails at 4.
const StaticCase kCases[] = {
    // start-up and skins
    {"config.ini missing", kBase, {{"config.ini", {}}}, E, "\\config.ini", "", "", none, "fehlt"},
    {"config.ini names no skin", kBase, {{"config.ini", "[Skin]\r\n"}}, E, "\\config.ini", "Skin", "Skin", none, "Name der Skin"},
    {"config.ini names a skin without file", kBase, {{"config.ini", "[Skin]\r\nSkin=weg\r\n"}}, E, "\\config.ini", "Skin", "Skin",
     none, "\\skins\\weg.fim"},
    {"a skin button whose top is no number", kBase,
     {{"skins/test.fim", skinLines().replace("Button1=Beenden;250;", "Button1=Beenden;oben;")}}, E, kSkin, "Objekte", "Button1", 2,
     "oben"},
    {"a skin without Bild entry", kBase, {{"skins/test.fim", skinLines().replace("Bild=20;0;200;400;1;0;0\r\n", "")}}, E, kSkin,
     "Form", "Bild", none, "Bild"},
    {"a second skin with a broken label colour", kBase,
     {{"skins/zwei.fim", skinLines().replace(";0;16777215;True;", ";0;weiß;True;")}}, E, "\\skins\\zwei.fim", "Objekte", "Label1", 10,
     "weiß"},
    {"an object without a name", {"[01]", "Image1=" + image("b.png"), "Aktion1=ende"}, {}, W, kScript, "01", "Image1",
     none, "hört es „b“ genannt"},
    {"an object whose name is blank", {"[01]", "Image1=" + image(), "Name1=  ", "Aktion1=ende"}, {}, W, kScript, "01",
     "Image1", none, "keinen Namen (Name1)"},
    {"a skin with six slots", kBase,
     {{"skins/zwei.fim", skinLines().section("PictureBox7", 0, 0)}}, W, "\\skins\\zwei.fim", "Objekte", "", none,
     "6 statt 12 Inventarplätze"},
    {"the achievement box's picture missing", kBase,
     {{"skins/test.fim", skinLines() + "[Achievement]\r\nPicturebox=10;10;box.jpg;100;40\r\n"}}, E, kSkin, "Achievement",
     "Picturebox", 3, "box.jpg"},

    // places and their objects
    {"no place 01", {"[02]", "Image1=" + image(), "Aktion1=ende"}, {{"data/bilder/01.jpg", {}}}, E, kScript, "01", "", none, "ersten Ort"},
    {"a place section without picture", kBase + QStringList{"[03]", "Image1=" + image(), "Aktion1=lade01"}, {}, W, kScript, "03", "",
     none, "\\data\\bilder\\03.jpg"},
    {"an object whose enabled field is no truth value", {"[01]", "Image1=0;0;Ja;10;10;1;1;False;aktionen\\a.png;True;0", "Aktion1=ende"},
     {}, E, kScript, "01", "Image1", 3, "Ja"},
    {"an object whose top is no number", {"[01]", "Image1=0;0;True;oben;10;1;1;False;aktionen\\a.png;True;0", "Aktion1=ende"}, {}, E,
     kScript, "01", "Image1", 4, "oben"},
    {"an object whose picture is missing", {"[01]", "Image1=" + image("weg.png"), "Aktion1=ende"}, {}, E, kScript, "01", "Image1", 9,
     "\\data\\aktionen\\weg.png"},
    {"an object whose pointer is missing", {"[01]", "Image1=0;0;True;10;10;1;1;False;aktionen\\a.png;True;zeiger.cur", "Aktion1=ende"},
     {}, E, kScript, "01", "Image1", 11, "zeiger.cur"},
    {"the second broken object is found too",
     {"[01]", "Image1=" + image("weg.png"), "Aktion1=ende", "Image2=" + image("fort.png"), "Aktion2=ende"}, {}, E, kScript, "01",
     "Image2", 9, "fort.png"},
    {"an object behind a gap", kBase + QStringList{"Image3=" + image(), "Aktion3=ende"}, {}, W, kScript, "01", "Image3", none, "Lücke"},
    {"an object without Aktion", kBase + QStringList{"Image2=" + image("b.png")}, {}, E, kScript, "01", "Image2", none,
     "Kein Skript vorhanden"},
    {"an Aktion without object", kBase + QStringList{"Aktion7=ende"}, {}, W, kScript, "01", "Aktion7", none, "Image7"},
    {"an entry the game does not read", kBase + QStringList{"Onlaod=mesgHallo"}, {}, W, kScript, "01", "Onlaod", none, "liest"},
    {"an Unload rule for an object the place lacks", kBase + QStringList{"Unload=801%9"}, {}, E, kScript, "01", "Unload", 1,
     "Objekt 9"},
    {"an Unload rule with a flag outside 800 to 900", kBase + QStringList{"Unload=700%1"}, {}, E, kScript, "01", "Unload", 1, "700"},
    {"an Unload rule that is no two numbers", kBase + QStringList{"Unload=801%1;abc"}, {}, E, kScript, "01", "Unload", 2, "abc"},
    {"an Unload rule whose flag nothing sets", kBase + QStringList{"Unload=801%1"}, {}, W, kScript, "01", "Unload", 1,
     "Objekt-Merker 801"},
    {"music that is missing", kBase + QStringList{"Hintergrundmusik=weg.mp3"}, {}, E, kScript, "01", "Hintergrundmusik", none,
     "weg.mp3"},

    // scripts and their commands
    {"an unknown command in an Onload", kBase + QStringList{"Onload=xyzw"}, {}, E, kScript, "01", "Onload", none, "Unbekannter Befehl"},
    {"a sequence counting more commands than it has", withAction("Mult3;mesgA;ende"), {}, E, kScript, "01", "Aktion1", 1, "„Mult3“"},
    {"a sequence counting fewer commands than it has", withAction("Mult1;mesgA;ende"), {}, W, kScript, "01", "Aktion1", 1,
     "übrigen laufen nie"},
    {"an empty command in a sequence", withAction("Mult3;mesgA;;ende"), {}, E, kScript, "01", "Aktion1", 3, "leer"},
    {"a sequence written with a small m", withAction("mult2;mesgA;ende"), {}, W, kScript, "01", "Aktion1", 1, "erster Befehl"},
    {"a sequence header without count", withAction("Multi;mesgA;ende"), {}, E, kScript, "01", "Aktion1", 1, "„Multi“"},
    {"a flag number that is no number", withAction("Mult2;bflg%x%True;ende"), {}, E, kScript, "01", "Aktion1", 2, "„x“"},
    {"a flag number beyond 1000", withAction("Mult2;bflg%1001%True;ende"), {}, E, kScript, "01", "Aktion1", 2, "1001"},
    {"a flag set with true in small letters", withAction("Mult2;bflg%3%true;ende"), {}, W, kScript, "01", "Aktion1", 2,
     "Nur „True“"},
    {"a counter number 0", withAction("Mult2;cflg%0%+;ende"), {}, E, kScript, "01", "Aktion1", 2, "Zählernummer 0"},
    {"a special script that is missing", withAction("extrNirgends"), {}, E, kScript, "01", "Aktion1", none, "„Nirgends“"},
    {"a place without picture loaded", withAction("lade05"), {}, E, kScript, "01", "Aktion1", none, "Bild 05 nicht gefunden"},
    {"an item without picture given", withAction("Mult2;inv+Seil;ende"), {}, E, kScript, "01", "Aktion1", 2,
     "\\data\\objekte\\Seil.jpg"},
    {"an item command for an object the place lacks", kBase + QStringList{"Itemsuche=item9%Seil%3%True%nix"}, {}, E, kScript, "01",
     "Itemsuche", none, "kein Objekt 9"},
    {"an item command for an item without picture", kBase + QStringList{"Itemsuche=item1%Seil%3%True%nix"}, {}, E, kScript, "01",
     "Itemsuche", none, "Seil.jpg"},
    {"an item command outside Itemsuche", withAction("Mult2;item1%Seil%3%True%nix;ende"), {}, W, kScript, "01", "Aktion1", 2,
     "nur in der Itemsuche"},
    {"an item's follow-up with an unknown command", kBase + QStringList{"Itemsuche=item1%Seil%3%True%xyzw"}, {{"data/objekte/Seil.jpg", "x"}},
     E, kScript, "01", "Itemsuche", none, "„xyzw“"},
    {"an achievement that is missing", withAction("Mult2;achiHeld;ende"), {}, E, kScript, "01", "Aktion1", 2, "„Held“"},
    {"a sound that is missing", withAction("Mult2;playknall;ende"), {}, E, kScript, "01", "Aktion1", 2, "\\data\\sound\\knall.wav"},
    {"a video that is missing", withAction("Mult2;plvi#film#False#kein;ende"), {}, E, kScript, "01", "Aktion1", 2,
     "\\data\\video\\film.avi"},
    {"a video whose music field is no truth value", withAction("Mult2;plvi#film#Ja#kein;ende"), {{"data/video/film.avi", "x"}}, E,
     kScript, "01", "Aktion1", 2, "„Ja“"},
    {"an after-video script with an unknown command", withAction("Mult2;plvi#film#False#xyzw;ende"), {{"data/video/film.avi", "x"}}, E,
     kScript, "01", "Aktion1", 2, "„xyzw“"},
    {"a skin that is missing", withAction("Mult2;skinweg;ende"), {}, E, kScript, "01", "Aktion1", 2, "\\skins\\weg.fim"},
    {"a condition of an unknown kind", withAction("wenn|merker+|3|mesgA|ende"), {}, E, kScript, "01", "Aktion1", none, "„merker+“"},
    {"a flag condition without sign", withAction("wenn|bflag|3|mesgA|ende"), {}, E, kScript, "01", "Aktion1", none, "„+-“"},
    {"a counter condition with an unknown operator", withAction("wenn|cflag#3|3|mesgA|ende"), {}, E, kScript, "01", "Aktion1", none,
     "„<=>“"},
    {"nix as the yes branch", withAction("wenn|bflag-|3|nix|ende"), {}, E, kScript, "01", "Aktion1", none, "„nix“"},
    {"an empty no branch", withAction("wenn|bflag-|3|ende|"), {}, E, kScript, "01", "Aktion1", none, "Nein-Zweig"},
    {"a wait that is no number", withAction("Mult2;waitlange;ende"), {}, E, kScript, "01", "Aktion1", 2, "„lange“"},
    {"an interval with a negative time", withAction("Mult2;intr%1%mesgA%-2%mesgB;ende"), {}, E, kScript, "01", "Aktion1", 2,
     "Sekundenzahlen"},
    {"an interval step with an unknown command", withAction("Mult2;intr%1%xyzw;ende"), {}, E, kScript, "01", "Aktion1", 2, "„xyzw“"},
    {"a text colour that is no hex number", withAction("Mult2;txcoRot;ende"), {}, E, kScript, "01", "Aktion1", 2, "„Rot“"},
    {"an unlo without Unload rule", withAction("Mult2;unlo%1%801;ende"), {}, W, kScript, "01", "Aktion1", 2, "801%1"},
    {"a script longer than the game reads", withAction("Mult2;mesg" + QString(260, u'x') + ";ende"), {}, E, kScript, "01", "Aktion1",
     none, "254"},
    {"a broken start script", kBase + QStringList{"[Start]", "Start=xyzw"}, {}, E, kScript, "Start", "Start", none,
     "Unbekannter Befehl"},
    {"a broken special script", withAction("extrTür", {"[Sonderaktionen]", "Tür=lade07"}), {}, E, kScript, "Sonderaktionen", "Tür",
     none, "Bild 07"},
    {"a broken item script", kBase + QStringList{"[Items]", "Stein=xyzw"}, {}, E, kScript, "Items", "Stein", none, "„xyzw“"},

    // what only the whole game shows
    {"a flag tested but never set", withAction("wenn|bflag+|3|ende|mesgNein"), {}, W, kScript, "01", "Aktion1", none, "Merker 3"},
    {"a counter tested but never changed", withAction("wenn|cflag>2|4|ende|mesgNein"), {}, W, kScript, "01", "Aktion1", none,
     "Zähler 4"},
    {"a special script nothing calls", kBase + QStringList{"[Sonderaktionen]", "Vergessen=mesgA"}, {}, W, kScript, "Sonderaktionen",
     "Vergessen", none, "Kein „extr“"},
    {"a place no lade reaches", kBase + QStringList{"[02]", "Image1=" + image(), "Aktion1=lade01"}, {}, W, kScript, "02", "", none,
     "Kein „lade“"},
    {"an item given without quote", withAction("Mult2;inv+Seil;ende"), {{"data/objekte/Seil.jpg", "x"}}, W,
     "\\data\\objekte\\quotes.ini", "Sätze", "Seil", none, "keinen Satz"},
    {"a quote of an item nobody gives", kBase, {{"data/objekte/quotes.ini", "[Sätze]\r\nSeil=Gut.|Schlecht.\r\n"}}, W,
     "\\data\\objekte\\quotes.ini", "Sätze", "Seil", none, "Kein „inv+“"},
    {"an achievement whose icon is missing", withAction("Mult2;achiHeld;ende"),
     {{"data/achievements/verweise.dat", "[Achievements]\r\nHeld=held.png;Held;Text;1\r\n"}}, E,
     "\\data\\achievements\\verweise.dat", "Achievements", "Held", 1, "held.png"},
    {"an achievement whose flag is no number", withAction("Mult2;achiHeld;ende"),
     {{"data/achievements/verweise.dat", "[Achievements]\r\nHeld=held.png;Held;Text;eins\r\n"}}, E,
     "\\data\\achievements\\verweise.dat", "Achievements", "Held", 4, "„eins“"},
    {"a save slot whose place has gone", kBase, {{"data/Spielstände/Save1.ini", "[Bild]\r\nAktuell=09\r\nSkin=test\r\n"}}, E,
     "\\data\\Spielstände\\Save1.ini", "Bild", "Aktuell", none, "„09“"},
    {"a save slot whose skin has gone", kBase, {{"data/Spielstände/Save2.ini", "[Bild]\r\nAktuell=01\r\nSkin=alt\r\n"}}, E,
     "\\data\\Spielstände\\Save2.ini", "Bild", "Skin", none, "„alt“"},
};

// Carries no state: each case builds a game folder of its own, so the cases can run alone or in
// any order.
class StaticChecks : public ::testing::TestWithParam<StaticCase> {};
void PrintTo(const StaticCase& c, std::ostream* out) { *out << c.name; }

TEST_P(StaticChecks, FindTheFaultWhereItStands)
{
    const StaticCase& c = GetParam();
    // Writes a whole game around the script, so that what a case leaves unsaid is in order and the
    // planted fault stands out.
    CheckGame game(c.script);
    for (const File& f : c.files) {
        // Removal is how the cases of a missing config.ini and a missing first picture are made.
        if (f.text.isEmpty())
            game.remove(f.name);
        else
            game.write(f.name, f.text);
    }
    const CheckReport report = game.check();

    // One matching finding is enough. Others may stand beside it, because a single fault often has
    // more than one effect: a script that no longer ends the game or names an unknown thing can
    // draw further findings.
    const auto found = std::find_if(report.findings.begin(), report.findings.end(), [&](const Finding& f) {
        return f.severity == c.severity && f.file == c.file && f.section == c.section && f.entry == c.entry &&
               f.field == c.field && f.message.contains(c.says);
    });
    // When nothing matches, all findings are printed, which shows whether the fault was missed or
    // reported at another spot or in other words.
    EXPECT_NE(found, report.findings.end()) << "findings:\n" << describe(report.findings);
    // An error must also turn the exit status to 1. For warnings the status is left open here, as
    // the table does not say whether such a game has errors besides.
    if (c.severity == E) {
        EXPECT_EQ(report.exitStatus(), 1);
    }
}

// CaseName() makes the test names from the cases, and gtest demands that they differ within a
// suite, so a new case needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Check, StaticChecks, ::testing::ValuesIn(kCases), CaseName());

// The counterpart of the table: kBase must not draw even a warning. If a new check objects to it,
// either the check is too strict or the base needs the entry it asks for, or else every case built
// on it carries that finding as well.
TEST(StaticChecks, AGameWithoutFaultsHasNoFinding)
{
    CheckGame game(kBase);
    const CheckReport report = game.check();
    EXPECT_TRUE(report.findings.isEmpty()) << describe(report.findings);
    // The statuses seen in these tests are 0 for a game without findings, 1 with an error and 2
    // where there is no game to check.
    EXPECT_EQ(report.exitStatus(), 0);
}

// Two ways to have no game: a folder that is there but holds none, and a path that does not exist.
// Both must give 2, so that a caller can tell them from a game with errors, which gives 1.
TEST(StaticChecks, AFolderThatHoldsNoGameCannotBeChecked)
{
    // GameFolder and not CheckGame, which would write a game into it.
    GameFolder empty;
    EXPECT_EQ(checkGame(gameCommands(), empty.path()).exitStatus(), 2);
    EXPECT_EQ(checkGame(gameCommands(), empty.path() + "/fehlt").exitStatus(), 2);
}

// The script puts [02] before [01] on purpose. Sorted by name, place 01 would come first; the test
// expects 02 first, as an author meets them when reading the file from top to bottom.
TEST(StaticChecks, ListFindingsByFileThenByTheOrderOfTheScriptFile)
{
    // Aktion1 of place 02 is a lone unknown command, so its finding has no field. In place 01 the
    // unknown abcd follows Mult2 and lade02 and is field 3. The lade02 is sound and must not
    // appear among the errors.
    CheckGame game({"[02]", "Image1=" + image(), "Aktion1=xyzw", "[01]", "Image1=" + image(), "Aktion1=Mult2;lade02;abcd"},
                   {"01", "02"});
    // Adds an error in a second file: the skin named here has no .fim file. It has to be listed
    // before both errors of the script.
    game.write("config.ini", "[Skin]\r\nSkin=weg\r\n");
    const CheckReport report = game.check();
    QStringList where;
    for (const Finding& f : report.findings) {
        // Warnings are left out, such as those for the two unnamed objects, so that the list holds
        // just the three planted errors.
        if (f.severity == Severity::Error)
            where << f.file + " " + f.section + " " + f.entry + " " + QString::number(f.field.value_or(0));
    }
    // The final number is the field, with 0 written where a finding has none. Fields start at 1,
    // so the two cannot be confused.
    EXPECT_EQ(where, QStringList({"\\config.ini Skin Skin 0", "\\data\\skript.txt 02 Aktion1 0",
                                  "\\data\\skript.txt 01 Aktion1 3"}))
        << describe(report.findings);
}

// Pictures much larger than what they are drawn for (more than twice as wide or as high): a place picture
// beside the skin's place area (400 x 200 in the tests' skin), an object's picture beside the whole design
// (400 x 300). A warning, naming the file and its size; one the game would leave out says so.
struct LargePictureCase {
    // Each case swaps one picture of the base game for one of the given size and says whether that
    // draws the warning.
    const char* name;
    const char* file;
    int width, height;
    // If false, the members after it are not looked at.
    bool warned;
    // Empty for the picture of a place, which no entry names. An object's picture is named by
    // field 9 of its Image entry, and the warning stands there.
    QString entry;
    std::optional<int> field;
    QString says;
};

// Twice the size is still allowed: 800 × 400 is exactly twice the area of 400 × 200, and 800 × 600
// exactly twice the design of 400 × 300. One side beyond that is enough: at 900 × 300 the width
// passes 800 while the height does not even exceed the design. The last case must hold the words
// about the size as well as the sentence it lists, since the test finds its warning by those
// words.
const LargePictureCase kLargePictures[] = {
    {"a place picture far wider than the area", "data/bilder/01.jpg", 1000, 500, true, "", none,
     "Das Bild \\data\\bilder\\01.jpg ist mit 1000 × 500 Pixeln viel größer als die Bildfläche der Skin (400 × 200)"},
    {"a place picture twice the area", "data/bilder/01.jpg", 800, 400, false, "", none, ""},
    {"an object's picture far wider than the design", "data/aktionen/a.png", 900, 300, true, "Image1", 9,
     "Das Bild \\data\\aktionen\\a.png ist mit 900 × 300 Pixeln viel größer als das Design der Skin (400 × 300)"},
    {"an object's picture twice the design", "data/aktionen/a.png", 800, 600, false, "", none, ""},
    {"an object's picture the game leaves out", "data/aktionen/a.png", 5000, 5000, true, "Image1", 9,
     "Auf einem Bildschirm so groß wie das Design lässt das Spiel es weg."},
};

class LargePictures : public ::testing::TestWithParam<LargePictureCase> {};
void PrintTo(const LargePictureCase& c, std::ostream* out) { *out << c.name; }

TEST_P(LargePictures, AreWarnedOfWithFileAndSize)
{
    const LargePictureCase& c = GetParam();
    CheckGame game(kBase);
    // One bit a pixel keeps the largest case small in memory: 5000 × 5000 takes about 3 MB, where
    // 32 bits a pixel would take 100 MB.
    QImage picture(c.width, c.height, QImage::Format_Mono);
    // A new QImage holds uninitialised pixels; filling it gives the file the same contents on each
    // run.
    picture.fill(1);
    // Has to come after CheckGame, whose own picture of that name it replaces, and before the
    // check.
    game.folder.writeImage(c.file, picture);
    const CheckReport report = game.check();
    // Used for the search and for the count below. If the message is reworded, change it here too:
    // the cases without a warning would otherwise pass without testing anything.
    const auto large = [](const Finding& f) { return f.message.contains("viel größer"); };
    const auto found = std::find_if(report.findings.begin(), report.findings.end(), large);
    if (!c.warned) {
        EXPECT_EQ(found, report.findings.end()) << describe(report.findings);
        return;
    }
    ASSERT_NE(found, report.findings.end()) << describe(report.findings);
    // Stays a warning even for the picture that the game would leave out.
    EXPECT_EQ(found->severity, W);
    // The finding stands in the script, at the place that uses the picture; the picture's own path
    // is only in the message.
    EXPECT_EQ(found->file, kScript);
    EXPECT_EQ(found->section, "01");
    EXPECT_EQ(found->entry, c.entry);
    EXPECT_EQ(found->field, c.field);
    EXPECT_TRUE(found->message.contains(c.says)) << found->message.toStdString();
    // The search stops at the first match, so only the count shows that the one large picture is
    // not reported twice, and that the other picture of the game, left at its usual size, is not
    // reported at all.
    EXPECT_EQ(std::count_if(report.findings.begin(), report.findings.end(), large), 1);
}

INSTANTIATE_TEST_SUITE_P(Check, LargePictures, ::testing::ValuesIn(kLargePictures), CaseName());

} // namespace
