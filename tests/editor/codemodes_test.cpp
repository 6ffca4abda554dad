// The code panel's modes beyond the first eight: the place's Itemsuche, the start script, an item's script
// and its sentences in \data\objekte\quotes.ini, each opened from its menu (the slot menu of a filled
// inventory slot for the item's two), read, stored and refused; and what the panel does around every store:
// the question before code typed into the box is given up, the checker's findings in the store question, the
// refusal of a character the file's encoding cannot hold, and where the keyboard focus rests afterwards.
#include "editor/editorgame.h"

#include "items/inventory.h"

using namespace editorgame;

namespace {

using Mode = CodePanelMode;

// The bare store question. Comparing a box with it for equality also proves that nothing was
// appended, neither checker findings nor a note on length; tests that expect an addition compare
// only the start.
const QString kQuestion = QStringLiteral("Sind sie sich, das sie diesen Code eintragen möchten?");

// Place 01 holds exactly two objects, so an Itemsuche script may name item2 while item7 is a
// finding. Seil has an entry under [Items] and Stein has none, which gives one filled and one
// empty Itemskript to open. Changing an entry here also changes the expected texts in kModes,
// kSites and kDiscards.
const QStringList kScript = {
    "[Start]",
    "Start=Mult2;bflg%1%True;cflg%2%5",
    "[01]",
    "Onload=cflg%9%+",
    "Image1=" + image(10, 10, "a.png"),
    "Image2=" + image(10, 100, "b.png"),
    "Aktion1=mesgEins",
    "Itemsuche=item2%Seil%40%False%mesgGebunden",
    "[02]",
    "Image1=" + image(10, 10, "c.png"),
    "[Items]",
    "Seil=mesgEin langes Seil.",
    "[Sonderaktionen]",
    "Tür=mesgKnarr",
};

// The section name holds an umlaut, so finding the entry depends on the encoding as well. The text
// ends in a line break because one test appends a further entry straight after it.
const QString kQuotes = QStringLiteral("[Sätze]\r\nLeer=Da ist nichts.\r\nSeil=Fest verknotet.|Das reicht nicht.\r\n");

struct ModeWorld : EditorWorld {
    explicit ModeWorld(const QStringList& script = kScript) : EditorWorld(script)
    {
        folder.write("data/objekte/quotes.ini", kQuotes);
        // The order fixes the slots the openers rely on: Stein lands in slot 1 and Seil in slot 2,
        // while slot 3 stays empty.
        changeInventory(g(), true, "Stein");
        changeInventory(g(), true, "Seil");
        // The tests count the boxes from zero, so whatever the setup showed has to go first.
        platform().clearBoxes();
    }
    // "place:<entry>" on the place's menu, "slot<k>:<entry>" on the slot menu of inventory slot k.
    void open(const QString& opener)
    {
        const QString entry = opener.section(':', 1);
        if (opener.startsWith("slot")) {
            // The choice is queued before the press because the menu is answered while mouseDown
            // runs; queued afterwards it would come too late. In "slot2:mnuitemskript" the part
            // before the colon loses its four letters "slot" and leaves 2 as the slot number. A
            // failed ASSERT here leaves this helper but not the test that called it.
            platform().chooseNextPopupEntry(entry);
            ASSERT_TRUE(platform().mouseDown(*w().skinpicturebox(opener.section(':', 0, 0).mid(4).toInt()),
                                             MouseButton::Right, 10, 10));
        } else {
            // The word "place" is not compared: an opener that does not begin with "slot" goes to
            // the place's menu.
            choose(entry);
        }
    }
    QByteArray quotesBytes() const { return folder.readBytes("data/objekte/quotes.ini"); }
};

// ---- the slot menu

TEST(SlotMenu, ARightClickOnAFilledSlotOpensItsMenuOnAnEmptyOneAndInPlayNothing)
{
    ModeWorld t;
    ASSERT_TRUE(t.platform().mouseDown(*t.w().skinpicturebox(2), MouseButton::Right, 10, 10));
    ASSERT_EQ(t.platform().popups().size(), 1u);
    EXPECT_EQ(t.platform().popups()[0].menu, "mnuItemmenü");
    // The list of popups grows over the whole test, so a count that stays at 1 after these two
    // presses shows that neither opened a menu.
    ASSERT_TRUE(t.platform().mouseDown(*t.w().skinpicturebox(3), MouseButton::Right, 10, 10));
    ASSERT_TRUE(t.platform().mouseDown(*t.w().skinpicturebox(1), MouseButton::Left, 10, 10));
    EXPECT_EQ(t.platform().popups().size(), 1u) << "an empty slot and the left button open nothing";
    t.click(t.w().Devbutton);
    // Slot 2 again, the one that did open a menu above, so that the switched mode is the sole
    // difference.
    ASSERT_TRUE(t.platform().mouseDown(*t.w().skinpicturebox(2), MouseButton::Right, 10, 10));
    EXPECT_EQ(t.platform().popups().size(), 1u) << "with developer mode off the slot has no menu";
    const std::vector<MenuEntry>& entries = t.g().xtra.mnuItemmenü.entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].caption, "Itemskript bearbeiten");
    EXPECT_EQ(entries[1].caption, "Itemsätze bearbeiten");
}

