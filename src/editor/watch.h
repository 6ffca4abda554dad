// The watch of developer mode (Ctrl+W): a small panel, Beobachtung, that shows the game's state as it
// changes: the place, the held item, the inventory, every flag, counter, achievement flag and Image flag that
// differs from its start value (False, 0), and the running interval list; below it the last lines of the
// trace (game/trace.h). It follows the game after every event. A double click on a flag or an Image flag
// switches it, on a counter asks for its value: the author's own change, which the status line and the
// trace tell. The panel is dragged by its surface, as the code panel is.
#pragma once

#include <QList>
#include <QStringList>
#include <cstdint>

struct Game;
class Control;
struct Event;

struct WatchState {
    enum class Kind { None, Flag, AchievementFlag, Counter, ImageFlag };
    struct Line {
        Kind kind = Kind::None;
        int number = 0;
    };
    QList<Line> lines;          // what each line of Beobachtungsliste shows
    uint64_t traceShown = ~uint64_t(0); // the trace lines written when Spurliste was last filled
    double dragX = 0, dragY = 0;
    bool placed = false;        // opened once: it keeps the place it was given or dragged to
};

// The watch's lines for the game as it stands.
QStringList watchLines(const Game& g, QList<WatchState::Line>* lines = nullptr);

void toggleWatch(Game& g);
void watchAfterEvent(Game& g);
// Ctrl+W in developer mode; true when taken.
bool watchKey(Game& g, const Event& e);
// The panel's own events: dragging and double clicks on its lines; true when taken.
bool watchEvent(Game& g, Control& control, const Event& e);
