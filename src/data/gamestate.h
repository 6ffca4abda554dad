// Game state: every program-wide variable of a running game, in one plain struct that lives in Game. The
// flag arrays keep the index ranges the game files use (bflag, aflag, cflag 1 to 1000; uflag 800 to 900;
// inv 1 to 12). An index outside an array's range reads as False, 0 or "" and a write to it is ignored: game
// files name flags by number and a wrong number must never crash the player's game.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

template <typename T, int First, int Last>
class IndexedArray {
public:
    static constexpr int first = First;
    static constexpr int last = Last;

    static bool inRange(int index) { return index >= First && index <= Last; }
    T get(int index) const { return inRange(index) ? values_[index - First] : T{}; }
    T operator[](int index) const { return get(index); }
    void set(int index, const T& value)
    {
        if (inRange(index))
            values_[index - First] = value;
    }
    void clear() { values_.fill(T{}); }

private:
    std::array<T, Last - First + 1> values_{};
};

struct GameState {
    IndexedArray<bool, 1, 1000> bflag;    // plain game flags
    IndexedArray<bool, 1, 1000> aflag;    // achievement flags
    IndexedArray<int16_t, 1, 1000> cflag; // counters
    IndexedArray<bool, 800, 900> uflag;   // Images kept off their place
    IndexedArray<QString, 1, 12> inv;     // inventory slots: item name + ".jpg", empty when free

    QString currentBild;       // id of the place on screen
    QString currentSkin;       // skin in use, without ".fim"
    QString currentMusic;      // file name of the background music last started
    bool devMode = false;
    int16_t selectedImage = 0; // Image whose developer menu was opened last
    QString statusForeColor;   // the status line's normal fore colour, a colour number as text
    bool statusColorChanged = false;
    bool bagFull = false;
    bool resumeMusicAfterVideo = false;
    QString afterVideoScript;  // "kein" means none
    QString intervalScript;    // steps of the running interval list, ending in "%"
    bool quitAfterSave = false;
    QString designSize;        // design height ";" design width of the skin
    int hintsShown = 0;        // hints the player was given in this run; a save slot keeps the count
};
