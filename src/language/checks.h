// The checks of the command table's rows (commands.cpp): what checking each word means, for the game checker
// (check/scripts.h), which hands each command in as parseCommand read it.
#pragma once

struct CommandCheck;

void checkAchievement(const CommandCheck& c);
void checkEnd(const CommandCheck& c);
void checkTextColour(const CommandCheck& c);
void checkLoadPlace(const CommandCheck& c);
void checkInterval(const CommandCheck& c);
void checkStopInterval(const CommandCheck& c);
void checkWait(const CommandCheck& c);
void checkSound(const CommandCheck& c);
void checkVideo(const CommandCheck& c);
void checkSkin(const CommandCheck& c);
void checkTake(const CommandCheck& c);
void checkGiveAway(const CommandCheck& c);
void checkMessage(const CommandCheck& c);
void checkFlag(const CommandCheck& c);
void checkCounter(const CommandCheck& c);
void checkItem(const CommandCheck& c);
void checkUnload(const CommandCheck& c);
void checkReload(const CommandCheck& c);
void checkSpecial(const CommandCheck& c);
void checkCondition(const CommandCheck& c);