TEST(Menus, TheDesignedEntriesComeFirstAndTheEditorsFollowAfterALineInTheirOrder)
{
    ModeWorld t;
    // A separator becomes a dash in the list, so the comparison covers its position as well as the
    // order of the captions.
    auto captions = [](const PopupMenu& menu) {
        QStringList list;
        for (const MenuEntry& e : menu.entries)
            list << (e.separator ? QStringLiteral("—") : e.caption);
        return list;
    };
    EXPECT_EQ(captions(t.g().xtra.mnuCodemenü),
              (QStringList{"Image hinzufügen", "Sonderaktionen bearbeiten", "Hintergrundmusik bearbeiten",
                           "Unload bearbeiten", "Onload bearbeiten", "—", "Ort wechseln…", "Neuen Ort anlegen…",
                           "Objekt hier einfügen…", "Itemsuche bearbeiten", "Startskript bearbeiten",
                           "Ortsnamen bearbeiten"}));
    EXPECT_EQ(captions(t.g().xtra.mnuAktionsmenü),
              (QStringList{"Aktion ausführen", "Bildposition bearbeiten", "Verschieben-Menü einblenden",
                           "Aktionscode bearbeiten", "Imagecode bearbeiten", "Image löschen", "—", "Bild ändern…",
                           "Namen bearbeiten"}));
}

// ---- opening, storing, refusing

struct ModeCase {
    const char* name;
    const char* opener;
    Mode mode;
    const char* title;
    const char* subtitle;
    QString code;       // what the box shows
    QString stored;     // what is typed and stored
    // Picks the file that must change; the test then demands that the other one keeps its bytes.
    bool quotesFile;    // the entry is one of quotes.ini, not of the script file
    const char* section;
    const char* key;
    const char* description; // the history's name for the store
};

// The expected codes are the entries of kScript and kQuotes, and Stein's is empty because it has
// no script. Each stored text must be free of findings where it runs, since the test wants the
// bare question: item1 names an object that place 01 has, and bflg%3%True keeps to a valid number
// and the capital True.
const ModeCase kModes[] = {
    {"the place's Itemsuche", "place:mnuitemsuche", Mode::Itemsuche, "Bild 01", "Itemsuche",
     "item2%Seil%40%False%mesgGebunden", "item1%Stein%41%True%mesgGeworfen", false, "01", "Itemsuche",
     "Itemsuche von Bild 01 gespeichert"},
    {"the start script", "place:mnustart", Mode::Start, "Startskript", "läuft einmal vor Ort 01",
     "Mult2;bflg%1%True;cflg%2%5", "bflg%3%True", false, "Start", "Start", "Startskript gespeichert"},
    {"an item's script", "slot2:mnuitemskript", Mode::Itemskript, "Item Seil", "Itemskript", "mesgEin langes Seil.",
     "mesgEin sehr langes Seil.", false, "Items", "Seil", "Itemskript von Seil gespeichert"},
    {"an item without script yet", "slot1:mnuitemskript", Mode::Itemskript, "Item Stein", "Itemskript", "",
     "mesgGrau.", false, "Items", "Stein", "Itemskript von Stein gespeichert"},
    {"an item's sentences", "slot2:mnuitemsaetze", Mode::Itemsaetze, "Item Seil", "Itemsätze: Erfolg|Fehlschlag",
     "Fest verknotet.|Das reicht nicht.", "Hält!|Zu kurz.", true, "Sätze", "Seil", "Itemsätze von Seil gespeichert"},
};

