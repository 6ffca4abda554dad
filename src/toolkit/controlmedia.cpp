// Timers and media players. A timer's interval and enabled state restart its count on every change, so the
// backend is told each time. A media player's play state changes through play, pause, stop and setting the
// URL, or when the backend reports one (the media has ended); every change is stored first and then raised
// as a play-state-change event with the new state, synchronously. A stop issued by a handler of "ended" is a
// change of its own to stopped and raises only that.
#include "toolkit/control.h"

#include "data/errors.h"
#include "toolkit/form.h"

#include <algorithm>

namespace {

void raisePlayState(Control& player, int state)
{
    Event event;
    event.type = EventType::PlayStateChange;
    event.state = state;
    player.form().raise(&player, event);
}

} // namespace

// Any whole number of milliseconds that is not negative: the 65535 ms of the old 16-bit timers is no limit
// here, so interval scripts that wait minutes work as written.
void Control::setInterval(int ms)
{
    if (ms < 0)
        throw RuntimeError(QStringLiteral("Ungültiger Wert für Interval: %1").arg(ms));
    interval_ = ms;
    changed(Property::Timer);
}

// Setting the URL starts playback by itself; the backend opens the file on MediaUrl and plays while the state
// is Playing. An empty URL closes the media.
void Control::setUrl(const QString& realPath)
{
    url_ = realPath;
    const int state = realPath.isEmpty() ? PlayState::Stopped : PlayState::Playing;
    const bool stateChanged = playState_ != state;
    playState_ = state;
    changed(Property::MediaUrl);
    changed(Property::MediaState);
    if (stateChanged)
        raisePlayState(*this, state);
}

void Control::play()
{
    if (!url_.isEmpty())
        setPlayState(PlayState::Playing);
}

void Control::pause()
{
    if (playState_ == PlayState::Playing)
        setPlayState(PlayState::Paused);
}

void Control::stop() { setPlayState(PlayState::Stopped); }

void Control::setPlayState(int state)
{
    if (playState_ == state)
        return;
    playState_ = state;
    changed(Property::MediaState);
    raisePlayState(*this, state);
}

// The backend already is in the state it reports, so it is not told again; the game's handler is.
void Control::reportPlayState(int state)
{
    if (playState_ == state)
        return;
    playState_ = state;
    raisePlayState(*this, state);
}

void Control::setVolume(int v)
{
    v = std::clamp(v, 0, 100);
    if (volume_ == v)
        return;
    volume_ = v;
    changed(Property::Volume);
}

void Control::setLoop(bool v)
{
    if (loop_ == v)
        return;
    loop_ = v;
    changed(Property::Loop);
}
