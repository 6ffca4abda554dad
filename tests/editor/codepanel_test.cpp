// The code panel: every opening action, the mode buttons, the special-script list, the store button's
// checks, question and writes by mode, direct execution, and what it never does: cut a long script, write a
// broken entry or report a failed write as stored.
#include "editor/editorgame.h"

#include "editor/codepanel.h"
#include "script/status.h"
#include "support/file_size_limit.h"

#include <functional>

using namespace editorgame;

namespace {

// What the box offers for a new Image. One row of kChecks also uses it as a valid entry that a
// line separator alone spoils.
const QString kTemplate = "0;0;True;1;1;1;1;False;aktionen\\BEISPIEL.jpg;True;z.cur";

// Place 01 counts its loads in cflag(9).
const QStringList kScript = {
    "[01]",
    "Hintergrundmusik=alt.mp3",
    "Onload=cflg%9%+",
    "Unload=801%4",
    "Image1=" + image(10, 10, "a.png"),
    "Image2=" + image(10, 100, "b.png"),
    "Image3=" + image(10, 200, "c.png"),
    "Aktion3=mesgDrei",
    "[Sonderaktionen]",
    "Tür=mesgDie Tür knarrt.",
    "Licht=bflg%3%True",
    "Kiste=mesgLeer",
};

// Adds a music folder to the editor's world, with file names chosen to test the filter and the
// sorting, and helpers that work the panel as an author would.
struct CodeWorld : EditorWorld {
    explicit CodeWorld(const QStringList& script = kScript) : EditorWorld(script)
    {
        // Folder and extension are in capitals, and the names begin in different cases. Together
        // with the two files of other types this shows that the filter ignores case and that
        // see.mp3 sorts before Wald.MP3.
        folder.writeBytes("data/HINTERGRUNDMUSIK/Wald.MP3", "x");
        folder.writeBytes("data/HINTERGRUNDMUSIK/see.mp3", "x");
        folder.writeBytes("data/HINTERGRUNDMUSIK/notiz.txt", "x");
        folder.writeBytes("data/HINTERGRUNDMUSIK/alt.wav", "x");
    }

    // Opens the panel as the author does: "codebutton", an entry of the place's menu, or "Image<n>:<entry>"
    // for an entry of object n's menu.
    void open(const QString& opener)
    {
        if (opener == "codebutton")
            click(w().codebutton);
        else if (opener.startsWith("Image"))
            chooseOnImage(opener.section(':', 0, 0).mid(5).toInt(), opener.section(':', 1));
        else
            choose(opener);
    }
    void chooseFile(const QString& name)
    {
        // indexOf gives -1 for a name that is not listed. The assertion stops there, since
        // selecting -1 would mean no choice and the store would fail for another reason.
        const int index = int(w().File1.listItems().indexOf(name));
        ASSERT_GE(index, 0) << name.toStdString();
        w().File1.setListIndex(index);
    }
    // Rises by one with each load of place 01, whose Onload adds to this counter. Tests compare it
    // before and after, which tells a store that reloads the place from one that merely writes.
    int loads() { return g().state.cflag[9]; }
};

// ---- opening

struct OpenCase {
    const char* name;
    const char* opener;
    CodePanelMode mode;
    const char* title;    // Label5
    const char* subtitle; // Label6
    QString code;         // Text1
    // Optional controls not named here must be hidden after the opening.
    QStringList shown;    // of the optional controls
    const char* storeCaption;
    // Whether the panel ends up as the last entry of the window's order, which is the front.
    bool inFront;
};

using Mode = CodePanelMode;

// Texts beginning with "vorher" are the marks the test sets before the opening, so a row that
// expects one says the opening leaves that control alone. Music keeps the title and the code, and
// the two entries of an object keep the caption of the store button.
const OpenCase kOpenings[] = {
    {"direct input", "codebutton", Mode::Direkt, "Direkt Code", "", "", {}, "ausführen", false},
    {"special scripts", "mnusonder", Mode::Sonder, "Sonderaktionen", "", "", {"Text2", "Command8"}, "eintragen", true},
    {"new Image", "mnuimageadd", Mode::Imgadd, "Image hinzufügen", "", kTemplate, {}, "hinzufügen", true},
    {"Unload", "mnuunload", Mode::Unload, "Bild 01", "Unloadskript", "801%4", {"Command3", "Command4", "Command5"},
     "eintragen", true},
    {"Onload", "mnuonload", Mode::Onload, "Bild 01", "Onloadskript", "cflg%9%+", {"Command3", "Command4", "Command5"},
     "eintragen", true},
    {"music keeps title and code", "mnumusik", Mode::Musik, "vorher5", "Hintergrundmusik: alt.mp3", "vorher",
     {"File1", "Command3", "Command4", "Command5"}, "eintragen", true},
    {"Image entry keeps the store caption", "Image3:mnuImagecode", Mode::Imagecode, "Image 3", "aktionen\\c.png",
     image(10, 200, "c.png"), {}, "vorher1", true},
    {"action script keeps the store caption", "Image3:mnuAktionscode", Mode::Aktionscode, "Image 3", "aktionen\\c.png",
     "mesgDrei", {}, "vorher1", true},
};

class Opening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(Opening, FillsThePanelAsItsRowSays)
{
    const OpenCase& c = GetParam();
    CodeWorld t;
    MainWindow& w = t.w();
    // What an earlier opening may have left, so that "unchanged" and "hidden" show.
    w.Label5.setCaption("vorher5");
    w.Label6.setCaption("vorher6");
    w.Text1.setText("vorher");
    w.Text2.setText("Name");
    w.Command1.setCaption("vorher1");
    w.Picture5.setLeft(0);
    // All optional controls are made visible first. An opening that merely showed its own and
    // forgot to hide the rest would fail here, though it would pass on a fresh window.
    const QStringList optional = {"Text2", "Command8", "Command3", "Command4", "Command5", "File1", "List1", "Command9"};
    for (const QString& name : optional)
        w.find(name)->setVisible(true);

