// The headless platform: timers on the virtual clock, sleeping, message boxes, popup menus, sounds and the
// input helpers.
#include "support/gamefolder.h"

#include "toolkit/headless/headless_platform.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A form with timers whose ticks are written down as "name@time".
struct ClockFixture : ::testing::Test {
    // Connects the form to the platform, whose clock then drives its timers, and writes down each
    // tick with the time at which it was delivered.
    ClockFixture()
    {
        platform.attach(form);
        form.setHandler([this](Control* c, const Event& e) {
            if (e.type != EventType::Tick)
                return;
            ticks.append(QStringLiteral("%1@%2").arg(c->name()).arg(platform.now()));
            // The tick is written down before the test's own reaction runs, so it stays on record
            // and in order even if that reaction waits, removes the timer or lets other timers
            // tick.
            if (const auto it = onTick.find(c->name()); it != onTick.end())
                it->second();
        });
    }
    Control& timer(const QString& name, int interval, bool enabled = true)
    {
        Control& t = form.add(ControlKind::Timer, name);
        t.setEnabled(enabled);
        t.setInterval(interval);
        return t;
    }
    // Declared before the form and so destroyed after it; the form it is attached to goes first.
    HeadlessPlatform platform;
    Form form{"frmMain"};
    QStringList ticks;
    std::map<QString, std::function<void()>> onTick;
};

// A is due at 30 and 60, B at 20, 40 and 60. At 60 both are due and A goes first because it was
// created first. The clock then moves on to the full 65, not just to the last tick.
TEST_F(ClockFixture, TimersTickInTimeOrderAndTiesInCreationOrder)
{
    timer("A", 30);
    timer("B", 20);
    platform.advance(65);
    EXPECT_EQ(ticks, QStringList({"B@20", "A@30", "B@40", "A@60", "B@60"}));
    EXPECT_EQ(platform.now(), 65);
}

TEST_F(ClockFixture, StoppedTimersAndIntervalZeroNeverTick)
{
    timer("zero", 0);
    timer("stopped", 10, false);
    // This timer is already counting when it is stopped; no time has passed, so nothing may be
    // left over from its start.
    Control& stoppedLater = timer("stoppedLater", 10);
    stoppedLater.setEnabled(false);
    platform.advance(1000);
    EXPECT_TRUE(ticks.isEmpty()) << ticks.join(' ').toStdString();
}

// Each row restarts the count 60 ms after the start. Without a restart the tick would come at 100,
// within the second 60 ms; with it, the tick is due at 60 + 100 = 160.
TEST_F(ClockFixture, EnablingOrSettingTheIntervalRestartsTheCount)
{
    const struct {
        const char* name;
        std::function<void(Control&)> restart;
    } kRestarts[] = {
        {"enabling a running timer", [](Control& t) { t.setEnabled(true); }},
        {"the same interval again", [](Control& t) { t.setInterval(100); }},
        {"disabled and enabled", [](Control& t) {
             t.setEnabled(false);
             t.setEnabled(true);
         }},
    };
    for (const auto& row : kRestarts) {
        SCOPED_TRACE(row.name);
        ticks.clear();
        Control& t = timer(row.name, 100);
        // The clock is not reset between rows, and each row uses up 160 ms, so the rows start at
        // 0, 160 and 320.
        const int64_t start = platform.now();
        platform.advance(60);
        row.restart(t);
        platform.advance(60);
        EXPECT_TRUE(ticks.isEmpty());
        platform.advance(40);
        EXPECT_EQ(ticks, QStringList({QStringLiteral("%1@%2").arg(row.name).arg(start + 160)}));
        // Otherwise the timer would go on ticking into the next row and spoil its list.
        form.remove(t);
    }
}

TEST_F(ClockFixture, TicksThatFallIntoASleepComeOnceAfterIt)
{
    timer("A", 100);
    // Ticks fall due at 100 and 200 during the sleep, but none is delivered while it lasts.
    platform.sleep(250);
    EXPECT_TRUE(ticks.isEmpty());
    EXPECT_EQ(platform.now(), 250);
    // The missed ticks come as a single one at 250, and the count starts anew from there, so the
    // next is due at 350, exactly at the end of this advance.
    platform.advance(100);
    EXPECT_EQ(ticks, QStringList({"A@250", "A@350"}));
    EXPECT_EQ(platform.sleeps(), std::vector<int>({250}));
}

TEST_F(ClockFixture, HandlersThatChangeTimersAreRespected)
{
    Control& a = timer("A", 10);
    Control& b = timer("B", 25);
    onTick["A"] = [&] { a.setEnabled(false); };
    onTick["B"] = [&] {
        // The new interval would make the next tick due at 30; the removal that follows must
        // cancel it. After the removal the reference to the timer must not be used any more.
        b.setInterval(5);
        form.remove(b); // gone before its next tick
        timer("C", 20);
    };
    platform.advance(100);
    // C is created during B's tick at 25 and counts from then on: 45, 65, 85. Its next tick at 105
    // lies beyond the end of the advance.
    EXPECT_EQ(ticks, QStringList({"A@10", "B@25", "C@45", "C@65", "C@85"}));
}

