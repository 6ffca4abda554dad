// Placeholder until this subsystem is built.
#include "achievements/achievements.h"

#include "game.h"

void layoutAchievementBox(Game& g, float factor, bool withStyle) {}
