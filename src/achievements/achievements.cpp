// Placeholder until this subsystem is built.
#include "achievements/achievements.h"

#include "game.h"

void grantAchievement(Game& g, const QString& id) {}
void achievementTimerTick(Game& g) {}
void showTestAchievement(Game& g) {}
