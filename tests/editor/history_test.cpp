// The edit history: every kind of editor write undone and redone byte for byte, the reload of the place on
// screen when a step changed it, the redo steps cleared by a new write, a long history, a script file
// changed by another program, the keys and where they act, and what the history keeps of a large file.
#include "editor/editorstate.h"

#include "data/profile.h"
#include "data/textfile.h"
#include "editor/placeeditor.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Edits a small game through its panels, menus and keys and compares the whole script file, as
// bytes, after each undo or redo. A write becomes a step in the history of its game; undo and redo
// put the file back or forward by one step, name that step in the status line and load the place
// again if its section changed. Both refuse when the file is no longer as the editor left it. The
// place on screen at the start is 01 with four objects; 02 and the special scripts are there for
// steps that must not reload it.
const QStringList kPlace = {"[01]",
                            "Onload=playeins",
                            "Image1=" + image(10, 20, "a.png"),
                            "Image2=" + image(50, 60, "b.png"),
                            "Image3=" + image(90, 90, "c.png"),
                            "Image4=" + image(120, 10, "d.png"),
                            "Aktion1=play1",
                            "Aktion3=play3",
                            "[02]",
                            "Onload=playzwei",
                            "Image1=" + image(0, 0, "e.png"),
                            "[Sonderaktionen]",
                            "Tür=play9"};

// %1 takes the verb of the refused action, "wiederholt" for a redo and "rückgängig gemacht" for an
// undo.
const QString kOutsideChange = QStringLiteral(
    "Die Datei \\data\\skript.txt wurde seit der letzten Änderung im Editor von einem anderen Programm geändert. "
    "Damit diese Änderung nicht verloren geht, wird nichts %1.");

// write has to change the file in exactly one step, because the test expects a single undo to
// restore every byte. description is the step's name without the "Rückgängig: " or "Wiederholt: "
// that the status line puts in front.
struct WriteCase {
    const char* name;
    std::function<void(EditorGame&)> write;
    QString description;
};

// The code panel opened by a menu entry (of object 2 where it names an object), its boxes filled, stored.
void storeCode(EditorGame& t, const QString& entry, const QString& code, const QString& name = {})
{
    // These two entries act on an object, so they are chosen for object 2; the others concern the
    // place or the special scripts and are chosen from the menu directly.
    if (entry == "mnuAktionscode" || entry == "mnuImagecode")
        t.chooseForObject(2, entry);
    else
        t.platform().chooseMenuEntry(t.g().xtra, entry);
    MainWindow& w = t.g().frmMain;
    w.Text1.setText(code);
    if (!name.isEmpty())
        w.Text2.setText(name);
    // The music comes from the list and not from the code box, so one file has to be selected; the
    // test wrote Regen.mp3 beforehand, and index 0 must be that file.
    if (entry == "mnumusik") {
        w.File1.setListIndex(0);
        ASSERT_EQ(w.File1.chosenListText(), "Regen.mp3");
    }
    // The answer is queued before the click, because storing asks its question while the click is
    // still being handled.
    t.platform().answerNext(MsgResult::Ok);
    ASSERT_TRUE(t.platform().click(w.Command1));
}

