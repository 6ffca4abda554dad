// Media players: setting the URL starts playback, every change of state raises one play-state-change event
// after the state is stored, and a stop issued while "ended" is handled does not end the media again.
#include "recorder.h"

#include "toolkit/headless/headless_platform.h"

#include <gtest/gtest.h>

namespace {

struct MediaFixture : ::testing::Test {
    // Stores each state change in the order in which it is raised, and checks on the way that the
    // player already shows the new state when its handler runs.
    MediaFixture()
    {
        platform.attach(form);
        form.setHandler([this](Control* c, const Event& e) {
            if (e.type != EventType::PlayStateChange)
                return;
            EXPECT_EQ(c, &video);
            EXPECT_EQ(c->playState(), e.state) << "the state is stored before the event";
            states.push_back(e.state);
            // Runs after the state has been stored in the list, so a change that the reaction sets
            // off itself is listed behind the one it reacts to.
            if (onChange)
                onChange(e.state);
        });
    }
    HeadlessPlatform platform;
    Form form{"frmMain"};
    Control& video = form.add(ControlKind::MediaPlayer, "WindowsMediaPlayer1");
    std::vector<int> states;
    std::function<void(int)> onChange;
};

TEST_F(MediaFixture, SettingTheUrlPlaysAndTheEndIsReportedOnce)
{
    video.setUrl("/game/data/video/intro.avi");
    EXPECT_EQ(video.url(), "/game/data/video/intro.avi");
    EXPECT_EQ(video.playState(), PlayState::Playing);
    // The result tells whether there was playing media to end; the second call finds none and
    // raises no event.
    EXPECT_TRUE(platform.endMedia(video));
    EXPECT_FALSE(platform.endMedia(video)) << "ended media does not end again";
    EXPECT_EQ(states, std::vector<int>({PlayState::Playing, PlayState::MediaEnded}));
}

TEST_F(MediaFixture, AStopWhileTheEndIsHandledOnlyStops)
{
    // The stop is issued from within the "ended" event and raises a nested event of its own. The
    // player must finish as stopped, without the end being raised again.
    onChange = [this](int state) {
        if (state == PlayState::MediaEnded)
            video.stop();
    };
    video.setUrl("/game/data/video/intro.avi");
    platform.endMedia(video);
    EXPECT_EQ(states, std::vector<int>({PlayState::Playing, PlayState::MediaEnded, PlayState::Stopped}));
    EXPECT_EQ(video.playState(), PlayState::Stopped);
}

TEST_F(MediaFixture, ControlsChangeTheStateOnlyWhereTheyApply)
{
    struct Step {
        const char* name;
        std::function<void()> act;
        int state;
        std::vector<int> raised;
    };
    // The steps run on one and the same player, each starting in the state the last one left.
    // Events follow changes of state: a new URL while playing changes none, whereas the last step
    // starts and closes media and so raises two.
    const Step kSteps[] = {
        {"play without media does nothing", [&] { video.play(); }, PlayState::Stopped, {}},
        {"pause while stopped does nothing", [&] { video.pause(); }, PlayState::Stopped, {}},
        {"setting the URL plays", [&] { video.setUrl("/v.avi"); }, PlayState::Playing, {PlayState::Playing}},
        {"a new URL while playing raises nothing", [&] { video.setUrl("/w.avi"); }, PlayState::Playing, {}},
        {"pause", [&] { video.pause(); }, PlayState::Paused, {PlayState::Paused}},
        {"play resumes", [&] { video.play(); }, PlayState::Playing, {PlayState::Playing}},
        {"stop", [&] { video.stop(); }, PlayState::Stopped, {PlayState::Stopped}},
        {"stop again is silent", [&] { video.stop(); }, PlayState::Stopped, {}},
        {"an empty URL closes the media", [&] { video.setUrl("/v.avi"); video.setUrl(""); }, PlayState::Stopped,
         {PlayState::Playing, PlayState::Stopped}},
    };
    for (const Step& step : kSteps) {
        // Leaves only the events of the current step in the list.
        states.clear();
        step.act();
        EXPECT_EQ(video.playState(), step.state) << step.name;
        EXPECT_EQ(states, step.raised) << step.name;
    }
}

TEST(MediaPlayer, TheBackendHearsOfUrlAndStateButNotOfWhatItReported)
{
    Form form("frmMain");
    Recorder recorder;
    form.setObserver(&recorder);
    Control& video = form.add(ControlKind::MediaPlayer, "WindowsMediaPlayer1");
    std::vector<int> states;
    form.setHandler([&](Control*, const Event& e) { states.push_back(e.state); });
    recorder.clear();
    video.setUrl("/v.avi");
    // The observer is told of the URL before the state, so it knows what to play when it hears
    // that playback starts.
    EXPECT_EQ(recorder.properties(), std::vector<Property>({Property::MediaUrl, Property::MediaState}));
    recorder.clear();
    // This is how a backend reports what happened in its player: the handler gets its event, but
    // the observer hears nothing and is not told its own news.
    video.reportPlayState(PlayState::MediaEnded);
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_EQ(states, std::vector<int>({PlayState::Playing, PlayState::MediaEnded}));
}

TEST_F(MediaFixture, ALoopingPlayerNeverEnds)
{
    video.setLoop(true);
    video.setUrl("/music.mp3");
    // The end is accepted, but the loop carries on at once; the state stays Playing, so no second
    // event is raised.
    EXPECT_TRUE(platform.endMedia(video));
    EXPECT_EQ(video.playState(), PlayState::Playing);
    EXPECT_EQ(states, std::vector<int>({PlayState::Playing}));
}

} // namespace
