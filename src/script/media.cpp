// Placeholder until this subsystem is built.
#include "script/media.h"

#include "game.h"

bool startInterval(Game& g, const QString& list) { return true; }
void intervalTick(Game& g) {}
void stopInterval(Game& g) {}
bool waitSeconds(Game& g, const QString& seconds) { return true; }
void playSound(Game& g, const QString& name) {}
void playVideo(Game& g, const QString& name) {}
void videoPlayStateChanged(Game& g, int newState) {}
void videoDoubleClicked(Game& g) {}
void fadeMusic(Game& g, bool out) {}
void fadeTick(Game& g) {}
void changeMusicForPlace(Game& g) {}