// The added object gets number 5, the next after the four in kPlace. Fenster is a new key beside
// Tür, so undoing that case has to take a whole line out again.
const WriteCase kWrites[] = {
    {"a deletion", [](EditorGame& t) { t.deleteObject(3); }, "Image 3 gelöscht"},
    {"a position store", [](EditorGame& t) { t.moveAndStore(2, 5, -7); }, "Position von Image 2 gespeichert"},
    {"an action script stored", [](EditorGame& t) { storeCode(t, "mnuAktionscode", "play22"); },
     "Aktionscode von Image 2 gespeichert"},
    {"an Image entry stored", [](EditorGame& t) { storeCode(t, "mnuImagecode", image(55, 66, "e.png")); },
     "Imagecode von Image 2 gespeichert"},
    {"an Image added", [](EditorGame& t) { storeCode(t, "mnuimageadd", image(5, 5, "e.png")); }, "Image 5 hinzugefügt"},
    {"an Onload script stored", [](EditorGame& t) { storeCode(t, "mnuonload", "playneu"); },
     "Onload von Bild 01 gespeichert"},
    {"an Unload entry stored", [](EditorGame& t) { storeCode(t, "mnuunload", "801%2"); },
     "Unload von Bild 01 gespeichert"},
    {"the music chosen", [](EditorGame& t) { storeCode(t, "mnumusik", ""); },
     "Hintergrundmusik von Bild 01 gespeichert"},
    {"a special script stored", [](EditorGame& t) { storeCode(t, "mnusonder", "play9", "Fenster"); },
     "Sonderaktion Fenster gespeichert"},
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class EveryWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(EveryWrite, IsUndoneAndRedoneByteForByteAndTheStatusLineSaysWhat)
{
    const WriteCase& c = GetParam();
    EditorGame game(kPlace);
    // The music file must be there before the case opens the panel that lists it. The other cases
    // do not use it.
    game.folder.writeBytes("data/Hintergrundmusik/Regen.mp3", "ID3");
    const QByteArray before = game.script();
    c.write(game);
    const QByteArray after = game.script();
    // Without a change in the file the comparison after undo would hold even if undo did nothing.
    ASSERT_NE(after, before);

    game.undo();
    EXPECT_EQ(game.script(), before);
    EXPECT_EQ(game.status(), "Rückgängig: " + c.description);
    EXPECT_EQ(game.objects(), std::vector<int>({1, 2, 3, 4})) << "the place is loaded again";
    // The first number of an Image entry is its top, 50 for object 2. The position store moved the
    // object, so its control must be put back as well as its entry.
    EXPECT_EQ(game.object(2).top(), PlaceGame::kBildTop + 50) << "as stored before the write";

    game.redo();
    EXPECT_EQ(game.script(), after);
    EXPECT_EQ(game.status(), "Wiederholt: " + c.description);

    // A step that was redone must be ready to be undone again.
    game.undo();
    EXPECT_EQ(game.script(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryWrite, testing::ValuesIn(kWrites), CaseName());

// Whether undo loads the place on screen again: only when the step changed that place's section.
TEST(UndoReload, FollowsWhetherTheStepChangedThePlaceOnScreen)
{
    // Each key is missing from kPlace, so undoing the write must leave it without a value. Section
    // 03 does not exist at all before the write, which makes undo remove the section as well.
    const struct {
        const char* name;
        QString section, key;
        bool reloads;
    } kCases[] = {
        {"an entry of the place on screen", "01", "Aktion2", true},
        {"an entry of another place", "02", "Aktion1", false},
        {"a special script", "Sonderaktionen", "Fenster", false},
        {"a new section for the place on screen, at the end of the file", "03", "Onload", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EditorGame game(kPlace);
        game.folder.writePicture("data/bilder/03.jpg", 16, 12);
        if (c.section == "03")
            loadBild(game.g(), "03");
        const QString place = game.g().state.currentBild;
        // The write goes straight through recordScriptChange, without a panel, so that the cases
        // differ in section and key alone.
        recordScriptChange(game.g(), "Test", [&] {
            writeIni(game.g().scriptFile(), c.section, c.key, "play5");
            return true;
        });
        // The count is taken after the write, so a load caused by the write itself is not put down
        // to undo.
        const int loads = game.g().placeLoads;
        game.undo();
        EXPECT_EQ(readIni(game.g().scriptFile(), c.section, c.key), "");
        EXPECT_EQ(game.g().placeLoads > loads, c.reloads);
        EXPECT_EQ(game.g().state.currentBild, place);
    }
}

TEST(UndoReload, AStepOfAnotherPlaceIsUndoneWithoutLeavingThePlaceOnScreen)
{
    EditorGame game(kPlace);
    const QByteArray before = game.script();
    game.deleteObject(1);
    loadBild(game.g(), "02");
    game.undo();
    EXPECT_EQ(game.script(), before);
    EXPECT_EQ(game.g().state.currentBild, "02");
    // The first "eins" is the start of the game, the second the reload after the deletion, and
    // "zwei" the change to place 02. A fourth entry would mean that undo had loaded a place.
    EXPECT_EQ(game.played(), QStringList({"eins", "eins", "zwei"}));
}

TEST(History, ANewWriteClearsTheRedoSteps)
{
    EditorGame game(kPlace);
    const QByteArray original = game.script();
    game.moveAndStore(1, 3, 0);
    game.undo();
    // The first move has been undone and waits to be redone. This write must discard it, or the
    // redo below would apply a step made for a different file.
    game.moveAndStore(2, 0, 4);
    const QByteArray second = game.script();
    game.redo();
    EXPECT_EQ(game.script(), second);
    EXPECT_EQ(game.status(), "Nichts mehr zu wiederholen.");
    game.undo();
    EXPECT_EQ(game.script(), original);
    game.undo();
    EXPECT_EQ(game.script(), original);
    EXPECT_EQ(game.status(), "Nichts mehr rückgängig zu machen.");
}

TEST(History, AHundredAndFiftyStepsGoBackAndForthByteForByte)
{
    EditorGame game(kPlace);
    // states[0] is the untouched file and states[i] the file after i moves, so undoing move i must
    // give states[i - 1]. For all 150 steps to come back, kHistorySteps must be no less than 150.
    std::vector<QByteArray> states = {game.script()};
    for (int i = 0; i < 150; ++i) {
        // One of the two distances is always 1, so every move changes the file, while the objects
        // take turns.
        game.moveAndStore(1 + i % 4, 1, i % 3);
        states.push_back(game.script());
    }
    for (int i = 150; i > 0; --i) {
        game.undo();
        ASSERT_EQ(game.script(), states[i - 1]) << "undo " << 151 - i;
    }
    for (int i = 1; i <= 150; ++i) {
        game.redo();
        ASSERT_EQ(game.script(), states[i]) << "redo " << i;
    }
}

TEST(History, KeepsTheNewestStepsUpToItsLimit)
{
    EditorGame game(kPlace);
    const QString file = game.g().scriptFile();
    // The loop writes 0 to kHistorySteps + 4, which is five steps more than the history holds.
    // Those that wrote 0 to 4 drop out, the oldest one left wrote 5, and undoing it brings back 4.
    for (int i = 0; i <= kHistorySteps + 4; ++i)
        recordScriptChange(game.g(), "Schritt", [&] {
            writeIni(file, "02", "Zähler", QString::number(i));
            return true;
        });
    int undone = 0;
    // The loop ends because every undo takes one step off undoSteps.
    while (!editHistory(game.g()).undoSteps.empty()) {
        game.undo();
        ++undone;
    }
    EXPECT_EQ(undone, kHistorySteps);
    EXPECT_EQ(readIni(file, "02", "Zähler"), "4") << "the oldest steps went first";
}

// ---------------------------------------------------------------------------------------------------------
// Another program changed the script file.

TEST(OutsideChange, IsNeverOverwrittenByUndoOrRedo)
{
    const struct {
        const char* name;
        bool undoFirst;                          // the step is undone before the change, then redone
        std::function<void(EditorGame&)> change; // what the other program does
    } kCases[] = {
        {"a line added, then undo", false,
         [](EditorGame& t) { t.setScript(t.script() + "[03]\r\nOnload=play7\r\n"); }},
        {"the same length, then redo", true,
         [](EditorGame& t) {
             // Both words have eight letters, so the file keeps its length and the change can be
             // noticed from the contents but not from the size.
             QByteArray bytes = t.script();
             bytes.replace("playeins", "playzehn");
             t.setScript(bytes);
         }},
        {"the file removed, then undo", false, [](EditorGame& t) { QFile::remove(t.folder.realPath("data/skript.txt")); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EditorGame game(kPlace);
        game.moveAndStore(1, 2, 2);
        if (c.undoFirst)
            game.undo();
        c.change(game);
        const bool existed = game.folder.exists("data/skript.txt");
        // A removed file cannot be read, so an empty value stands in for it and the contents are
        // compared only where the file existed.
        const QByteArray changed = existed ? game.script() : QByteArray();
        game.platform().clearBoxes();
        if (c.undoFirst)
            game.redo();
        else
            game.undo();

        ASSERT_EQ(game.platform().boxes().size(), 1u);
        const HeadlessPlatform::ShownBox& box = game.platform().boxes()[0];
        EXPECT_EQ(box.text, kOutsideChange.arg(c.undoFirst ? "wiederholt" : "rückgängig gemacht"));
        EXPECT_EQ(box.title, c.undoFirst ? "Wiederholen" : "Rückgängig");
        EXPECT_EQ(box.icon, MsgIcon::Error);
        // The refused step must not create the removed file again either.
        EXPECT_EQ(game.folder.exists("data/skript.txt"), existed);
        if (existed) {
            EXPECT_EQ(game.script(), changed);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// The keys.

enum class Taken { None, Undo, Redo };

// taken is the action the history is expected to carry out; None means that the file stays as it
// was just before the key.
struct KeyCase {
    const char* name;
    const char* focus; // the control the key goes to; nullptr: the window
    int keyCode;
    int shift;
    bool devMode;
    Taken taken;
};

const KeyCase kKeys[] = {
    {"Ctrl+Z on the window undoes", nullptr, 'Z', ShiftMask::Control, true, Taken::Undo},
    {"Ctrl+Z on the position panel undoes", "Picture1", 'Z', ShiftMask::Control, true, Taken::Undo},
    {"Ctrl+Z on a button undoes", "cmdMove", 'Z', ShiftMask::Control, true, Taken::Undo},
    {"Ctrl+Y redoes", nullptr, 'Y', ShiftMask::Control, true, Taken::Redo},
    {"Ctrl+Shift+Z redoes", "Picture1", 'Z', ShiftMask::Control | ShiftMask::Shift, true, Taken::Redo},
    {"Ctrl+Z in the panel's number box is the box's own", "cmdInfo", 'Z', ShiftMask::Control, true, Taken::None},
    {"Ctrl+Y in the code box is the box's own", "Text1", 'Y', ShiftMask::Control, true, Taken::None},
    {"Ctrl+Z in the name box is the box's own", "Text2", 'Z', ShiftMask::Control, true, Taken::None},
    {"Z alone does nothing", nullptr, 'Z', ShiftMask::None, true, Taken::None},
    {"Ctrl+Alt+Z does nothing", nullptr, 'Z', ShiftMask::Control | ShiftMask::Alt, true, Taken::None},
    {"Ctrl+Z with developer mode switched off does nothing", nullptr, 'Z', ShiftMask::Control, false, Taken::None},
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class HistoryKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(HistoryKeys, ActWhereTheFocusIsNoTextBox)
{
    const KeyCase& c = GetParam();
    EditorGame game(kPlace);
    const QByteArray before = game.script();
    game.moveAndStore(1, 4, 0);
    const QByteArray after = game.script();
    // A redo needs an undone step. The case of Ctrl+Y in the code box gets one too, since a redo
    // taken by mistake could not be seen with nothing to redo.
    if (c.taken == Taken::Redo || (c.taken == Taken::None && c.keyCode == 'Y'))
        game.undo();
    const QByteArray start = game.script();
    // The mode is set last, so that the move and the undo before it still run in developer mode.
    game.g().state.devMode = c.devMode;

    Event e;
    e.type = EventType::KeyDown;
    e.keyCode = c.keyCode;
    e.shift = c.shift;
    // cmdMove is looked up with an index, here 3, the other controls by name alone. The result is
    // used at once, so a name in the table must exist on the window.
    if (c.focus)
        game.platform().raiseEvent(*game.g().frmMain.find(c.focus, c.focus == QString("cmdMove") ? std::optional(3) : std::nullopt), e);
    else
        game.platform().raiseEvent(game.g().frmMain, e);

    const QByteArray expected = c.taken == Taken::Undo ? before : c.taken == Taken::Redo ? after : start;
    EXPECT_EQ(game.script(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistoryKeys, testing::ValuesIn(kKeys), CaseName());

// ---------------------------------------------------------------------------------------------------------
// A large script file.

TEST(HistoryMemory, KeepsOnlyWhatEachWriteChangedOfAFileOfMegabytes)
{
    QStringList lines = kPlace;
    lines << "[Füllung]";
    // A line has 78 characters besides its number and line end, and the numbers have one to five
    // digits: 60000 lines make 4,968,890 characters. Only with the line ends does the file pass
    // the 5,000,000 asked for below, so there is little room for fewer or shorter lines.
    for (int i = 0; i < 60000; ++i)
        lines << QString("Eintrag%1=%2").arg(i).arg(QString(70, QChar(u'a' + i % 26)));
    EditorGame game(lines);
    const QByteArray original = game.script();
    ASSERT_GT(original.size(), 5'000'000);

    for (int i = 0; i < 5; ++i)
        game.moveAndStore(1 + i % 2, 1, 0);
    game.deleteObject(4);
    // Six steps are stored by now. One full copy of the file would go over this limit five hundred
    // times, so the steps can hold little more than the changed parts.
    EXPECT_LT(editHistory(game.g()).storedBytes, 10'000);

    // Six undos match the five moves and the deletion, and the small steps must still rebuild the
    // large file exactly.
    for (int i = 0; i < 6; ++i)
        game.undo();
    EXPECT_EQ(game.script(), original);
}

} // namespace
