// The position panel: opening it from an object's menu, moving the object with keys and buttons, the steps
// and the number box, "?" in window coordinates, hiding, storing the position back into the Image entry,
// the message for a number without an object, dragging the panel, and Escape.
#include "editor/positionpanel.h"

#include "data/profile.h"
#include "editor/placeeditor.h"
#include "support/case_name.h"
#include "support/file_size_limit.h"
#include "support/locale_scope.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Object 1 lies 10 design pixels below and 20 right of bild's corner, object 2 at 50 and 60.
const QStringList kPlace = {"[01]", "Onload=playonload", "Image1=" + image(10, 20, "a.png"),
                            "Image2=" + image(50, 60, "b.png"), "[02]", "Image1=" + image(0, 0, "c.png")};

// Shift has a default so that the table can write a plain key as {code}.
struct Key {
    int code;
    int shift = ShiftMask::None;
};

// The step is text because it is put into cmdSpeed as an author would type it, which allows rows
// such as "schnell"; stepAfter is what the box must read after the last key.
struct MoveCase {
    const char* name;
    QString step;
    std::vector<Key> keys;
    double right, down;   // how far object 1 moved, in window pixels
    QString stepAfter;
};

// Movements add up: at step 2, one Left and two Rights give 2 to the right, two Ups and one Down
// give 2 up, hence 2, -2. F turns 10 into 1 and everything else into 10. In the last row the two H
// cancel out, and the Right after Escape must no longer move the object.
const MoveCase kMoves[] = {
    {"Right arrow moves one pixel at step 1", "1", {{KeyCode::Right}}, 1, 0, "1"},
    {"each arrow moves by the step its way", "2", {{KeyCode::Left}, {KeyCode::Up}, {KeyCode::Up}, {KeyCode::Down},
                                                   {KeyCode::Right}, {KeyCode::Right}}, 2, -2, "2"},
    {"F makes the step 10", "1", {{'F'}, {KeyCode::Right}, {KeyCode::Down}}, 10, 10, "10"},
    {"F again gives 1", "1", {{'F'}, {'F'}, {KeyCode::Left}}, -1, 0, "1"},
    {"F makes any other step 10", "3", {{'F'}, {KeyCode::Up}}, 0, -10, "10"},
    {"F with Shift is F", "10", {{'F', ShiftMask::Shift}, {KeyCode::Right}}, 1, 0, "1"},
    {"F on a step that is no number makes it 10", "schnell", {{'F'}, {KeyCode::Down}}, 0, 10, "10"},
    {"a negative step moves the other way", "-4", {{KeyCode::Right}}, -4, 0, "-4"},
    {"H twice, other keys and Escape move nothing", "5", {{'H'}, {'H'}, {'X'}, {KeyCode::Escape}, {KeyCode::Right}}, 0, 0, "5"},
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class PanelMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(PanelMoves, MoveTheObjectOnScreenOnly)
{
    const MoveCase& c = GetParam();
    EditorGame game(kPlace);
    const QByteArray before = game.script();
    game.openPanelOn(1);
    game.g().frmMain.cmdSpeed.setText(c.step);
    // Taken after the panel has opened, so the differences below come from the keys alone.
    const double left = game.object(1).left(), top = game.object(1).top();
    for (const Key& key : c.keys)
        game.press(key.code, key.shift);

    EXPECT_DOUBLE_EQ(game.object(1).left() - left, c.right);
    EXPECT_DOUBLE_EQ(game.object(1).top() - top, c.down);
    EXPECT_EQ(game.g().frmMain.cmdSpeed.text(), c.stepAfter);
    EXPECT_TRUE(game.object(1).visible());
    // Moving changes the screen only; the script stays untouched until Return stores the position.
    EXPECT_EQ(game.script(), before);
    EXPECT_TRUE(game.platform().boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelMoves, testing::ValuesIn(kMoves), CaseName());

TEST(PanelOpening, TheTwoMenuEntriesShowThePanelWithTheFocusAndTheRightNumber)
{
    EditorGame game(kPlace);
    MainWindow& w = game.g().frmMain;
    EXPECT_FALSE(w.Picture1.visible());
    // Object 2 is chosen so that the later opening from object 1 can tell the entries apart:
    // "mnuBearbeiten" sets the number to that of the object, "mnuVerschieben" leaves it at 2.
    game.openPanelOn(2);
    EXPECT_TRUE(w.Picture1.visible());
    EXPECT_EQ(w.cmdInfo.text(), "2");
    EXPECT_EQ(w.focus(), &w.Picture1);

    game.press(KeyCode::Escape);
    EXPECT_FALSE(w.Picture1.visible());
    EXPECT_NE(w.focus(), &w.Picture1);
    game.chooseForObject(1, "mnuVerschieben");
    EXPECT_TRUE(w.Picture1.visible());
    EXPECT_EQ(w.cmdInfo.text(), "2") << "\"Verschieben-Menü einblenden\" keeps the number";
    EXPECT_EQ(w.focus(), &w.Picture1);
}

TEST(PanelButtons, EachButtonRunsItsActionAndGivesTheFocusBack)
{
    EditorGame game(kPlace);
    MainWindow& w = game.g().frmMain;
    game.openPanelOn(1);
    w.cmdSpeed.setText("7");
    const double left = game.object(1).left(), top = game.object(1).top();
    // The offsets are totals from the start, not per click: button 3 goes right to 7, 0, button 4
    // down to 7, 7, button 1 left to 0, 7 and button 2 up, back to 0, 0.
    const struct {
        int button;
        double right, down;
    } kButtons[] = {{3, 7, 0}, {4, 7, 7}, {1, 0, 7}, {2, 0, 0}};
    for (const auto& b : kButtons) {
        // The focus is put on the button first, otherwise the check below would pass even if the
        // click never gave it back to the panel.
        w.setFocus(&w.cmdMove(b.button));
        ASSERT_TRUE(game.platform().click(w.cmdMove(b.button)));
        EXPECT_DOUBLE_EQ(game.object(1).left() - left, b.right) << "button " << b.button;
        EXPECT_DOUBLE_EQ(game.object(1).top() - top, b.down) << "button " << b.button;
        EXPECT_EQ(w.focus(), &w.Picture1) << "button " << b.button;
    }
    // Button 5 does what H does: the first click hides the object and the second shows it again.
    game.platform().click(w.cmdMove(5));
    EXPECT_FALSE(game.object(1).visible());
    game.platform().click(w.cmdMove(5));
    EXPECT_TRUE(game.object(1).visible());
}

TEST(PanelNumber, NAndBCountWithoutCheckingAndTheNextActionSaysThereIsNoSuchObject)
{
    EditorGame game(kPlace);
    MainWindow& w = game.g().frmMain;
    game.openPanelOn(1);
    game.press('N');
    // Two N count 1 to 3, past the last object of place 01, which has two. No box appears yet
    // because the number is only looked up when an action needs the object.
    game.press('N', ShiftMask::Shift);
    EXPECT_EQ(w.cmdInfo.text(), "3");
    EXPECT_TRUE(game.platform().boxes().empty());
    game.press(KeyCode::Right);
    ASSERT_EQ(game.platform().boxes().size(), 1u);
    EXPECT_EQ(game.platform().boxes()[0].text, "Bild Nummer 3 existiert nicht");
    EXPECT_EQ(game.platform().boxes()[0].title, "Error");
    EXPECT_EQ(game.platform().boxes()[0].icon, MsgIcon::Error);

    // Three B count 3 down to 0, so there is no lower stop at 1 either.
    game.press('B');
    game.press('B');
    game.press('B');
    EXPECT_EQ(w.cmdInfo.text(), "0");
    game.press('H');
    EXPECT_EQ(game.platform().boxTexts().last(), "Bild Nummer 0 existiert nicht");
    // From 0 one N leads back to 1, and H works again: a failed action leaves the panel usable.
    game.press('N');
    game.press('H');
    EXPECT_FALSE(game.object(1).visible());
}

// Every action on a number box or step box that holds no usable number ends in the same message, and what
// the action did on screen before it failed stays.
TEST(PanelNumber, WhatHoldsNoObjectOrNoNumberShowsTheMessage)
{
    // The message quotes the number box even when the step is at fault: "viel" as the step still
    // gives "Bild Nummer 1 existiert nicht". With an empty box two spaces stand where the number
    // would be.
    const struct {
        const char* name;
        QString number, step;
        int key;
    } kCases[] = {
        {"a number box without a number", "zwei", "1", KeyCode::Left},
        {"an empty number box", "", "1", 'H'},
        {"a step box without a number", "1", "viel", KeyCode::Up},
        {"B on a number box without a number", "zwei", "1", 'B'},
        {"N on a number box without a number", "", "1", 'N'},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that the list of boxes compared below holds this case's
        // message alone.
        EditorGame game(kPlace);
        MainWindow& w = game.g().frmMain;
        game.openPanelOn(1);
        w.cmdInfo.setText(c.number);
        w.cmdSpeed.setText(c.step);
        const double left = game.object(1).left(), top = game.object(1).top();
        game.press(c.key);
        EXPECT_EQ(game.platform().boxTexts(), QStringList({"Bild Nummer " + c.number + " existiert nicht"}));
        // N and B on text that is no number must leave the box as it was, not replace it with a
        // count.
        EXPECT_EQ(w.cmdInfo.text(), c.number);
        EXPECT_EQ(game.object(1).left(), left);
        EXPECT_EQ(game.object(1).top(), top);
        EXPECT_TRUE(game.object(1).visible());
    }
}

TEST(PanelWhere, QuestionMarkShowsTheWindowPositionInTheSystemsNumberFormat)
{
    GermanLocale german;
    EditorGame game(kPlace, 1280, 960); // scale factor 2
    MainWindow& w = game.g().frmMain;
    game.openPanelOn(1);
    // The comma is read as the decimal sign here too. The step counts window pixels, so 2.5 is not
    // doubled by the scale factor.
    w.cmdSpeed.setText("2,5");
    game.press(KeyCode::Right);
    game.platform().click(w.cmdMove(0));
    // bild's corner 32, 40; the entry's 20 and 10 doubled; then 2.5 to the right.
    ASSERT_EQ(game.platform().boxes().size(), 1u);
    EXPECT_EQ(game.platform().boxes()[0].text, "X: 74,5 Y: 60");
    EXPECT_EQ(game.platform().boxes()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(game.platform().boxes()[0].title, kProgramTitle);
}

// ---------------------------------------------------------------------------------------------------------
// Storing.

TEST(PanelStore, AtScaleTwoStoresDesignPixelsWithHalvesToEvenAndWritesNothingElse)
{
    // The entry starts at 0;0, so the stored numbers are the moves alone, divided by the scale
    // factor.
    EditorGame game({"[01]", "Onload=playonload", "Image1=1;0;True;0;0;1;1;False;aktionen\\a.png;True;0",
                     "Aktion1=play1"},
                    1280, 960);
    MainWindow& w = game.g().frmMain;
    const QString before = QString::fromLatin1(game.script());
    game.openPanelOn(1);
    w.cmdSpeed.setText("60");
    game.press(KeyCode::Down);
    // The box is changed between the keys because both directions use the one step.
    w.cmdSpeed.setText("31");
    game.press(KeyCode::Right);
    game.platform().answerNext(MsgResult::Yes);
    game.press(KeyCode::Return);

    ASSERT_EQ(game.platform().boxes().size(), 1u);
    const HeadlessPlatform::ShownBox& question = game.platform().boxes()[0];
    // The question shows window pixels, top first: 40 + 60 = 100 and 32 + 31 = 63, with 32, 40 as
    // bild's corner.
    EXPECT_EQ(question.text, "Bild/Skinimage=01/1\r\n\r\nPosition(T/L)=100/63\r\n\r\nEintragen?");
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.title, kProgramTitle);
    QString expected = before;
    // The file gets design pixels: 60 / 2 = 30 and 31 / 2 = 15.5, which goes to the even 16.
    // Comparing the whole text shows that Onload and Aktion1 were left alone.
    expected.replace("True;0;0;1", "True;30;16;1");
    EXPECT_EQ(QString::fromLatin1(game.script()), expected);
    // The single "onload" comes from entering the place at the start; loading it again after the
    // store would add a second.
    EXPECT_EQ(game.played(), QStringList({"onload"})) << "the place is not loaded again";
    EXPECT_EQ(game.status(), "");
    EXPECT_TRUE(w.Picture1.visible());
}

struct StoreCase {
    const char* name;
    QString entry;  // Image1's entry in the file when it is stored; empty: no entry at all
    int right, down; // the move before storing, in window pixels
    QString stored;
};

// Counted from one, field 4 is the top and field 5 the left. In the first row 5 right and 3 up
// turn 10;20 into 7;25; in the last, 10 - 12 and 20 - 30 give -2;-10. An entry that is gone still
// yields eleven fields, ten of them separated by semicolons around a position taken from the
// object on screen.
const StoreCase kStores[] = {
    {"eleven fields keep all but the position", "0;0;True;10;20;1;1;False;aktionen\\a.png;True;0", 5, -3,
     "0;0;True;7;25;1;1;False;aktionen\\a.png;True;0"},
    {"nine fields become eleven, the tenth empty and the eleventh the first again", "9;8;7;10;20;4;3;2;1", 0, 0,
     "9;8;7;10;20;4;3;2;1;;9"},
    {"what stands after the eleventh field is dropped", "1;2;3;10;20;6;7;8;9;10;11;12;13", 0, 1,
     "1;2;3;11;20;6;7;8;9;10;11"},
    {"an entry that is gone comes back with the position alone", "", 0, 0, ";;;10;20;;;;;;"},
    {"a place above and left of bild stores negative numbers", "0;0;True;10;20;1;1;False;a;True;0", -30, -12,
     "0;0;True;-2;-10;1;1;False;a;True;0"},
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

class PanelStores : public testing::TestWithParam<StoreCase> {};

TEST_P(PanelStores, WriteElevenFieldsWithTheNewPosition)
{
    const StoreCase& c = GetParam();
    EditorGame game(kPlace);
    const QStringList lines = {"[01]", "Onload=playonload", c.entry.isEmpty() ? "" : "Image1=" + c.entry,
                               "Image2=" + image(50, 60, "b.png")};
    // The file is replaced after the place was loaded, so the object still stands where kPlace put
    // it, at 10 and 20, while the other fields have to be read from the file when storing.
    game.setScript((lines.join("\r\n") + "\r\n").toLatin1());
    game.moveAndStore(1, c.right, c.down);
    EXPECT_EQ(readIni(game.g().scriptFile(), "01", "Image1"), c.stored);
    // The neighbouring entry must come through the rewrite unchanged.
    EXPECT_EQ(readIni(game.g().scriptFile(), "01", "Image2"), image(50, 60, "b.png"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelStores, testing::ValuesIn(kStores), CaseName());

TEST(PanelStore, HiddenThenOkAnsweredNoShowsTheObjectAndWritesNothing)
{
    EditorGame game(kPlace);
    const QByteArray before = game.script();
    game.openPanelOn(2);
    game.press('H');
    EXPECT_FALSE(game.object(2).visible());
    game.platform().answerNext(MsgResult::No);
    game.press(KeyCode::Return);
    // Return shows a hidden object again even when the answer is No; the answer decides only about
    // the file.
    EXPECT_TRUE(game.object(2).visible());
    EXPECT_EQ(game.script(), before);
    EXPECT_EQ(game.platform().boxes().size(), 1u);
}

TEST(PanelStore, APositionBeyondSixteenBitsIsTheMessageAndNothingIsWritten)
{
    EditorGame game(kPlace);
    const QByteArray before = game.script();
    game.openPanelOn(1);
    // Hidden first, so that the object being visible at the end proves that Return showed it
    // before the store gave up.
    game.press('H');
    // At scale factor 1 the object ends at 20 + 40000 = 40020 from bild's left edge, above 32767,
    // the largest signed 16-bit number.
    game.g().frmMain.cmdSpeed.setText("40000");
    game.press(KeyCode::Right);
    game.platform().answerNext(MsgResult::Yes);
    game.press(KeyCode::Return);
    EXPECT_EQ(game.platform().boxTexts().last(), "Bild Nummer 1 existiert nicht");
    EXPECT_TRUE(game.object(1).visible()) << "shown before the store failed";
    EXPECT_EQ(game.script(), before);
}

TEST(PanelStore, AFileThatCannotBeWrittenIsReported)
{
    EditorGame game(kPlace);
    const QByteArray before = game.script();
    game.openPanelOn(1);
    game.press(KeyCode::Right);
    game.platform().answerNext(MsgResult::Yes);
    {
        // The limit lasts only for this block, so just the store meets it. The script is longer
        // than 50 bytes and cannot be written whole.
        FileSizeLimit full(50);
        game.press(KeyCode::Return);
    }
    // A failed write must not leave a shortened script behind.
    EXPECT_EQ(game.script(), before);
    // The first box is the question, the second the error.
    ASSERT_EQ(game.platform().boxes().size(), 2u);
    EXPECT_EQ(game.platform().boxes()[1].icon, MsgIcon::Error);
    EXPECT_TRUE(game.platform().boxes()[1].text.contains("nicht in \\data\\skript.txt geschrieben"));
}

// ---------------------------------------------------------------------------------------------------------
// Dragging and the text boxes.

TEST(PanelDrag, TheLeftButtonDragsThePanelByHowFarThePointerMovedFromWhereItWentDown)
{
    EditorGame game(kPlace);
    Control& panel = game.panel();
    game.openPanelOn(1);
    const double left = panel.left(), top = panel.top();
    // The position is kept as whole numbers, 10.4 as 10 and 5.6 as 6. A press of the right button
    // records it as well.
    game.platform().mouseDown(panel, MouseButton::Right, 10.4, 5.6);
    EXPECT_EQ(game.g().frmMain.mx, 10);
    EXPECT_EQ(game.g().frmMain.my, 6);
    // The panel moves by the pointer's distance from the recorded point: 20 - 10 = 10 and 9 - 6 =
    // 3. What counts is the button held during the move, not the one that was pressed.
    game.platform().mouseMove(panel, 20, 9, MouseButton::Left);
    EXPECT_EQ(panel.left(), left + 10);
    EXPECT_EQ(panel.top(), top + 3);
    game.platform().mouseMove(panel, 50, 50, MouseButton::Left | MouseButton::Right);
    game.platform().mouseMove(panel, 50, 50, MouseButton::None);
    EXPECT_EQ(panel.left(), left + 10) << "only the left button alone drags";
}

TEST(PanelKeys, TheNumberBoxesKeepTheirOwnKeys)
{
    EditorGame game(kPlace);
    MainWindow& w = game.g().frmMain;
    game.openPanelOn(1);
    const double left = game.object(1).left();
    for (Control* box : {&w.cmdInfo, &w.cmdSpeed}) {
        // Each key would leave a trace if the panel took it: N and B change the number, F the
        // step, Right the object's place, Escape closes the panel and Return asks its question.
        // The casts give the list one element type, as char and int cannot be mixed in it.
        for (int key : {int('N'), int('B'), int('F'), KeyCode::Right, KeyCode::Escape, KeyCode::Return})
            game.platform().keyDown(*box, key);
    }
    EXPECT_EQ(w.cmdInfo.text(), "1");
    EXPECT_EQ(w.cmdSpeed.text(), "1");
    EXPECT_EQ(game.object(1).left(), left);
    EXPECT_TRUE(w.Picture1.visible());
    EXPECT_TRUE(game.platform().boxes().empty());
}

} // namespace
