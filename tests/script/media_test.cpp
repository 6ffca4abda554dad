// Timers, sound, video and music on the virtual clock: interval lists tick by tick, "wait", sound effects,
// videos that end or are skipped with their after-video script run once, the music paused for a video, and
// the music change of a place load with its fades and the "MusicFade" setting.
#include "support/locale_scope.h"
#include "support/printqstring.h"
#include "script/media.h"

#include "scene/scene.h"
#include "script/interpreter.h"
#include "script/mediagame.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

const QString kInvalidCommandTitle = QStringLiteral("Ungültige Anweisung im Ablaufskript");

// The places of the music tests: each names its piece; 04 spells 01's piece in other letters and 05 has none.
const QStringList kPlaces = {
    "[01]", "Hintergrundmusik=wald.mp3",  "[02]", "Hintergrundmusik=Höhle.mp3", "[03]",
    "Hintergrundmusik=Meer.mp3",          "[04]", "Hintergrundmusik=WALD.MP3",  "[05]",
};

// ---------------------------------------------------------------------------------------------------------
// Interval lists: what each tick of intervaltimer shows.

struct Tick {
    int64_t at;     // ms on the virtual clock
    QString status; // the status line right after the tick
    bool operator==(const Tick& o) const { return at == o.at && status == o.status; }
};

std::ostream& operator<<(std::ostream& os, const Tick& t)
{
    return os << "{" << t.at << " ms, \"" << t.status.toStdString() << "\"}";
}

// Runs the command (none when empty) and records every tick of intervaltimer until the clock reaches the end,
// with the text that the tick put on the status line ("" when it showed nothing new).
std::vector<Tick> ticksOf(MediaGame& game, const QString& command, int64_t until)
{
    std::vector<Tick> ticks;
    if (!command.isEmpty())
        runScript(game.g(), command, 0);
    QString before = game.status();
    game.watch = [&](Control* c, const Event& e) {
        if (c == &game.w().intervaltimer && e.type == EventType::Tick)
            ticks.push_back({game.platform().now(), game.status() == before ? QString() : game.status()});
        before = game.status();
    };
    game.platform().advance(until - game.platform().now());
    game.watch = nullptr;
    return ticks;
}

struct IntervalCase {
    const char* name;
    const char* command;
    std::vector<Tick> ticks; // within the first 60 s
};

const IntervalCase kIntervalCases[] = {
    {"a time step is read in the same tick and sets the following ticks",
     "intr%2%mesgEins%mesgZwei%5%mesgDrei", {{2000, "Eins"}, {4000, "Zwei"}, {6000, "Drei"}, {11000, ""}}},
    {"one step, then the list stops at the next tick", "intr%1%mesgA", {{1000, "A"}, {2000, ""}}},
    {"a step 0 runs the next step at once and a timer of 0 ms never ticks again", "intr%1%mesgA%0%mesgB",
     {{1000, "A"}, {2000, "B"}}},
    {"a list of times only stops at its first tick", "intr%3%1%2", {{3000, ""}}},
    {"an empty step in the middle ends the list", "intr%1%mesgA%%mesgB", {{1000, "A"}, {2000, ""}}},
    {"a step may be a command sequence", "intr%1%Mult2;mesgA;mesgB", {{1000, "B"}, {2000, ""}}},
    {"the fifth character is the separator whatever it is", "intr 1%mesgA", {{1000, "A"}, {2000, ""}}},
    {"a time above the 65535 ms of a 16-bit timer is honoured", "intr%1%70%mesgA%mesgB",
     {{1000, "A"}, {71000, "B"}}},
};

class IntervalList : public ::testing::TestWithParam<IntervalCase> {};
void PrintTo(const IntervalCase& c, std::ostream* out) { *out << c.name; }

