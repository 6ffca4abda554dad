// Timers, sound, video and music: interval scripts ("intr", "int-"), the blocking "wait", sound effects
// ("play"), videos over the place ("plvi") with their end and skip, and the music fade of place changes.
// Touches intervaltimer, Fade, Player, WindowsMediaPlayer1 and the state's interval and video variables.
#pragma once

#include <QString>

struct Game;

// false when the first interval is negative or no number: the caller reports the command as invalid.
bool startInterval(Game& g, const QString& list);
void intervalTick(Game& g);
void stopInterval(Game& g);
// "wait": blocks for the seconds (locale-aware text) through the platform's sleep; false when the time is
// negative or no number, which the caller reports as an invalid command.
bool waitSeconds(Game& g, const QString& seconds);
void playSound(Game& g, const QString& name);
// "plvi" after the interpreter has set resumeMusicAfterVideo and afterVideoScript.
void playVideo(Game& g, const QString& name);
void videoPlayStateChanged(Game& g, int newState);
void videoDoubleClicked(Game& g);
// Fades the music out (true) or in (false) and returns when done; nothing when fading is off.
void fadeMusic(Game& g, bool out);
void fadeTick(Game& g);
// The music step of a place load: the place's "Hintergrundmusik" entry decides.
void changeMusicForPlace(Game& g);