    t.open(c.opener);
    EXPECT_EQ(w.eintragenFunktion, c.mode);
    EXPECT_EQ(w.Label5.caption(), QString::fromUtf8(c.title));
    EXPECT_EQ(w.Label6.caption(), QString::fromUtf8(c.subtitle));
    EXPECT_EQ(w.Text1.text(), c.code);
    EXPECT_EQ(w.Text2.text(), "Name") << "the name stays as it was";
    for (const QString& name : optional)
        EXPECT_EQ(w.find(name)->visible(), c.shown.contains(name)) << name.toStdString();
    EXPECT_EQ(w.Command1.caption(), QString::fromUtf8(c.storeCaption));
    EXPECT_EQ(w.Command2.caption(), "schließen");
    EXPECT_TRUE(w.Picture5.visible());
    EXPECT_EQ(w.focus(), &w.Picture5);
    EXPECT_EQ(w.Picture5.left(), 10) << "600 / 2 - 601 / 2 + 10 = 9.5, to the even 10";
    EXPECT_EQ(w.Picture5.top(), 136);
    // Direct input is the one row that expects the panel not to be brought to the front.
    EXPECT_EQ(w.zOrder(nullptr).back() == &w.Picture5, c.inFront);
}

INSTANTIATE_TEST_SUITE_P(CodePanel, Opening, ::testing::ValuesIn(kOpenings), CaseName());

// What the button does depends on the mode and not on its caption: it still reads "ausführen" from
// the direct input, yet the entry is written to the file.
TEST(CodePanel, AfterDirectInputTheImageEntryStoresUnderTheCaptionAusfuehren)
{
    CodeWorld t;
    t.open("codebutton");
    t.open("Image2:mnuImagecode");
    EXPECT_EQ(t.w().Command1.caption(), "ausführen");
    t.w().Text1.setText(image(60, 60, "e.png"));
    t.store();
    EXPECT_EQ(t.entry("01", "Image2"), image(60, 60, "e.png"));
}

TEST(CodePanel, TheMusicListHoldsTheMp3FilesOfTheFolderWhateverTheCase)
{
    CodeWorld t;
    t.open("mnumusik");
    EXPECT_EQ(t.w().File1.listItems(), (QStringList{"see.mp3", "Wald.MP3"}));
    EXPECT_EQ(t.w().File1.listIndex(), -1);
    // The order runs from back to front, so the later position is the control that covers the
    // other.
    const std::vector<Control*> order = t.w().zOrder(&t.w().Picture5);
    EXPECT_GT(std::find(order.begin(), order.end(), &t.w().File1), std::find(order.begin(), order.end(), &t.w().Text1))
        << "the file list lies over the code box";
}

TEST(CodePanel, AGameWithoutMusicFolderListsNothingAndCannotStoreMusic)
{
    // The plain EditorWorld lacks the music files CodeWorld writes. The listing has to cope with
    // that, and without a choice the store is refused before the question.
    EditorWorld t(kScript);
    t.choose("mnumusik");
    EXPECT_TRUE(t.w().File1.listItems().isEmpty());
    const QByteArray before = t.scriptBytes();
    t.click(t.w().Command1);
    EXPECT_EQ(t.platform().boxTexts(), QStringList{"Bitte zuerst Datei auswählen!"});
    EXPECT_EQ(t.scriptBytes(), before);
}

TEST(CodePanel, StoredMusicPlaysOnlyFromTheNextLoadOfThePlace)
{
    CodeWorld t;
    // The address is taken before the store, so the comparison holds whatever the world happens to
    // play.
    const QString playing = t.w().Player.url();
    t.open("mnumusik");
    t.chooseFile("Wald.MP3");
    t.store();
    EXPECT_EQ(t.entry("01", "Hintergrundmusik"), "Wald.MP3");
    EXPECT_EQ(t.w().Player.url(), playing);
    EXPECT_TRUE(t.w().Picture5.visible());
}

TEST(CodePanel, TheModeButtonsSwitchTheJobWithoutCentringAgain)
{
    CodeWorld t;
    MainWindow& w = t.w();
    t.open("mnumusik");
    // Values that no opening would leave: a moved panel, changed captions, and the list with its
    // button visible. A mode button must reset the captions and hide the list, but keep the
    // position, where an opening would set 10 again.
    w.Picture5.setLeft(77);
    w.Command1.setCaption("anders");
    w.Command2.setCaption("anders");
    w.List1.setVisible(true);
    w.Command9.setVisible(true);

    t.click(w.Command4);
    EXPECT_EQ(w.eintragenFunktion, Mode::Unload);
    EXPECT_EQ(w.Label5.caption(), "Bild 01");
    EXPECT_EQ(w.Label6.caption(), "Unloadskript");
    EXPECT_EQ(w.Text1.text(), "801%4");
    EXPECT_FALSE(w.File1.visible());
    EXPECT_FALSE(w.List1.visible());
    EXPECT_FALSE(w.Command9.visible());
    EXPECT_EQ(w.Command1.caption(), "eintragen");
    EXPECT_EQ(w.Command2.caption(), "schließen");
    EXPECT_TRUE(t.focusIsTarget());

    t.click(w.Command5);
    EXPECT_EQ(w.eintragenFunktion, Mode::Onload);
    EXPECT_EQ(w.Label6.caption(), "Onloadskript");
    EXPECT_EQ(w.Text1.text(), "cflg%9%+");

    // Switching to music sets the subtitle and shows the file list but leaves title and code
    // alone, so the mark and the Onload script both survive.
    w.Label5.setCaption("bleibt");
    t.click(w.Command3);
    EXPECT_EQ(w.eintragenFunktion, Mode::Musik);
    EXPECT_EQ(w.Label6.caption(), "Hintergrundmusik: alt.mp3");
    EXPECT_EQ(w.Label5.caption(), "bleibt");
    EXPECT_EQ(w.Text1.text(), "cflg%9%+");
    EXPECT_TRUE(w.File1.visible());
    EXPECT_EQ(w.File1.listItems(), (QStringList{"see.mp3", "Wald.MP3"}));
    EXPECT_EQ(w.Picture5.left(), 77);
}

TEST(CodePanel, CodeHolenListsTheSpecialScriptsAndHolenTakesTheChosenOne)
{
    CodeWorld t;
    MainWindow& w = t.w();
    t.open("mnusonder");
    w.Text2.setText("alt");
    // A leftover from an earlier use. The list must be emptied before it is filled, or this entry
    // would stand above Tür.
    w.List1.addListItem("vom letzten Mal");
    t.click(w.Command8);
    EXPECT_TRUE(w.List1.visible());
    EXPECT_TRUE(w.Command9.visible());
    EXPECT_EQ(w.List1.listItems(), (QStringList{"Tür", "Licht", "Kiste"}));
    EXPECT_EQ(w.Text2.text(), "");
    const std::vector<Control*> order = w.zOrder(&w.Picture5);
    EXPECT_GT(std::find(order.begin(), order.end(), &w.List1), std::find(order.begin(), order.end(), &w.Text1))
        << "the list lies over the code box";

    w.List1.setListIndex(0);
    t.click(w.Command9);
    EXPECT_EQ(w.Text1.text(), "mesgDie Tür knarrt.");
    EXPECT_EQ(w.Text2.text(), "Tür");
    EXPECT_FALSE(w.List1.visible());
    EXPECT_FALSE(w.Command9.visible());
    EXPECT_TRUE(t.focusIsTarget());

    // The fetched name is still in Text2, so storing writes back under Tür and replaces that
    // script instead of adding one. The panel stays open for the next script.
    w.Text1.setText("mesgDie Tür quietscht.");
    t.store();
    EXPECT_EQ(t.entry("Sonderaktionen", "Tür"), "mesgDie Tür quietscht.");
    EXPECT_TRUE(w.Picture5.visible());
}

TEST(CodePanel, HolenWithNothingChosenEmptiesCodeAndName)
{
    CodeWorld t;
    t.open("mnusonder");
    t.w().Text1.setText("etwas");
    t.click(t.w().Command8);
    // Typed after Command8, because that click empties the name itself and would hide what
    // Command9 does.
    t.w().Text2.setText("etwas");
    t.click(t.w().Command9);
    EXPECT_EQ(t.w().Text1.text(), "");
    EXPECT_EQ(t.w().Text2.text(), "");
}

TEST(CodePanel, ListboxfuellenAddsTheKeyNamesInFileOrder)
{
    GameFolder folder;
    // Each line tests a rule: the second x is not listed again, the line with a semicolon is a
    // comment, and Y counts though its value is empty. The section is asked for as "drei", so its
    // name is matched without regard to case.
    folder.write("a.ini", "[Leer]\r\n[Drei]\r\nx=1\r\n;kommentar=2\r\nY=\r\nx=3\r\nz=4\r\n");
    Form form("f");
    Control& list = form.add(ControlKind::ListBox, "List1");
    listboxfüllen(list, folder.path() + "\\a.ini", "drei");
    EXPECT_EQ(list.listItems(), (QStringList{"x", "Y", "z"}));
    // Emptied so that the three calls below are judged alone: a section without entries, a section
    // that does not exist and a file that does not exist must each add nothing.
    list.clearList();
    listboxfüllen(list, folder.path() + "\\a.ini", "Leer");
    listboxfüllen(list, folder.path() + "\\a.ini", "fehlt");
    listboxfüllen(list, folder.path() + "\\fehlt.ini", "Drei");
    EXPECT_TRUE(list.listItems().isEmpty());

    // More names than the profile layer's key list holds: every one is listed.
    QString many = "[Viele]\r\n";
    QStringList names;
    // Forty names of 13 or 14 characters, well over 500 in all, so a list read through a buffer of
    // fixed size would end early.
    for (int i = 1; i <= 40; ++i) {
        names << QString("Sonderaktion%1").arg(i);
        many += names.back() + "=mesg\r\n";
    }
    folder.write("b.ini", many);
    listboxfüllen(list, folder.path() + "\\b.ini", "Viele");
    EXPECT_EQ(list.listItems(), names);
}

// ---- the checks: a message, nothing written, the panel as it was

struct CheckCase {
    const char* name;
    const char* opener;
    QString code;
    // Goes into Text2 for every row, but the rows for special scripts are those whose refusals
    // depend on it.
    QString specialName;
    const char* says; // the message, or a part of it
    const char* title;
};

// An entry takes one line of the file, so each kind of break must be refused: LF, CR LF, a lone CR
// and the two Unicode separators. A name becomes the key: a=b would be read back as key a with the
// value b=mesgA, [01] would begin a section, and a semicolon makes a comment even after a blank.
const CheckCase kChecks[] = {
    {"music without a chosen file", "mnumusik", "", "", "Bitte zuerst Datei auswählen!", "DateiError"},
    {"direct input without code", "codebutton", "", "", "Kein Code eingetragen!", "CodeError"},
    {"Unload without code", "mnuunload", "", "", "Kein Code eingetragen!", "CodeError"},
    {"Onload without code", "mnuonload", "", "", "Kein Code eingetragen!", "CodeError"},
    {"special script without code", "mnusonder", "", "Neu", "Kein Code eingetragen!", "CodeError"},
    {"special script without name", "mnusonder", "mesgA", "", "Kein Name für die Sonderaktion eingetragen!",
     "CodeError"},
    {"special script named by blanks", "mnusonder", "mesgA", "  ", "Kein Name für die Sonderaktion eingetragen!",
     "CodeError"},
    {"action script with a line feed", "Image3:mnuAktionscode", "mesgA\nmesgB", "", "Zeilenumbruch", "CodeError"},
    {"Image entry with CR LF", "Image2:mnuImagecode", image(1, 1, "a.png") + "\r\n", "", "Zeilenumbruch",
     "CodeError"},
    {"Onload with a lone CR", "mnuonload", "mesgA\rmesgB", "", "Zeilenumbruch", "CodeError"},
    {"new Image with a line separator", "mnuimageadd", kTemplate + QChar::LineSeparator, "", "Zeilenumbruch",
     "CodeError"},
    {"special script with a paragraph break", "mnusonder", "mesgA" + QString(QChar::ParagraphSeparator) + "x", "Neu",
     "Zeilenumbruch", "CodeError"},
    {"special script name with an equals sign", "mnusonder", "mesgA", "a=b", "\"=\"", "CodeError"},
    {"special script name that opens a section", "mnusonder", "mesgA", "[01]", "\"[\"", "CodeError"},
    {"special script name that is a comment", "mnusonder", "mesgA", " ;alt", "\";\"", "CodeError"},
    {"special script name with a line break", "mnusonder", "mesgA", "a\nb", "Zeilenumbruch", "CodeError"},
};

class StoreCheck : public ::testing::TestWithParam<CheckCase> {};

// The store button is clicked without an answer queued, since no question may follow. Bytes, load
// counter, panel and code are compared afterwards, so that the author can correct the text where
// it stands.
TEST_P(StoreCheck, RefusesWithItsMessageAndWritesNothing)
{
    const CheckCase& c = GetParam();
    CodeWorld t;
    t.open(c.opener);
    t.w().Text1.setText(c.code);
    t.w().Text2.setText(c.specialName);
    const QByteArray before = t.scriptBytes();
    const int loads = t.loads();

    t.click(t.w().Command1);
    ASSERT_EQ(t.platform().boxes().size(), 1u) << "no question after a refusal";
    const HeadlessPlatform::ShownBox& box = t.platform().boxes()[0];
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.says))) << box.text.toStdString();
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(t.scriptBytes(), before);
    EXPECT_EQ(t.loads(), loads);
    EXPECT_TRUE(t.w().Picture5.visible());
    EXPECT_EQ(t.w().Text1.text(), c.code);
    EXPECT_NE(t.status(), "Code eingetragen...");
}

