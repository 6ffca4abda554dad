// The player's hint key, F1: the hint search (hints.h) runs from the state the player is in, on a thread of
// its own, while the game goes on; after half a second without an answer the status line says "Ich denke
// nach…". The answer shows in a box titled "Tipp" that Escape closes. Asked again before the step was taken,
// the hint tells the same step more plainly (the place, then the object, then the action); once it was
// taken, the next step starts again with its place. Every hint given counts (GameState::hintsShown), and a
// save slot keeps the count.
//
// A game whose config.ini sets [Optionen] Tipps=0 gives no hints: F1 is then the player's key that shows the
// table of keys (app/keys.h). F1 in developer mode's code box stays the code box's own; F1 does nothing
// while the chooser is open or a video plays.
#pragma once

#include "check/hints.h"

#include <functional>

struct Game;
class Control;
struct Event;

// F1 when the game gives hints; true when it took the key.
bool hintKeyPressed(Game& g, Control* focus, const Event& e);
// The ticks of the hint key's timer, which waits for the answer; true when it took the event.
bool hintEvent(Game& g, Control& control, const Event& e);

// Whether the game gives hints: config.ini [Optionen] Tipps is anything but "0".
bool hintsEnabled(const Game& g);

// What the key runs to find a hint, on the hint thread; findHintWay unless a test hands in its own (one
// that waits for the test, to show what the player sees while the search runs).
using HintSearch = std::function<HintWay(const CommandTable& commands, const QString& gameFolder, const Snapshot& from)>;
void setHintSearch(Game& g, HintSearch search);
// The key's search is bounded as the checker's is; a test may bound it tighter.
void setHintBounds(Game& g, const HintBounds& bounds);
// True while the key waits for an answer.
bool hintPending(const Game& g);
// True once the answer is there; the key's timer shows it at its next tick.
bool hintAnswerWaiting(const Game& g);