// GoogleTest finds this overload through the type's namespace and prints the row's name when a
// test fails, instead of a dump of the struct's bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class NewMode : public ::testing::TestWithParam<ModeCase> {};

// One world goes through the whole life of an entry: opened, cancelled, stored, undone and redone.
// Each step starts from what the step before left, so a failure early on makes the later
// expectations fail too.
TEST_P(NewMode, ShowsTheEntryStoresItAfterTheQuestionAndUndoesItByteForByte)
{
    const ModeCase& c = GetParam();
    ModeWorld t;
    const QByteArray scriptBefore = t.scriptBytes(), quotesBefore = t.quotesBytes();
    t.open(c.opener);
    MainWindow& w = t.w();
    EXPECT_EQ(w.eintragenFunktion, c.mode);
    EXPECT_TRUE(w.Picture5.visible());
    EXPECT_EQ(w.Label5.caption(), QString::fromUtf8(c.title));
    EXPECT_EQ(w.Label6.caption(), QString::fromUtf8(c.subtitle));
    EXPECT_EQ(w.Text1.text(), c.code);
    EXPECT_EQ(w.Command1.caption(), "eintragen");
    // These belong to other modes: the name box and the fetching of special scripts, the three
    // mode buttons, the music files. An opening has to hide them itself, since an earlier mode may
    // have left them visible.
    for (Control* hidden : {&w.Text2, &w.Command8, &w.Command3, &w.Command4, &w.Command5, &w.File1, &w.List1})
        EXPECT_FALSE(hidden->visible()) << hidden->name().toStdString();

    w.Text1.setText(c.stored);
    t.store(MsgResult::Cancel);
    EXPECT_EQ(t.scriptBytes(), scriptBefore);
    EXPECT_EQ(t.quotesBytes(), quotesBefore);
    t.store();
    // Box 0 is the cancelled question and box 1 the accepted one. A third would mean that the
    // store reported something.
    ASSERT_EQ(t.platform().boxes().size(), 2u) << t.platform().boxTexts().join(" | ").toStdString();
    EXPECT_EQ(t.platform().boxes()[1].text, kQuestion) << "the code is fine: no findings";
    const QString file = c.quotesFile ? t.folder.path() + "\\data\\objekte\\quotes.ini" : t.g().scriptFile();
    EXPECT_EQ(readIniUncut(file, c.section, c.key), c.stored);
    // The expression turns the choice round: for an entry of quotes.ini it compares the script
    // file, for the others quotes.ini.
    EXPECT_EQ(c.quotesFile ? t.scriptBytes() : t.quotesBytes(), c.quotesFile ? scriptBefore : quotesBefore)
        << "the other file stays as it was";
    EXPECT_TRUE(w.Picture5.visible());
    EXPECT_EQ(t.status(), "Code eingetragen...");
    EXPECT_TRUE(t.focusIsTarget());

    // One undo must bring back the exact bytes, line ends and encoding included, not merely the
    // old value of the entry. The status then has to name the step by its description.
    t.undo();
    EXPECT_EQ(t.scriptBytes(), scriptBefore);
    EXPECT_EQ(t.quotesBytes(), quotesBefore);
    EXPECT_EQ(t.status(), QStringLiteral("Rückgängig: ") + QString::fromUtf8(c.description));
    t.redo();
    EXPECT_EQ(readIniUncut(file, c.section, c.key), c.stored);
}

