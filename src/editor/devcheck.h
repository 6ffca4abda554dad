// The checker in developer mode: F9 checks the game in the window (its folder as it stands, with the
// editor's latest changes) and shows the report in a message box: the summary first, then the findings
// and what playing found. The whole report goes to the clipboard. The check runs on copies and scratch
// games of its own; the game in the window and its folder stay as they are.
#pragma once

struct Game;
struct Event;

// F9 without modifiers, in developer mode: true when the key was taken.
bool checkKeyPressed(Game& g, const Event& e);

// Checks the game of the window and shows the report.
void checkGameInWindow(Game& g);