TEST_P(IntervalList, RunsOneScriptStepPerTick)
{
    MediaGame game;
    EXPECT_EQ(ticksOf(game, GetParam().command, 75000), GetParam().ticks);
    EXPECT_TRUE(game.platform().boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Media, IntervalList, ::testing::ValuesIn(kIntervalCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Interval, AFirstTimeOfMinutesTicksAfterMinutes)
{
    MediaGame game;
    EXPECT_EQ(ticksOf(game, "intr%100%mesgA", 250000), (std::vector<Tick>{{100000, "A"}, {200000, ""}}));
}

TEST(Interval, ATimePastWhatTheTimerCountsIsHeldAtTheLongest)
{
    MediaGame game;
    runScript(game.g(), "intr%99999999%mesgA", 0);
    EXPECT_TRUE(game.platform().boxes().empty());
    EXPECT_EQ(game.w().intervaltimer.interval(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(game.w().intervaltimer.enabled());
}

TEST(Interval, StopAndANewListStartFromTheNewListsFirstStep)
{
    MediaGame game;
    runScript(game.g(), "intr%1%mesgA%mesgB%mesgC", 0);
    game.platform().advance(1000);
    EXPECT_EQ(game.status(), "A");

    // A new list replaces the running one at once, with its own first time.
    EXPECT_EQ(ticksOf(game, "intr%3%mesgX%mesgY", 8000), (std::vector<Tick>{{4000, "X"}, {7000, "Y"}}));

    runScript(game.g(), "int-", 0);
    EXPECT_FALSE(game.w().intervaltimer.enabled());
    EXPECT_TRUE(ticksOf(game, "", 20000).empty()) << "int- stops the list";

    EXPECT_EQ(ticksOf(game, "intr%1%mesgA%mesgB", 22000), (std::vector<Tick>{{21000, "A"}, {22000, "B"}}))
        << "a list after int- starts from its first step";
}

// A step may start a new list through a special script; the new list begins with its own first step, not
// with the step number the old list had reached.
TEST(Interval, AListStartedByAStepBeginsWithItsOwnFirstStep)
{
    MediaGame game({"[Sonderaktionen]", "Neu=intr%2%mesgX%mesgY"});
    EXPECT_EQ(ticksOf(game, "intr%1%extrNeu%mesgAlt", 8000),
              (std::vector<Tick>{{1000, ""}, {3000, "X"}, {5000, "Y"}, {7000, ""}}));
    EXPECT_TRUE(game.platform().boxes().empty());
}

TEST(Interval, AStepThatFailsIsReportedOnceAndTheListGoesOn)
{
    MediaGame game;
    EXPECT_EQ(ticksOf(game, "intr%1%quatsch%mesgB", 5000), (std::vector<Tick>{{1000, ""}, {2000, "B"}, {3000, ""}}));
    ASSERT_EQ(game.platform().boxes().size(), 1u);
    EXPECT_EQ(game.platform().boxes()[0].title, kInvalidCommandTitle);
}

// A time that cannot be a time is the command's fault: reported like an invalid command, and the list that
// runs goes on as before.
TEST(Interval, ABadTimeIsReportedAndChangesNothing)
{
    const char* const kBadLists[] = {
        "intr%-1%mesgX", "intr%abc%mesgX", "intr%%mesgX", "intr%1%mesgX%-5%mesgY", "intr%2,5x%mesgX",
    };
    for (const char* bad : kBadLists) {
        MediaGame game;
        runScript(game.g(), "intr%2%mesgA%mesgB", 0);
        game.platform().advance(1000);
        runScript(game.g(), bad, 0);
        ASSERT_EQ(game.platform().boxes().size(), 1u) << bad;
        EXPECT_EQ(game.platform().boxes()[0].title, kInvalidCommandTitle) << bad;
        EXPECT_EQ(ticksOf(game, "", 7000), (std::vector<Tick>{{2000, "A"}, {4000, "B"}, {6000, ""}})) << bad;
    }
}

// ---------------------------------------------------------------------------------------------------------
// "wait" and "play".

TEST(Wait, SleepsTheRoundedMillisecondsOrReportsABadTime)
{
    struct Case {
        const char* command;
        std::vector<int> sleeps;
        bool reported;
    };
    const Case kCases[] = {
        {"wait1,5", {1500}, false}, {"wait100", {100000}, false}, {"wait-1", {}, true}, {"waitlange", {}, true},
        {"wait99999999", {std::numeric_limits<int32_t>::max()}, false},
    };
    GermanLocale german;
    for (const Case& c : kCases) {
        MediaGame game;
        runScript(game.g(), c.command, 0);
        EXPECT_EQ(game.platform().sleeps(), c.sleeps) << c.command;
        EXPECT_EQ(game.platform().boxes().size(), c.reported ? 1u : 0u) << c.command;
    }
}

TEST(Sound, EachPlayGoesToThePlatformAndAMissingFileIsNotReported)
{
    MediaGame game;
    runScript(game.g(), "Mult3;playklick;playfehlt;play..\\..\\geheim", 0);
    const auto& sounds = game.platform().sounds();
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].path, game.folder.realPath("data/sound/Klick.wav")) << "found without regard to case";
    EXPECT_TRUE(sounds[0].exists);
    EXPECT_FALSE(sounds[1].exists);
    EXPECT_TRUE(sounds[1].path.endsWith("/data/sound/fehlt.wav"));
    EXPECT_EQ(sounds[2].path, "") << "a name that leaves the game folder plays nothing";
    EXPECT_TRUE(game.platform().boxes().empty());
}

// A wait stops the game, not the sound: a sound started before it has started at once and is not cut by it
// (only a later sound cuts it). The "intr" case is a door sound still playing when a wait begins a second
// later.
TEST(Sound, PlaysOnThroughAWait)
{
    struct Case {
        const char* script;
        int64_t advance; // how far the clock then moves
        int64_t sleptUntil;
        std::optional<int64_t> cutAt;
    };
    const Case kCases[] = {
        {"Mult2;playklick;wait3", 0, 3000, std::nullopt},
        {"Mult3;playklick;wait3;playklick", 0, 3000, 3000},
        {"Mult2;playklick;intr%1%wait3", 1000, 4000, std::nullopt},
    };
    for (const Case& c : kCases) {
        MediaGame game;
        runScript(game.g(), c.script, 0);
        game.platform().advance(c.advance);
        ASSERT_EQ(game.platform().sleeps(), std::vector<int>{3000}) << c.script;
        EXPECT_EQ(game.platform().now(), c.sleptUntil) << c.script;
        const HeadlessPlatform::PlayedSound& first = game.platform().sounds().front();
        EXPECT_EQ(first.startedAt, 0) << c.script << ": started before the wait, not after it";
        EXPECT_EQ(first.cutAt, c.cutAt) << c.script;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Videos.

class Video : public ::testing::Test {
protected:
    Video() : game(kPlaces) {}

    void startMusic()
    {
        loadBild(game.g(), "01");
        ASSERT_EQ(player().playState(), PlayState::Playing);
    }
    Control& player() { return game.w().Player; }
    Control& video() { return game.w().WindowsMediaPlayer1; }
    bool videoInFront()
    {
        const std::vector<Control*> order = game.w().zOrder(nullptr);
        return !order.empty() && order.back() == &video();
    }

    MediaGame game;
};

TEST_F(Video, CoversThePlaceUntilItEndsThenRunsItsScriptOnce)
{
    startMusic();
    runScript(game.g(), "plvi#intro#True#cflg%1%+", 0);
    EXPECT_TRUE(video().visible());
    EXPECT_EQ(video().url(), game.folder.realPath("data/video/intro.avi"));
    const Control& bild = game.w().bild;
    EXPECT_EQ(std::vector<double>({video().left(), video().top(), video().width(), video().height()}),
              std::vector<double>({bild.left(), bild.top(), bild.width(), bild.height()}));
    EXPECT_TRUE(videoInFront());
    EXPECT_EQ(player().playState(), PlayState::Paused);

    ASSERT_TRUE(game.platform().endMedia(video()));
    EXPECT_FALSE(video().visible());
    EXPECT_EQ(player().playState(), PlayState::Playing) << "the paused music goes on";
    EXPECT_EQ(player().url(), game.folder.realPath("data/hintergrundmusik/wald.mp3"));
    EXPECT_EQ(game.g().state.cflag[1], 1);
    EXPECT_EQ(game.g().state.afterVideoScript, "kein");

    // A late end of the same video, or a double click on the hidden area, runs nothing again.
    video().reportPlayState(PlayState::Playing);
    video().reportPlayState(PlayState::MediaEnded);
    Event doubleClick;
    doubleClick.type = EventType::DoubleClick;
    game.platform().raiseEvent(video(), doubleClick);
    EXPECT_EQ(game.g().state.cflag[1], 1);
    EXPECT_TRUE(game.platform().boxes().empty());
}

TEST_F(Video, ADoubleClickSkipsItAndTheStopItCausesRunsNothingMore)
{
    startMusic();
    runScript(game.g(), "plvi#intro#True#cflg%1%+", 0);
    std::vector<int> states;
    game.watch = [&](Control* c, const Event& e) {
        if (c == &video() && e.type == EventType::PlayStateChange)
            states.push_back(e.state);
    };
    ASSERT_TRUE(game.platform().doubleClick(video()));
    EXPECT_EQ(states, std::vector<int>{PlayState::Stopped});
    EXPECT_FALSE(video().visible());
    EXPECT_EQ(player().playState(), PlayState::Playing);
    EXPECT_EQ(game.g().state.cflag[1], 1);
    EXPECT_FALSE(game.platform().endMedia(video())) << "a skipped video does not end again";
    EXPECT_EQ(game.g().state.cflag[1], 1);
}

TEST_F(Video, FieldThreeDecidesWhetherTheMusicPauses)
{
    struct Case {
        const char* resume;
        bool pauses;
    };
    const Case kCases[] = {{"True", true}, {"tRUE", true}, {"1", true}, {"False", false}, {"0", false}};
    startMusic();
    for (const Case& c : kCases) {
        runScript(game.g(), QString("plvi#intro#%1#kein").arg(c.resume), 0);
        EXPECT_EQ(player().playState(), c.pauses ? PlayState::Paused : PlayState::Playing) << c.resume;
        game.platform().endMedia(video());
        EXPECT_EQ(player().playState(), PlayState::Playing) << c.resume;
    }
    EXPECT_TRUE(game.platform().boxes().empty());
}

TEST_F(Video, MusicThatTheGamePausedStaysPausedUnderAVideoThatLeavesTheMusicAlone)
{
    startMusic();
    player().pause();
    runScript(game.g(), "plvi#intro#False#kein", 0);
    game.platform().endMedia(video());
    EXPECT_EQ(player().playState(), PlayState::Paused);
}

TEST_F(Video, ABadResumeFieldIsReportedAndNoVideoStarts)
{
    runScript(game.g(), "plvi#intro#vielleicht#mesgX", 0);
    ASSERT_EQ(game.platform().boxes().size(), 1u);
    EXPECT_EQ(game.platform().boxes()[0].title, kInvalidCommandTitle);
    EXPECT_FALSE(video().visible());
    EXPECT_EQ(video().url(), "");
}

TEST_F(Video, AnEmptyAfterVideoScriptIsRunAndReportsTheMissingScript)
{
    runScript(game.g(), "plvi#intro#False#", 0);
    EXPECT_TRUE(game.platform().boxes().empty());
    game.platform().endMedia(video());
    EXPECT_EQ(game.platform().boxTexts(), QStringList{"Kein Skript vorhanden"});
}

// A video that is not there would never end and would cover the place for good.
TEST_F(Video, AMissingFileIsOverAtOnce)
{
    startMusic();
    runScript(game.g(), "plvi#fehlt#True#mesgWeiter", 0);
    EXPECT_FALSE(video().visible());
    EXPECT_EQ(player().playState(), PlayState::Playing);
    EXPECT_EQ(game.status(), "Weiter");
    EXPECT_TRUE(game.platform().boxes().empty());
}

// The after-video script is done with before it runs, so a video that it starts keeps its own script.
TEST_F(Video, AVideoStartedByAnAfterVideoScriptKeepsItsOwnScript)
{
    game.folder.write("data/skript.txt",
                      (kPlaces + QStringList{"[Sonderaktionen]", "Zweites=plvi#zwei#False#cflg%2%+"}).join("\r\n"));
    runScript(game.g(), "plvi#intro#False#extrZweites", 0);
    game.platform().endMedia(video());
    EXPECT_TRUE(video().visible()) << "the second video plays";
    EXPECT_EQ(video().url(), game.folder.realPath("data/video/zwei.avi"));
    game.platform().endMedia(video());
    EXPECT_FALSE(video().visible());
    EXPECT_EQ(game.g().state.cflag[2], 1);
    EXPECT_TRUE(game.platform().boxes().empty());
}

// ---------------------------------------------------------------------------------------------------------
// Music: the change of a place load and its fades.

// What a place load did to the music: every Fade tick's volume, and every change of Player's state.
struct MusicLog {
    std::vector<int> volumes;
    std::vector<int> states;
    int volumeAtStop = -1;
};

MusicLog loadAndLog(MediaGame& game, const QString& id)
{
    MusicLog log;
    game.watch = [&](Control* c, const Event& e) {
        if (c == &game.w().Fade && e.type == EventType::Tick)
            log.volumes.push_back(game.w().Player.volume());
        if (c == &game.w().Player && e.type == EventType::PlayStateChange) {
            log.states.push_back(e.state);
            if (e.state == PlayState::Stopped)
                log.volumeAtStop = game.w().Player.volume();
        }
    };
    loadBild(game.g(), id);
    game.watch = nullptr;
    return log;
}

std::vector<int> steps(int from, int to)
{
    std::vector<int> v;
    for (int x = from; x != to;) {
        x += from < to ? 1 : -1;
        v.push_back(x);
    }
    return v;
}

TEST(Music, APlaceChangeFadesOutStopsSwitchesPlaysAndFadesIn)
{
    MediaGame game(kPlaces, QStringList{"[Optionen]", "MusicFade=True"});
    Control& player = game.w().Player;
    loadBild(game.g(), "01");
    EXPECT_EQ(player.url(), game.folder.realPath("data/hintergrundmusik/wald.mp3"));
    EXPECT_EQ(player.playState(), PlayState::Playing) << "the first place starts its music";
    EXPECT_EQ(player.volume(), 100);

    const int64_t start = game.platform().now();
    const MusicLog log = loadAndLog(game, "02");
    std::vector<int> expected = steps(100, 0);
    const std::vector<int> in = steps(0, 100);
    expected.insert(expected.end(), in.begin(), in.end());
    EXPECT_EQ(log.volumes, expected) << "one step of 1 per tick, down to 0 and up to 100";
    EXPECT_EQ(log.states, (std::vector<int>{PlayState::Stopped, PlayState::Playing}));
    EXPECT_EQ(log.volumeAtStop, 0) << "stopped only once silent";
    EXPECT_EQ(player.url(), game.folder.realPath("data/hintergrundmusik/Höhle.mp3"));
    EXPECT_EQ(game.g().state.currentMusic, "Höhle.mp3");
    EXPECT_FALSE(game.w().Fade.enabled());
    EXPECT_GE(game.platform().now() - start, 200 * 5) << "200 steps of 5 ms";
}

// The fade waits on the event loop: it wakes once for each moment a timer falls due (the 200 volume steps;
// the other timers of the window are idle), never to look again in between.
TEST(Music, TheFadeWakesOnlyForItsOwnSteps)
{
    MediaGame game(kPlaces, QStringList{"[Optionen]", "MusicFade=True"});
    loadBild(game.g(), "01");
    const int64_t turns = game.platform().loopTurns();
    int ticks = 0;
    game.watch = [&](Control* c, const Event& e) { ticks += c == &game.w().Fade && e.type == EventType::Tick; };
    loadBild(game.g(), "02");
    game.watch = nullptr;
    EXPECT_EQ(ticks, 200);
    EXPECT_LE(game.platform().loopTurns() - turns, ticks);
}

TEST(Music, TheSamePieceInOtherLettersOrAPlaceWithoutMusicKeepsWhatPlays)
{
    MediaGame game(kPlaces, QStringList{"[Optionen]", "MusicFade=True"});
    loadBild(game.g(), "01");
    const QString url = game.w().Player.url();
    for (const char* id : {"04", "05", "01"}) {
        const MusicLog log = loadAndLog(game, id);
        EXPECT_TRUE(log.volumes.empty()) << id;
        EXPECT_TRUE(log.states.empty()) << id;
        EXPECT_EQ(game.w().Player.url(), url) << id;
    }
    EXPECT_EQ(game.g().state.currentMusic, "wald.mp3");
}

// "MusicFade": empty or exactly "False" switches the fade off; it is read at every fade.
TEST(Music, TheFadeSettingIsReadAtEveryPlaceChange)
{
    struct Case {
        const char* name;
        std::optional<QStringList> config;
        bool fades;
    };
    const Case kCases[] = {
        {"True fades", QStringList{"[Optionen]", "MusicFade=True"}, true},
        {"false in small letters fades", QStringList{"[Optionen]", "MusicFade=false"}, true},
        {"any other value fades", QStringList{"[Optionen]", "MusicFade=0"}, true},
        {"False does not fade", QStringList{"[Optionen]", "MusicFade=False"}, false},
        {"an empty value does not fade", QStringList{"[Optionen]", "MusicFade="}, false},
        {"a missing key does not fade", QStringList{"[Optionen]"}, false},
        {"no config.ini does not fade", std::nullopt, false},
    };
    for (const Case& c : kCases) {
        MediaGame game(kPlaces, c.config);
        const MusicLog first = loadAndLog(game, "01");
        const MusicLog second = loadAndLog(game, "02");
        EXPECT_EQ(!second.volumes.empty(), c.fades) << c.name;
        EXPECT_EQ(game.w().Player.url(), game.folder.realPath("data/hintergrundmusik/Höhle.mp3")) << c.name;
        EXPECT_EQ(game.w().Player.playState(), PlayState::Playing) << c.name;
        if (!c.fades) {
            EXPECT_TRUE(first.volumes.empty()) << c.name;
            EXPECT_EQ(game.w().Player.volume(), 50) << c.name << ": the volume is never touched";
        }
    }

    MediaGame game(kPlaces, QStringList{"[Optionen]", "MusicFade=False"});
    loadBild(game.g(), "01");
    game.folder.write("config.ini", "[Optionen]\r\nMusicFade=True\r\n");
    EXPECT_FALSE(loadAndLog(game, "02").volumes.empty()) << "switched on while the game runs";
    game.folder.write("config.ini", "[Optionen]\r\nMusicFade=False\r\n");
    EXPECT_TRUE(loadAndLog(game, "03").volumes.empty()) << "and off again";
}

TEST(Music, AMissingFileIsGivenToThePlayerWithoutAMessage)
{
    MediaGame game({"[01]", "Hintergrundmusik=fehlt.mp3"});
    loadBild(game.g(), "01");
    EXPECT_TRUE(game.w().Player.url().endsWith("/data/hintergrundmusik/fehlt.mp3"));
    EXPECT_EQ(game.g().state.currentMusic, "fehlt.mp3");
    EXPECT_TRUE(game.platform().boxes().empty());
}

// While the fade waits, pending events run: here a tick that loads yet another place in the middle of the
// fade-out. That load fades its own music in; the interrupted one must neither hang nor silence it.
TEST(Music, APlaceLoadedDuringTheFadeGetsItsMusicAtFullVolume)
{
    MediaGame game(kPlaces, QStringList{"[Optionen]", "MusicFade=True"});
    loadBild(game.g(), "01");
    GermanLocale german;
    runScript(game.g(), "intr%0,2%lade03", 0);
    ASSERT_TRUE(game.platform().boxes().empty());
    QStringList started;
    game.watch = [&](Control* c, const Event& e) {
        if (c == &game.w().Player && e.type == EventType::PlayStateChange && e.state == PlayState::Playing)
            started.append(game.w().Player.url());
    };
    loadBild(game.g(), "02");
    game.watch = nullptr;
    EXPECT_EQ(game.g().state.currentBild, "03") << "the tick came while place 02 faded its music";
    EXPECT_EQ(started, QStringList{game.folder.realPath("data/hintergrundmusik/Meer.mp3")})
        << "02's music never starts over 03's";
    EXPECT_EQ(game.w().Player.url(), game.folder.realPath("data/hintergrundmusik/Meer.mp3"));
    EXPECT_EQ(game.w().Player.playState(), PlayState::Playing);
    EXPECT_EQ(game.w().Player.volume(), 100);
    EXPECT_FALSE(game.w().Fade.enabled());
}

// "ende" from an event that runs while a place change fades its music: the game ends there. The waiting
// place change must not go on with its music and its script (a real window delivers no fade ticks once the
// program ends, so waiting on would never return).
TEST(Music, AnEndDuringTheFadeStopsThePlaceChangeThatWaits)
{
    MediaGame game(kPlaces, QStringList{"[Optionen]", "MusicFade=True"});
    loadBild(game.g(), "01");
    GermanLocale german;
    runScript(game.g(), "intr%0,2%ende", 0);
    EXPECT_THROW(runScript(game.g(), "Mult2;lade02;mesgDanach", 0), EndProgram);
    EXPECT_TRUE(game.platform().ended());
    EXPECT_NE(game.status(), "Danach") << "no command runs after ende";
    EXPECT_EQ(game.w().Player.url(), game.folder.realPath("data/hintergrundmusik/wald.mp3"))
        << "02's music is not started";
}

} // namespace