// Runs for each row of kModes, including Stein's script, whose box is empty from the start. The
// list of boxes holds the refusal alone, so the question was not asked.
TEST_P(NewMode, RefusesAnEmptyCode)
{
    const ModeCase& c = GetParam();
    ModeWorld t;
    const QByteArray scriptBefore = t.scriptBytes(), quotesBefore = t.quotesBytes();
    t.open(c.opener);
    t.w().Text1.setText("");
    t.click(t.w().Command1);
    EXPECT_EQ(t.platform().boxTexts(), QStringList{"Kein Code eingetragen!"});
    EXPECT_EQ(t.scriptBytes(), scriptBefore);
    EXPECT_EQ(t.quotesBytes(), quotesBefore);
    EXPECT_TRUE(t.w().Picture5.visible());
}

INSTANTIATE_TEST_SUITE_P(CodePanel, NewMode, ::testing::ValuesIn(kModes), CaseName());

// The instantiated suite above is registered as CodePanel/NewMode, so this plain NewMode suite
// stands beside it and does not use the parameterised fixture.
TEST(NewMode, TheSentencesOfAGameWithoutQuotesFileGoIntoANewOne)
{
    ModeWorld t;
    QFile::remove(t.folder.realPath("data/objekte/quotes.ini"));
    t.open("slot2:mnuitemsaetze");
    EXPECT_EQ(t.w().Text1.text(), "");
    t.w().Text1.setText("Ja!|Nein.");
    t.store();
    // The new file is expected in Windows-1252, where ä is the single byte E4, with CR LF line
    // ends and no blank line before the section. The hex escape ends by itself, as the t after it
    // is no hex digit.
    EXPECT_EQ(t.quotesBytes(), QByteArray("[S\xe4tze]\r\nSeil=Ja!|Nein.\r\n"));
    t.undo();
    EXPECT_FALSE(t.folder.exists("data/objekte/quotes.ini")) << "undone, the file is gone again";
}

TEST(NewMode, UndoLeavesSentencesThatAnotherProgramChangedSinceAlone)
{
    ModeWorld t;
    t.open("slot2:mnuitemsaetze");
    t.w().Text1.setText("Ja!|Nein.");
    t.store();
    // Writes the whole file anew: Seil has its old sentences again and Stein is added. Putting the
    // remembered bytes back would lose the Stein line, so undo must compare the file with what the
    // editor last wrote and refuse.
    t.folder.write("data/objekte/quotes.ini", kQuotes + "Stein=Hart.|Weich.\r\n");
    const QByteArray changed = t.quotesBytes();
    t.platform().clearBoxes();
    t.undo();
    EXPECT_EQ(t.quotesBytes(), changed);
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_TRUE(t.platform().boxes()[0].text.startsWith("Die Datei \\data\\objekte\\quotes.ini wurde seit der letzten "
                                                        "Änderung im Editor von einem anderen Programm geändert."))
        << t.platform().boxTexts()[0].toStdString();
}

// ---- the store check