TEST_F(ClockFixture, WaitingOnProcessEventsMakesProgress)
{
    Control& fade = timer("Fade", 5);
    int volume = 0;
    onTick["Fade"] = [&] {
        if (++volume == 100)
            fade.setEnabled(false);
    };
    // The loop ends only because processEvents moves the clock on to ticks that are due; if time
    // stood still there, it would run for ever. A hundred ticks of 5 ms give the 500 expected
    // below.
    while (volume < 100)
        platform.processEvents();
    EXPECT_EQ(platform.now(), 500);
}

TEST_F(ClockFixture, ATimerDoesNotTickAgainWhileItsHandlerWaits)
{
    timer("Fade", 5);
    timer("intervaltimer", 10);
    int depth = 0;
    // The handler waits 20 ms in a loop of its own, from 10 to 30. Its timer falls due again
    // during that time, and a nested tick would raise the depth to 2 and fail the check.
    onTick["intervaltimer"] = [&] {
        EXPECT_EQ(++depth, 1);
        const int64_t until = platform.now() + 20;
        while (platform.now() < until)
            platform.processEvents();
        --depth;
    };
    platform.advance(10);
    // At 10 both timers are due and Fade, created first, goes first. While the other handler
    // waits, Fade goes on ticking at 15, 20, 25 and 30.
    EXPECT_EQ(ticks, QStringList({"Fade@5", "Fade@10", "intervaltimer@10", "Fade@15", "Fade@20", "Fade@25",
                                  "Fade@30"}));
    // No time passes here; the call only delivers the tick that was held back. Its handler waits
    // once more, so further ticks follow, and just the first new entry is compared.
    platform.advance(0);
    ASSERT_GT(ticks.size(), 7);
    EXPECT_EQ(ticks[7], "intervaltimer@30");
}

