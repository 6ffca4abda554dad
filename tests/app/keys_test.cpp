// The window's own keys, pressed as a player presses them: F5 and F7 open the chooser, Ctrl+Q and Escape ask
// the quit question, Escape closes the open chooser or skips a running video first; the open chooser takes
// no other key; a text box and the editor's panels keep Escape; a key held down acts once.
#include "support/itemgame.h"

#include "app/events.h"
#include "editor/editorevents.h"
#include "support/case_name.h"
#include "toolkit/events.h"

using namespace itemgame;

namespace {

// Key codes as Event.keyCode carries them; letters are passed as their capital character, such as
// 'Q'.
constexpr int kF5 = 116, kF7 = 118, kEscape = 27;
constexpr int kShift = 1, kControl = 2;

// The state the game is brought into before the key goes down.
enum class Before { Playing, SaveChooser, LoadChooser, Video };
enum class FocusOn { Window, TextBox, PositionPanel };
// The state after the key. SaveChooser and LoadChooser also stand for a chooser that was open
// already and stays: F7 over the save chooser expects SaveChooser, not LoadChooser.
enum class After { Nothing, SaveChooser, LoadChooser, ChooserClosed, VideoSkipped, QuitQuestion };

struct KeyCase {
    const char* name;
    int keyCode;
    int shift;
    Before before;
    FocusOn focus;
    After after;
    // Last and with a default, so that a row leaves it out unless it plays the repeats of a held
    // key.
    bool autoRepeat = false;
};

// Several rows differ from another in one field only, which shows what decides. F5 in play opens
// the save chooser; the same row with kShift, or with autoRepeat set, expects Nothing.
const KeyCase kKeyCases[] = {
    {"F5 opens the save chooser", kF5, 0, Before::Playing, FocusOn::Window, After::SaveChooser},
    {"F7 opens the load chooser", kF7, 0, Before::Playing, FocusOn::Window, After::LoadChooser},
    {"F7 leaves an open save chooser as it is", kF7, 0, Before::SaveChooser, FocusOn::Window, After::SaveChooser},
    {"F5 leaves an open load chooser as it is", kF5, 0, Before::LoadChooser, FocusOn::Window, After::LoadChooser},
    {"F5 works with the focus in a text box", kF5, 0, Before::Playing, FocusOn::TextBox, After::SaveChooser},
    {"Shift F5 is no key of the player", kF5, kShift, Before::Playing, FocusOn::Window, After::Nothing},
    {"Ctrl Q asks the quit question", 'Q', kControl, Before::Playing, FocusOn::Window, After::QuitQuestion},
    {"Q alone is no key of the player", 'Q', 0, Before::Playing, FocusOn::Window, After::Nothing},
    {"Ctrl Q leaves the open chooser alone", 'Q', kControl, Before::SaveChooser, FocusOn::Window, After::SaveChooser},
    {"Escape closes the save chooser", kEscape, 0, Before::SaveChooser, FocusOn::Window, After::ChooserClosed},
    {"Escape closes the load chooser", kEscape, 0, Before::LoadChooser, FocusOn::Window, After::ChooserClosed},
    {"Escape skips a running video", kEscape, 0, Before::Video, FocusOn::Window, After::VideoSkipped},
    {"Escape asks the quit question where nothing else takes it", kEscape, 0, Before::Playing, FocusOn::Window,
     After::QuitQuestion},
    {"Escape stays with a text box", kEscape, 0, Before::Playing, FocusOn::TextBox, After::Nothing},
    {"Escape stays with the position panel", kEscape, 0, Before::Playing, FocusOn::PositionPanel, After::Nothing},
    {"a key held down acts once", kF5, 0, Before::Playing, FocusOn::Window, After::Nothing, true},
};

// googletest makes a new fixture for each row, so the ItemWorld it inherits is fresh as well, and
// no chooser, box or flag passes from one row to the next.
class PlayerKeys : public ::testing::TestWithParam<KeyCase>, public ItemWorld {};
// googletest finds this through the namespace of KeyCase, so it has to stay beside the struct;
// failures then show the row's name instead of its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// Brings the game into the row's state, presses one key and then checks chooser, boxes, video and
// quit state in every row, so a key that does something besides its expected effect fails too.
TEST_P(PlayerKeys, DoWhatThePlayerExpects)
{
    const KeyCase& c = GetParam();
    start();
    wireEvents(g(), &editorEvents());
    MainWindow& w = g().frmMain;
    Control& video = w.WindowsMediaPlayer1;
    if (c.before == Before::SaveChooser || c.before == Before::LoadChooser) {
        // Opened by its menu button, 2 to save and 3 to load, instead of by setting Picture2
        // visible, so that the tag compared below comes from the game itself.
        ASSERT_TRUE(platform().click(*w.skinbutton(c.before == Before::SaveChooser ? 2 : 3)));
    }
    if (c.before == Before::Video) {
        // No film is played: the control is only made visible. The script sets a flag that no
        // other step of this test sets, so bflag 50 shows whether it ran.
        g().state.afterVideoScript = QStringLiteral("bflg%50%True");
        video.setVisible(true);
    }
    // Null stands for the window itself. The focus is not really set here; the key is raised
    // directly at the chosen control.
    Control* focus = c.focus == FocusOn::TextBox         ? &w.Text1
                     : c.focus == FocusOn::PositionPanel ? &w.Picture1
                                                         : nullptr;
    // Queued before the key, because a question is answered while the key is still being handled.
    // Cancel keeps the game running, which the last two checks rely on.
    platform().answerNext(MsgResult::Cancel);

    Event key;
    key.type = EventType::KeyDown;
    key.keyCode = c.keyCode;
    key.shift = c.shift;
    key.autoRepeat = c.autoRepeat;
    if (focus)
        platform().raiseEvent(*focus, key);
    else
        platform().raiseEvent(w, key);

    const bool chooserExpected = c.after == After::SaveChooser || c.after == After::LoadChooser;
    EXPECT_EQ(w.Picture2.visible(), chooserExpected);
    // Visibility alone would not notice a save chooser that turned into a load chooser; the tag
    // tells them apart.
    if (chooserExpected) {
        EXPECT_EQ(w.Picture2.tag(), c.after == After::SaveChooser ? "Speichern" : "Laden");
    }
    // The count is asserted, not just expected, since the next line reads the first box and must
    // not run on an empty list.
    if (c.after == After::QuitQuestion) {
        ASSERT_EQ(platform().boxes().size(), 1u);
        EXPECT_EQ(platform().boxes()[0].title, "Beenden");
    } else {
        EXPECT_TRUE(platform().boxes().empty()) << platform().boxTexts().join(" | ").toStdString();
    }
    // True only for a row that starts with a video and does not skip it. The rows without one
    // expect the control to stay hidden.
    EXPECT_EQ(video.visible(), c.before == Before::Video && c.after != After::VideoSkipped);
    EXPECT_EQ(g().state.bflag[50], c.after == After::VideoSkipped) << "the after-video script runs once skipped";
    EXPECT_FALSE(g().state.quitAfterSave);
    EXPECT_FALSE(platform().ended());
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayerKeys, ::testing::ValuesIn(kKeyCases), CaseName());

// Alt+Enter and F11 switch between the whole screen and a window, also under the open chooser, which stays
// open; a text box keeps Enter, Alt with it too.
TEST(WindowKeys, SwitchBetweenTheScreenAndAWindow)
{
    struct Case {
        const char* name;
        int keyCode;
        int shift;
        bool inTextBox;
        bool underChooser;
        bool switches;
    };
    // The next bit of the same mask as kShift = 1 and kControl = 2.
    constexpr int kAlt = 4, kEnter = 13, kF11 = 122;
    // In a text box the two shortcuts part ways: Alt+Enter stays with the box, while F11 still
    // switches.
    const Case kCases[] = {
        {"Alt Enter", kEnter, kAlt, false, false, true},
        {"F11", kF11, 0, false, false, true},
        {"F11 under the open chooser", kF11, 0, false, true, true},
        {"Enter alone", kEnter, 0, false, false, false},
        {"Alt Enter in a text box", kEnter, kAlt, true, false, false},
        {"F11 in a text box", kF11, 0, true, false, true},
    };
    // Each case starts a world of its own, so the window state left by one does not decide the
    // next.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld t;
        t.start();
        wireEvents(t.g(), &editorEvents());
        MainWindow& w = t.g().frmMain;
        if (c.underChooser) {
            ASSERT_TRUE(t.platform().click(*w.skinbutton(2)));
        }
        Event key;
        key.type = EventType::KeyDown;
        key.keyCode = c.keyCode;
        key.shift = c.shift;
        // Two presses prove a switch in both directions. With switches true, press 1 expects
        // windowed() true and press 2 false again; with switches false, both expect false.
        for (int press = 1; press <= 2; ++press) {
            if (c.inTextBox)
                t.platform().raiseEvent(w.Text1, key);
            else
                t.platform().raiseEvent(w, key);
            EXPECT_EQ(w.windowed(), c.switches && press == 1) << "press " << press;
        }
        // Switching must neither close an open chooser nor open one.
        EXPECT_EQ(w.Picture2.visible(), c.underChooser);
        EXPECT_TRUE(t.platform().boxes().empty());
    }
}

// Escape in the chooser that the quit question opened cancels the quit as "abbrechen" does.
TEST(PlayerKeysQuit, EscapeInTheQuitChooserCancelsTheQuit)
{
    ItemWorld t;
    t.start();
    wireEvents(t.g(), &editorEvents());
    // The answer has to be waiting before the click, because the quit button asks its question
    // during it.
    t.platform().answerNext(MsgResult::Yes);
    ASSERT_TRUE(t.platform().click(*t.g().frmMain.skinbutton(1)));
    // Asserted first, since the check at the end that the flag is false would prove nothing if the
    // flag had never been set.
    ASSERT_TRUE(t.g().state.quitAfterSave);

    Event escape;
    escape.type = EventType::KeyDown;
    escape.keyCode = kEscape;
    t.platform().raiseEvent(t.g().frmMain, escape);

    EXPECT_FALSE(t.g().frmMain.Picture2.visible());
    EXPECT_FALSE(t.g().state.quitAfterSave);
}

} // namespace