TEST(StoreCheck, ListsTheCheckersFindingsInTheQuestionAndStoringAnywayWrites)
{
    ModeWorld t;
    t.chooseOnImage(1, "mnuAktionscode");
    // Mult3 counts its three commands correctly, so each command brings one finding and the head
    // none: the place is called 02 and not 2, no special script is named Fehlt, and 2000 is no
    // valid flag number.
    t.w().Text1.setText("Mult3;lade2;extrFehlt;bflg%2000%True");
    t.store(MsgResult::Cancel);
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    const QString question = t.platform().boxes()[0].text;
    EXPECT_TRUE(question.startsWith(kQuestion + "\n\nDie Prüfung des Codes meldet:\n")) << question.toStdString();
    const QStringList lines = question.split('\n').mid(3);
    ASSERT_EQ(lines.size(), 3) << question.toStdString();
    EXPECT_TRUE(lines[0].startsWith("Fehler – Feld Ort: Befehl „lade2“")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Fehler – Feld Sonderaktion: Befehl „extrFehlt“")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains("2000")) << lines[2].toStdString();
    EXPECT_EQ(t.entry("01", "Aktion1"), "mesgEins");

    t.store(MsgResult::Ok);
    EXPECT_EQ(t.entry("01", "Aktion1"), "Mult3;lade2;extrFehlt;bflg%2000%True") << "storing anyway stays possible";
}

struct SiteCase {
    const char* name;
    const char* opener;
    QString code;
    // Whether the question must carry the checker's heading; the wording of the finding is left to
    // other tests.
    bool findings;
};

// Each mode is checked as the entry it writes runs: "item" only works in an Itemsuche, an object number is
// one of the place's objects, the sentences and the Unload rules are no scripts.
const SiteCase kSites[] = {
    {"item in the Itemsuche", "place:mnuitemsuche", "item2%Seil%40%False%nix", false},
    {"item for an object the place lacks", "place:mnuitemsuche", "item7%Seil%40%False%nix", true},
    {"item in an item script does nothing", "slot2:mnuitemskript", "item2%Seil%40%False%nix", true},
    {"a special script that exists", "place:mnustart", "extrTür", false},
    {"sentences are no script", "slot2:mnuitemsaetze", "lade99|extrFehlt", false},
    {"Unload rules are no script", "place:mnuunload", "801%2", false},
};

class StoreCheckSite : public ::testing::TestWithParam<SiteCase> {};
void PrintTo(const SiteCase& c, std::ostream* out) { *out << c.name; }

TEST_P(StoreCheckSite, JudgesTheCodeWhereItWillRun)
{
    const SiteCase& c = GetParam();
    ModeWorld t;
    t.open(c.opener);
    t.w().Text1.setText(c.code);
    // Cancel is enough, because the findings stand in the question itself and nothing needs to be
    // written.
    t.store(MsgResult::Cancel);
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_EQ(t.platform().boxes()[0].text.contains("Die Prüfung des Codes meldet:"), c.findings)
        << t.platform().boxes()[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CodePanel, StoreCheckSite, ::testing::ValuesIn(kSites), CaseName());

TEST(StoreCheck, ShowsTenFindingsAndCountsTheRest)
{
    ModeWorld t;
    t.click(t.w().codebutton);
    QStringList commands;
    // The doubled percent sign is no escape: arg() replaces %1 and leaves the first sign, so i = 1
    // gives cflg%1001%x. Each command has two findings, the number and the value, which makes 14
    // for seven commands. Mult7 matches their count and adds none.
    for (int i = 1; i <= 7; ++i)
        commands << QStringLiteral("cflg%%1%x").arg(1000 + i); // a counter out of range, a value that is none
    t.w().Text1.setText("Mult7;" + commands.join(';'));
    t.store(MsgResult::Cancel);
    const QStringList lines = t.platform().boxes()[0].text.split('\n');
    // Three lines of question, blank and heading, ten findings, and one line for the remaining 14
    // - 10 = 4.
    ASSERT_EQ(lines.size(), 3 + 10 + 1) << t.platform().boxes()[0].text.toStdString();
    EXPECT_EQ(lines.back(), "und 4 weitere");
}

// ---- the encoding of the file

struct EncodingCase {
    const char* name;
    QByteArray scriptBytes; // the script file as it lies on disk
    QString code;
    const char* refused;    // the character named, or nullptr when the code is stored
};

// Both files hold the same text and differ in the ä alone: one byte E4 here, the two bytes C3 A4
// below. E4 followed by an s is not valid UTF-8, so the content itself tells the encodings apart.
const QByteArray kWindows1252 = "[01]\r\nAktion1=mesgK\xe4se\r\nImage1=0;0;True;1;1;1;1;False;aktionen\\a.png;True;0\r\n";
const QByteArray kUtf8 = "[01]\r\nAktion1=mesgK\xc3\xa4se\r\nImage1=0;0;True;1;1;1;1;False;aktionen\\a.png;True;0\r\n";

const EncodingCase kEncodings[] = {
    {"an umlaut fits Windows-1252", kWindows1252, "mesgGrüße", nullptr},
    {"the euro sign fits Windows-1252", kWindows1252, "mesg5 €", nullptr},
    {"an arrow does not", kWindows1252, "mesgNach → rechts", "→"},
    {"a character beyond the basic plane is named whole", kWindows1252, "mesgGut 🙂", "🙂"},
    {"UTF-8 holds the arrow", kUtf8, "mesgNach → rechts", nullptr},
};

class Encoding : public ::testing::TestWithParam<EncodingCase> {};
void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

TEST_P(Encoding, ACharacterTheFileCannotHoldIsRefusedByName)
{
    const EncodingCase& c = GetParam();
    ModeWorld t;
    // Replaces the file under a world that is already running, so the encoding has to come from
    // the file as it lies there now, not from the one the world began with.
    t.folder.writeBytes("data/skript.txt", c.scriptBytes);
    t.chooseOnImage(1, "mnuAktionscode");
    t.w().Text1.setText(c.code);
    t.store();
    if (!c.refused) {
        EXPECT_EQ(t.entry("01", "Aktion1"), c.code);
        EXPECT_EQ(t.status(), "Code eingetragen...");
        return;
    }
    EXPECT_EQ(t.scriptBytes(), c.scriptBytes);
    // A single box proves the order of the checks: a character the file cannot hold is reported
    // before the author is asked anything.
    ASSERT_EQ(t.platform().boxes().size(), 1u) << "refused before the question";
    const HeadlessPlatform::ShownBox& box = t.platform().boxes()[0];
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Das Zeichen „%1“ (U+").arg(QString::fromUtf8(c.refused))))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("Windows-1252")) << box.text.toStdString();
    EXPECT_EQ(box.title, "CodeError");
    EXPECT_TRUE(t.w().Picture5.visible());
    EXPECT_EQ(t.w().Text1.text(), c.code);
    EXPECT_NE(t.status(), "Code eingetragen...");
}

INSTANTIATE_TEST_SUITE_P(CodePanel, Encoding, ::testing::ValuesIn(kEncodings), CaseName());

TEST(Encoding, TheNameOfASpecialScriptIsRefusedToo)
{
    ModeWorld t;
    t.choose("mnusonder");
    // The arrow stands in the name while the code is plain, so a check of the code box alone would
    // let it through into the key.
    t.w().Text2.setText("Pfeil→");
    t.w().Text1.setText("mesgA");
    const QByteArray before = t.scriptBytes();
    t.click(t.w().Command1);
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_TRUE(t.platform().boxes()[0].text.startsWith("Das Zeichen „→“ (U+2192)")) << t.platform().boxTexts()[0].toStdString();
    EXPECT_EQ(t.scriptBytes(), before);
}

// ---- code given up only when the author says so

struct DiscardCase {
    const char* name;
    // Called twice in the test, once answered with No and once with Yes, so it must work again
    // from the state a No leaves behind.
    std::function<void(ModeWorld&)> leave; // what takes the typed code away
    Mode modeAfter;                        // once the author let it go
    QString textAfter;
    bool panelShown;
};

// Place 01 has no Unload entry, hence the empty text after switching there. Opening Onload again
// reads the stored entry back. Closing differs from the others: it hides the panel, and mode and
// typed text stay as they were even after a Yes.
const DiscardCase kDiscards[] = {
    {"opening another entry", [](ModeWorld& t) { t.choose("mnuunload"); }, Mode::Unload, "", true},
    {"opening the same entry again", [](ModeWorld& t) { t.choose("mnuonload"); }, Mode::Onload, "cflg%9%+", true},
    {"a mode button", [](ModeWorld& t) { t.click(t.w().Command4); }, Mode::Unload, "", true},
    {"an object's entry", [](ModeWorld& t) { t.chooseOnImage(1, "mnuAktionscode"); }, Mode::Aktionscode,
     "mesgEins", true},
    {"direct input", [](ModeWorld& t) { t.click(t.w().codebutton); }, Mode::Direkt, "", true},
    {"closing the panel", [](ModeWorld& t) { t.click(t.w().Command2); }, Mode::Onload, "getippt", false},
};

class Discard : public ::testing::TestWithParam<DiscardCase> {};
void PrintTo(const DiscardCase& c, std::ostream* out) { *out << c.name; }

// The same action is tried twice on one world. After No the text, mode and panel must be
// untouched, which is also what makes the second try ask again; after Yes the row's values hold.
// The count of boxes runs on, so 2 means one question for each try.
TEST_P(Discard, AsksAndNeinKeepsThePanelAsItIs)
{
    const DiscardCase& c = GetParam();
    ModeWorld t;
    t.choose("mnuonload");
    t.w().Text1.setText("getippt");
    t.platform().answerNext(MsgResult::No);
    c.leave(t);
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    const HeadlessPlatform::ShownBox& box = t.platform().boxes()[0];
    EXPECT_EQ(box.text, "Der Code im Codefenster wurde geändert und noch nicht eingetragen. Soll er verworfen werden?");
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.title, "Code verwerfen");
    EXPECT_EQ(t.w().Text1.text(), "getippt");
    EXPECT_EQ(t.w().eintragenFunktion, Mode::Onload);
    EXPECT_TRUE(t.w().Picture5.visible());

    t.platform().answerNext(MsgResult::Yes);
    c.leave(t);
    EXPECT_EQ(t.platform().boxes().size(), 2u);
    EXPECT_EQ(t.w().eintragenFunktion, c.modeAfter);
    EXPECT_EQ(t.w().Text1.text(), c.textAfter);
    EXPECT_EQ(t.w().Picture5.visible(), c.panelShown);
}

INSTANTIATE_TEST_SUITE_P(CodePanel, Discard, ::testing::ValuesIn(kDiscards), CaseName());

// Walks through the ways a box can hold text that is not unsaved: as loaded, as just stored,
// emptied by a run, and fetched with Holen. Every step leans on the one before; if a store did not
// renew what the panel compares with, the next opening would bring a third box.
TEST(Discard, NothingIsAskedForCodeAsLoadedStoredOrRun)
{
    ModeWorld t;
    t.choose("mnuonload");
    t.choose("mnuunload"); // unchanged
    t.w().Text1.setText("802%1");
    t.store();
    t.choose("mnuonload"); // stored
    t.click(t.w().codebutton);
    t.w().Text1.setText("bflg%7%True");
    t.store();
    t.click(t.w().Command2); // run: the box is empty again
    t.choose("mnusonder");
    t.click(t.w().Command8);
    t.w().List1.setListIndex(0);
    t.click(t.w().Command9);
    t.choose("mnuonload"); // fetched
    EXPECT_EQ(t.platform().boxTexts(), (QStringList{kQuestion, kQuestion})) << "only the two store questions";
}

TEST(Discard, HolenAsksBeforeItReplacesTypedCode)
{
    ModeWorld t;
    t.choose("mnusonder");
    t.w().Text1.setText("halb");
    // Showing the list does not touch the code and asks nothing; the question belongs to the click
    // on Command9, which would replace it. The single box at the end confirms this.
    t.click(t.w().Command8);
    t.w().List1.setListIndex(0);
    t.platform().answerNext(MsgResult::No);
    t.click(t.w().Command9);
    EXPECT_EQ(t.w().Text1.text(), "halb");
    EXPECT_EQ(t.platform().boxes().size(), 1u);
}

// ---- the keyboard focus

TEST(Focus, RestsOnTheTargetAfterEveryStoreAndPanelAction)
{
    ModeWorld t;
    MainWindow& w = t.w();
    auto focusAfter = [&](const char* what, const std::function<void()>& action) {
        // Puts the focus on a button first, so that finding it on the target proves the action
        // moved it there and not that it had never left.
        w.setFocus(&w.Command1);
        action();
        EXPECT_TRUE(t.focusIsTarget()) << what;
    };
    t.choose("mnuonload");
    focusAfter("a store that keeps the panel open", [&] { w.Text1.setText("bflg%1%True"); t.store(); });
    t.chooseOnImage(1, "mnuAktionscode");
    focusAfter("a store that closes the panel", [&] { w.Text1.setText("mesgZwei"); t.store(); });
    t.click(w.codebutton);
    focusAfter("running direct code", [&] { w.Text1.setText("bflg%2%True"); t.store(); });
    // The choice from the menu opens the panel and the click then switches its mode, so what is
    // checked is the focus after the button. The code is unchanged in between, so no question gets
    // in the way.
    focusAfter("a mode button", [&] { t.choose("mnuonload"); t.click(w.Command4); });
    focusAfter("closing", [&] { t.click(w.Command2); });
}

} // namespace