TEST(HeadlessPlatform, MessageBoxesAnswerFromTheQueueAndAreRecorded)
{
    HeadlessPlatform platform;
    // The queued answer serves the next box only; the boxes after it fall back to the defaults in
    // the table.
    platform.answerNext(MsgResult::No);
    EXPECT_EQ(platform.messageBox("Speichern?", MsgButtons::YesNoCancel, MsgIcon::Question, "Beenden"), MsgResult::No);
    // With nothing queued, a box is answered with Ok or Yes, whichever its buttons offer. The
    // row's name doubles as the text of the box.
    const struct { const char* name; int buttons, answer; } kDefaults[] = {
        {"OK", MsgButtons::Ok, MsgResult::Ok},
        {"OK and Cancel", MsgButtons::OkCancel, MsgResult::Ok},
        {"Yes and No", MsgButtons::YesNo, MsgResult::Yes},
        {"Yes, No and Cancel", MsgButtons::YesNoCancel, MsgResult::Yes},
    };
    for (const auto& row : kDefaults)
        EXPECT_EQ(platform.messageBox(row.name, row.buttons), row.answer) << row.name;
    ASSERT_EQ(platform.boxes().size(), 5u);
    const auto& first = platform.boxes().front();
    EXPECT_EQ(first.text, "Speichern?");
    EXPECT_EQ(first.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(first.icon, MsgIcon::Question);
    EXPECT_EQ(first.title, "Beenden");
    EXPECT_EQ(platform.boxes()[1].title, "Fabelkraft") << "boxes without a title of their own";
    // Entry 0 is the queued box and entry 1 the first row, so entry 2 is the second row.
    EXPECT_EQ(platform.boxTexts().at(2), "OK and Cancel");
    platform.clearBoxes();
    EXPECT_TRUE(platform.boxes().empty());
}

TEST(HeadlessPlatform, PopupMenusChooseWhatIsQueued)
{
    HeadlessPlatform platform;
    Form xtra("xtra");
    platform.attach(xtra);
    QStringList chosen;
    xtra.setHandler([&](Control* c, const Event& e) {
        EXPECT_EQ(c, nullptr);
        if (e.type == EventType::MenuClick)
            chosen.append(e.menuEntry);
    });
    const PopupMenu menu{"mnuAktionsmenü", "Aktionsmenü",
                         {{"mnuAusführen", "Aktion ausführen"}, {"mnuImagedel", "Image löschen", false}}};
    platform.popupMenu(xtra, menu); // nothing queued: closed without a choice
    platform.chooseNextPopupEntry("mnuImagedel");
    // A queued choice is used up even when its entry is disabled; if it stayed in the queue, the
    // next menu would meet it again instead of the entry queued for it.
    platform.popupMenu(xtra, menu); // disabled
    platform.chooseNextPopupEntry("mnuAusführen");
    platform.popupMenu(xtra, menu);
    // An entry chosen directly reaches the handler as a menu click too, but opens no popup, which
    // is why three popups are counted below.
    platform.chooseMenuEntry(xtra, "mnuBearbeiten");
    EXPECT_EQ(chosen, QStringList({"mnuAusführen", "mnuBearbeiten"}));
    ASSERT_EQ(platform.popups().size(), 3u);
    EXPECT_EQ(platform.popups()[0].form, "xtra");
    EXPECT_EQ(platform.popups()[0].menu, "mnuAktionsmenü");
}

TEST(HeadlessPlatform, InputReachesOnlyVisibleEnabledControls)
{
    HeadlessPlatform platform;
    Form form("frmMain");
    platform.attach(form);
    std::vector<std::pair<const Control*, Event>> events;
    form.setHandler([&](Control* c, const Event& e) { events.emplace_back(c, e); });
    Control& panel = form.add(ControlKind::PictureBox, "Picture5");
    Control& inside = form.add(ControlKind::CommandButton, "Command1", std::nullopt, &panel);
    Control& button = form.add(ControlKind::CommandButton, "skinbutton", 0);

    const struct {
        const char* name;
        std::function<void()> prepare;
        bool delivered;
    } kCases[] = {
        {"visible and enabled", [] {}, true},
        {"hidden", [&] { button.setVisible(false); }, false},
        {"disabled", [&] { button.setEnabled(false); }, false},
    };
    for (const auto& row : kCases) {
        // Each row starts from a visible, enabled button, so that only its own preparation decides
        // whether the click arrives.
        button.setVisible(true);
        button.setEnabled(true);
        row.prepare();
        EXPECT_EQ(platform.click(button), row.delivered) << row.name;
    }
    // The button itself is still visible and enabled; hiding its container is enough to keep input
    // away.
    panel.setVisible(false);
    EXPECT_FALSE(platform.click(inside)) << "inside a hidden panel";
    panel.setVisible(true);
    // Drops the clicks delivered so far, so that the positions checked below start at 0.
    events.clear();

    EXPECT_TRUE(platform.mouseDown(inside, MouseButton::Right, 30, 45, 1));
    EXPECT_TRUE(platform.doubleClick(inside));
    EXPECT_TRUE(platform.keyDown(panel, 37));
    EXPECT_TRUE(platform.mouseMove(nullptr, 5, 6));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].second.type, EventType::MouseDown);
    EXPECT_EQ(events[0].second.button, MouseButton::Right);
    EXPECT_EQ(events[0].second.shift, 1);
    EXPECT_EQ(events[0].second.x, 30);
    EXPECT_EQ(events[0].second.y, 45);
    EXPECT_EQ(events[1].second.type, EventType::DoubleClick);
    EXPECT_EQ(events[2].first, &panel);
    EXPECT_EQ(events[2].second.keyCode, 37);
    EXPECT_EQ(events[3].first, nullptr) << "over the form itself";
    EXPECT_EQ(events[3].second.type, EventType::MouseMove);
}

TEST(HeadlessPlatform, SoundsScreenClipboardAndTheEnd)
{
    HeadlessPlatform platform;
    GameFolder folder;
    const QString there = folder.writeBytes("data/sound/tür.wav", "RIFF");
    platform.playSound(there);
    // A sound whose file is missing is recorded all the same, marked as not existing, and raises
    // no error.
    platform.playSound(folder.realPath("data/sound/fehlt.wav"));
    ASSERT_EQ(platform.sounds().size(), 2u);
    EXPECT_EQ(platform.sounds()[0].path, there);
    EXPECT_TRUE(platform.sounds()[0].exists);
    EXPECT_FALSE(platform.sounds()[1].exists);

    // A pixel is 15 twips wide and high, so a width of 1366 pixels is 20490 twips.
    EXPECT_EQ(platform.screenWidthTwips(), 1366 * 15);
    EXPECT_EQ(platform.screenHeightTwips(), 768 * 15);
    platform.setScreenPixels(960, 540);
    EXPECT_EQ(platform.screenWidthTwips() / platform.twipsPerPixelX(), 960);
    EXPECT_EQ(platform.screenHeightTwips() / platform.twipsPerPixelY(), 540);

    platform.setClipboardText("bug@example.org");
    EXPECT_EQ(platform.clipboardText(), "bug@example.org");
    platform.clearClipboard();
    EXPECT_TRUE(platform.clipboardText().isEmpty());

    EXPECT_FALSE(platform.ended());
    // The call returns and only notes the end and the status, so the test can go on and look at
    // both.
    platform.endProgram(3);
    EXPECT_TRUE(platform.ended());
    EXPECT_EQ(platform.exitStatus(), 3);
}

} // namespace