INSTANTIATE_TEST_SUITE_P(CodePanel, StoreCheck, ::testing::ValuesIn(kChecks), CaseName());

// ---- the question and the writes

struct WriteCase {
    const char* name;
    const char* opener;
    // Does what the author does between opening and storing: types the code, fills in the name as
    // well, or chooses a file.
    std::function<void(CodeWorld&)> fill;
    const char* section;
    const char* key;
    QString value;
    bool panelStays;
    // Whether the place is loaded again, which makes the counter from loads() rise by one.
    bool reloads;
};

// kScript holds Image1 to Image3, so the new one becomes Image4. Writes that change objects close
// the panel and reload the place, an action script closes it without a reload, and the rest keep
// it open. The new Onload is stored and not run, so the counter stays. An empty action script is
// allowed, unlike an empty Unload or Onload. "licht" must replace Licht, as keys ignore case.
const WriteCase kWrites[] = {
    {"action script", "Image3:mnuAktionscode", [](CodeWorld& t) { t.w().Text1.setText("mesgNeu"); }, "01", "Aktion3",
     "mesgNeu", false, false},
    {"empty action script", "Image3:mnuAktionscode", [](CodeWorld& t) { t.w().Text1.setText(""); }, "01", "Aktion3",
     "", false, false},
    {"Image entry", "Image2:mnuImagecode", [](CodeWorld& t) { t.w().Text1.setText(image(50, 50, "e.png")); }, "01",
     "Image2", image(50, 50, "e.png"), false, true},
    {"new Image under the first free number", "mnuimageadd",
     [](CodeWorld& t) { t.w().Text1.setText(image(70, 70, "d.png")); }, "01", "Image4", image(70, 70, "d.png"), false,
     true},
    {"music", "mnumusik", [](CodeWorld& t) { t.chooseFile("see.mp3"); }, "01", "Hintergrundmusik", "see.mp3", true,
     false},
    {"Unload", "mnuunload", [](CodeWorld& t) { t.w().Text1.setText("802%1"); }, "01", "Unload", "802%1", true, false},
    {"Onload", "mnuonload", [](CodeWorld& t) { t.w().Text1.setText("Mult2;cflg%9%+;bflg%2%True"); }, "01", "Onload",
     "Mult2;cflg%9%+;bflg%2%True", true, false},
    {"new special script", "mnusonder",
     [](CodeWorld& t) {
         t.w().Text2.setText("Brücke");
         t.w().Text1.setText("mesgSie hält.");
     },
     "Sonderaktionen", "Brücke", "mesgSie hält.", true, false},
    {"special script replaced", "mnusonder",
     [](CodeWorld& t) {
         t.w().Text2.setText("licht");
         t.w().Text1.setText("bflg%4%True");
     },
     "Sonderaktionen", "Licht", "bflg%4%True", true, false},
};

