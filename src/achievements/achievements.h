// Achievements: the box (Picture3, Picture4, Label3, Label4) that shows a granted achievement over the place
// for the skin's display time, the achievement flags aflag, and the developer's test button. The box is laid
// out from the "Achievement" section of the start-up skin (config.ini), also after a skin switch.
#pragma once

#include <QString>

struct Game;

// Places (and with withStyle styles) the box; factor 0 stands for 1.
void layoutAchievementBox(Game& g, float factor, bool withStyle);
// "achi": shows the achievement of the id and sets its flag; its heading and text go into the message log.
void grantAchievement(Game& g, const QString& id);
// Tick of achievementtimer: hides the box.
void achievementTimerTick(Game& g);
// Click on achibutton: the box with the place's picture and "Test".
void showTestAchievement(Game& g);
