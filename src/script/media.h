// Timers, sound, video and music: interval scripts ("intr", "int-"), the blocking "wait", sound effects
// ("play"), videos over the place ("plvi") with their end and skip, and the music fade of place changes.
// Called by the interpreter's commands, by scene loading (the music of a place) and by the window's events
// (the ticks of intervaltimer and Fade, the video player's state changes and double clicks). Touches
// intervaltimer, Fade, Player, WindowsMediaPlayer1, the window's internummer and FadeIn, and the state's
// intervalScript, resumeMusicAfterVideo, afterVideoScript and currentMusic.
//
// Media files lie in \data\sound\<name>.wav, \data\video\<name>.avi and \data\Hintergrundmusik\<file>. A
// missing sound or music file plays nothing and is not reported; a missing video is over at once.
#pragma once

#include <QString>
#include <optional>

struct Game;

// "intr": list is the command after its first five characters, "2%mesgEins%5%mesgZwei": the first time in
// seconds, then the steps, each a script or a new time for the following ticks. Replaces a running list.
// false, with nothing changed, when the first time is no number or a time of the list is negative: the
// caller reports the command as invalid. A time longer than the timer counts (about 24 days) is held at that.
bool startInterval(Game& g, const QString& list);
// Whether startInterval takes the list: its first time and every time step are numbers of seconds, none
// negative. The game checker asks the same.
bool isIntervalList(const QString& list);
// The time of a "wait", an interval or the achievement box's display, seconds (locale-aware text) as whole
// milliseconds, halves to the even neighbour, held at the longest the window's timers count; nothing when it
// is no number or negative.
std::optional<int> commandTimeMs(const QString& seconds);
// Tick of intervaltimer: runs the next script step, taking the time steps on the way; the list ends at its
// first empty step.
void intervalTick(Game& g);
// "int-".
void stopInterval(Game& g);
// "wait": blocks for the seconds (locale-aware text) through the platform's sleep; false when the time is
// negative or no number, which the caller reports as an invalid command.
bool waitSeconds(Game& g, const QString& seconds);
// "play": the sound \data\sound\<name>.wav, without waiting; it cuts the sound still playing.
void playSound(Game& g, const QString& name);
// "plvi" after the interpreter has set resumeMusicAfterVideo and afterVideoScript: the video covers the
// place area until it ends or is double-clicked.
void playVideo(Game& g, const QString& name);
// Play-state change and double click of WindowsMediaPlayer1. The after-video script runs once per video.
void videoPlayStateChanged(Game& g, int newState);
void videoDoubleClicked(Game& g);
// Fades the music out (true) or in (false) and returns when done, letting pending events run meanwhile;
// nothing when "MusicFade" in config.ini is empty or "False". Also returns when another fade has taken over;
// throws EndProgram when an event meanwhile ended the game, so the script that waits goes no further.
void fadeMusic(Game& g, bool out);
// Tick of Fade: one volume step.
void fadeTick(Game& g);
// The music step of a place load: the place's "Hintergrundmusik" entry decides. An empty entry, the piece
// that plays already (without regard to case) and music the game has stopped leave the music as it is. A
// load whose fade-out another place load interrupts (a click during the fade) gives up its own music: the
// music of the place loaded meanwhile, or its silence, stands, and no fade waits on a volume that another
// fade has taken.
void changeMusicForPlace(Game& g);

// The real path of a game name such as "\data\sound\klick.wav", matched without regard to case; for a
// missing file, the path it would have (the player is given it all the same), "" when the name leaves the
// game folder.
QString mediaFilePath(const Game& g, const QString& name);