class StoreWrite : public ::testing::TestWithParam<WriteCase> {};

// Cancel and OK are tried one after the other on the same filled panel, so the OK also proves that
// the cancelled store kept the typed text and the mode.
TEST_P(StoreWrite, CancelLeavesEverythingAndOkWritesTheEntry)
{
    const WriteCase& c = GetParam();
    CodeWorld t;
    t.open(c.opener);
    c.fill(t);
    const QString code = t.w().Text1.text();
    const QByteArray before = t.scriptBytes();
    const int loads = t.loads();

    t.store(MsgResult::Cancel);
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    const HeadlessPlatform::ShownBox& question = t.platform().boxes()[0];
    EXPECT_EQ(question.text, "Sind sie sich, das sie diesen Code eintragen möchten?");
    EXPECT_EQ(question.title, "Code eintragen");
    EXPECT_EQ(question.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(t.scriptBytes(), before);
    EXPECT_TRUE(t.w().Picture5.visible());
    EXPECT_EQ(t.w().Text1.text(), code);
    EXPECT_NE(t.status(), "Code eingetragen...");

    // Shown by hand, because most rows never open the list; otherwise the check that a store hides
    // it would prove nothing.
    t.w().List1.setVisible(true);
    t.w().Command9.setVisible(true);
    t.store(MsgResult::Ok);
    EXPECT_EQ(t.entry(c.section, c.key), c.value);
    EXPECT_EQ(t.w().Picture5.visible(), c.panelStays);
    EXPECT_EQ(t.loads(), loads + (c.reloads ? 1 : 0));
    EXPECT_FALSE(t.w().List1.visible());
    EXPECT_FALSE(t.w().Command9.visible());
    EXPECT_EQ(t.status(), "Code eingetragen...");
    EXPECT_EQ(t.statusTime(), statusDisplayTime("Code eingetragen...", 0));
    // The two boxes are the cancelled and the accepted question.
    EXPECT_EQ(t.platform().boxes().size(), 2u) << "no further message";
}

INSTANTIATE_TEST_SUITE_P(CodePanel, StoreWrite, ::testing::ValuesIn(kWrites), CaseName());

TEST(CodePanel, ANewImageFillsTheFirstGapAndShowsAtOnce)
{
    // Image3 is present but empty. Loading ends there, so Image4 is in the file and not on the
    // screen. A new image must take number 3, and the reload then reaches 4 as well.
    CodeWorld t({"[01]", "Image1=" + image(10, 10, "a.png"), "Image2=" + image(10, 100, "b.png"),
                 "Image3=", "Image4=" + image(10, 300, "d.png")});
    ASSERT_EQ(t.objects(), (std::vector<int>{1, 2})) << "loading stops at the empty entry";
    t.open("mnuimageadd");
    t.w().Text1.setText(image(90, 90, "c.png"));
    t.store();
    EXPECT_EQ(t.entry("01", "Image3"), image(90, 90, "c.png"));
    EXPECT_EQ(t.objects(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(t.w().skinimage(3)->picture().source.endsWith("c.png"));
}

TEST(CodePanel, AnEmptyImageEntryHidesTheObjectsAfterIt)
{
    CodeWorld t;
    t.open("Image2:mnuImagecode");
    t.w().Text1.setText("");
    t.store();
    EXPECT_EQ(t.entry("01", "Image2"), "");
    // The key stays with an empty value and is not removed. Loading ends at it, so Image3 vanishes
    // from the screen too, though its entry is still in the file.
    EXPECT_TRUE(t.scriptBytes().contains("Image2=\r\n"));
    EXPECT_EQ(t.objects(), (std::vector<int>{1}));
}

TEST(CodePanel, DirectInputRunsTheCodeEmptiesTheBoxAndWritesNothing)
{
    CodeWorld t;
    t.open("codebutton");
    // The code itself adds one to cflag(9). The rise by one checked below is therefore the run of
    // this script, and a reload on top of it would give two.
    t.w().Text1.setText("Mult2;bflg%5%True;cflg%9%+");
    const QByteArray before = t.scriptBytes();
    const int loads = t.loads();

    t.store(MsgResult::Cancel);
    EXPECT_FALSE(t.g().state.bflag[5]);
    EXPECT_EQ(t.w().Text1.text(), "Mult2;bflg%5%True;cflg%9%+");

    t.store();
    EXPECT_TRUE(t.g().state.bflag[5]);
    EXPECT_EQ(t.loads(), loads + 1);
    EXPECT_EQ(t.w().Text1.text(), "");
    EXPECT_EQ(t.status(), "Code eingetragen...");
    EXPECT_TRUE(t.w().Picture5.visible());
    EXPECT_EQ(t.scriptBytes(), before);
}

TEST(CodePanel, AModeThePanelDoesNotKnowOnlyAsksAndSaysSo)
{
    CodeWorld t;
    t.open("Image3:mnuAktionscode");
    t.w().eintragenFunktion = Mode::None;
    const QByteArray before = t.scriptBytes();
    t.store();
    EXPECT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_EQ(t.scriptBytes(), before);
    EXPECT_EQ(t.status(), "Code eingetragen...");
    EXPECT_TRUE(t.w().Picture5.visible());
}

// ---- long scripts and failed writes

TEST(CodePanel, AScriptLongerThanTheGameReadsIsShownWholeStoredWholeAndTheQuestionSaysSo)
{
    // Four letters and 296 more make 300 characters, beyond the 254 the game reads of an entry.
    // The panel must therefore read the entry by another way than the game does, or storing it
    // again would cut the rest away.
    const QString longScript = "mesg" + QString(296, u'x');
    QStringList script = kScript;
    script.append({"[02]", "Aktion1=" + longScript});
    CodeWorld t(script);
    // Set by hand, without loading place 02, so that the panel has to take both the section and
    // the object's number from the state at the moment of opening.
    t.g().state.currentBild = "02"; // the panel works on the place on screen
    t.g().state.selectedImage = 1;
    t.choose("mnuAktionscode");
    EXPECT_EQ(t.w().Text1.text(), longScript);

    t.w().Text1.setText(longScript + "y");
    t.store();
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_EQ(t.platform().boxes()[0].text,
              "Sind sie sich, das sie diesen Code eintragen möchten?\n\nDer Code ist 301 Zeichen lang. Das Spiel "
              "liest von einem Eintrag nur die ersten 254 Zeichen; der Rest wird gespeichert, aber nicht ausgeführt.");
    EXPECT_EQ(t.entry("02", "Aktion1"), longScript + "y");

    t.open("mnuonload");
    // Exactly at the limit: 4 + 250 = 254 characters, so the note about the length must not
    // appear. One more would bring it.
    t.w().Text1.setText("mesg" + QString(250, u'o'));
    t.store();
    EXPECT_EQ(t.platform().boxes().back().text, "Sind sie sich, das sie diesen Code eintragen möchten?")
        << "254 characters are read whole";
}

TEST(CodePanel, AFailedWriteIsReportedAndThePanelKeepsItsText)
{
    for (const char* opener : {"Image3:mnuAktionscode", "mnuimageadd", "mnuonload"}) {
        CodeWorld t;
        t.open(opener);
        // The 300 blanks make the entry far longer than the ten bytes the file may still grow, so
        // the write fails in each of the three modes. "Ende" at the close shows whether the box
        // keeps the text to its last character.
        const QString code = image(5, 5, "a.png") + QString(300, u' ') + "Ende";
        t.w().Text1.setText(code);
        const QByteArray before = t.scriptBytes();
        const int loads = t.loads();
        t.platform().answerNext(MsgResult::Ok);
        {
            // The limit holds for this block alone, around the click that writes. It ends before
            // the file is read again and before the next world writes its own files.
            FileSizeLimit fullDisk(before.size() + 10);
            t.click(t.w().Command1);
        }
        ASSERT_EQ(t.platform().boxes().size(), 2u) << opener;
        const HeadlessPlatform::ShownBox& box = t.platform().boxes()[1];
        EXPECT_TRUE(box.text.startsWith("Der Code wurde nicht gespeichert")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("\\data\\skript.txt")) << opener;
        EXPECT_EQ(box.title, "DateiError");
        // A write that broke off halfway must not leave a shortened script: the old file is still
        // there byte for byte, and without a reload the screen keeps matching it.
        EXPECT_EQ(t.scriptBytes(), before) << opener;
        EXPECT_TRUE(t.w().Picture5.visible()) << opener;
        EXPECT_EQ(t.w().Text1.text(), code) << opener;
        EXPECT_EQ(t.loads(), loads) << opener;
        EXPECT_NE(t.status(), "Code eingetragen...") << opener;
    }
}

// ---- closing and dragging

TEST(CodePanel, ClosingHidesThePanelAndKeepsWhatItHolds)
{
    CodeWorld t;
    t.open("mnuonload");
    t.w().Text1.setText("halb fertig");
    t.w().Picture5.setLeft(200);
    t.click(t.w().Command2);
    EXPECT_FALSE(t.w().Picture5.visible());
    EXPECT_TRUE(t.focusIsTarget());
    EXPECT_EQ(t.w().Text1.text(), "halb fertig");
    EXPECT_EQ(t.w().eintragenFunktion, Mode::Onload);
    EXPECT_EQ(t.w().Picture5.left(), 200);

    t.open("mnumusik");
    // Music does not load a code of its own, so the text left at closing is still there when the
    // panel opens again.
    EXPECT_EQ(t.w().Text1.text(), "halb fertig");
    EXPECT_EQ(t.w().Picture5.left(), 10) << "an opening centres it again";
}

TEST(CodePanel, TheLeftButtonDragsThePanelBySurface)
{
    CodeWorld t;
    t.open("mnuonload");
    Control& panel = t.w().Picture5;
    const double left = panel.left(), top = panel.top();
    // The press is remembered in whole numbers, with halves rounded to the even one: 100.5 becomes
    // 100 and 20.5 becomes 20.
    ASSERT_TRUE(t.platform().mouseDown(panel, MouseButton::Left, 100.5, 20.5));
    EXPECT_EQ(t.w().codex, 100) << "halves to even";
    EXPECT_EQ(t.w().codey, 20);

    // The panel moves by the distance from the remembered point: 130 - 100 = 30 to the right and
    // 15.25 - 20 = -4.75, upwards. The fraction is kept, as only the press is rounded.
    ASSERT_TRUE(t.platform().mouseMove(panel, 130, 15.25, MouseButton::Left));
    EXPECT_EQ(panel.left(), left + 30);
    EXPECT_EQ(panel.top(), top - 4.75);
    // With both buttons held, or none, the move must be ignored; following it would shift the
    // panel by 200 and 280.
    ASSERT_TRUE(t.platform().mouseMove(panel, 300, 300, MouseButton::Left | MouseButton::Right));
    ASSERT_TRUE(t.platform().mouseMove(panel, 300, 300, MouseButton::None));
    EXPECT_EQ(panel.left(), left + 30) << "only the left button alone drags";

    ASSERT_TRUE(t.platform().mouseDown(panel, MouseButton::Right, 7, 8));
    EXPECT_EQ(t.w().codex, 7) << "any button starts a drag";
    // The press lands on a control inside the panel, so the remembered point must stay at 7.
    // Otherwise selecting text with the mouse would start a drag.
    ASSERT_TRUE(t.platform().mouseDown(t.w().Text1, MouseButton::Left, 50, 50));
    EXPECT_EQ(t.w().codex, 7) << "the code box is no part of the surface";
}

} // namespace
