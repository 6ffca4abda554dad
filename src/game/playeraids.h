// What the game keeps for players who play it differently: by keyboard alone, with a screen reader, or
// reading slowly. The message log of the last texts the game said (status texts, achievements, messages),
// the factor of how long status texts stay (Textdauer), the highlight and the hotspots of keyboard play, and
// what the screen reader was last told. Nothing of it is game state: a save never holds it, no script reads
// it, and the game plays the same with or without it.
#pragma once

#include "data/filestate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <optional>

// The last texts the game said, oldest first, at most kMessageLogSize; each with its number, counted from the
// start of the run, so that whoever reads the log can tell which texts came since it last looked.
struct MessageLog {
    enum class Kind { Status, Achievement, Message };
    struct Entry {
        int64_t number = 0;
        Kind kind = Kind::Status;
        QString text;
    };
    static constexpr size_t kMessageLogSize = 50;

    // Blank texts say nothing and are not kept.
    void add(Kind kind, const QString& text);
    const std::deque<Entry>& entries() const { return entries_; }
    int64_t lastNumber() const { return lastNumber_; }
    // The entries as the player reads them: an achievement and a message say what they are.
    QStringList lines() const;

private:
    std::deque<Entry> entries_;
    int64_t lastNumber_ = 0;
};

// The highlight and the hotspots of keyboard play. The highlight is a target (an object, a slot or a skin
// button) named by its array and element, so that it never outlives the control it stood on.
struct KeyboardPlay {
    QString array;            // "skinimage", "skinpicturebox" or "skinbutton"; empty: no highlight
    int element = 0;
    int placeLoad = 0;        // the place load the highlighted object belongs to
    bool fromTheStart = true; // no highlight since the start or since the pointer moved: the next Tab begins
                              // at the skin's first button, as the window's own focus order did; after the
                              // highlighted object went with its place, it begins at the first object
    bool hotspotsByKey = false;    // H is held
    bool hotspotsByButton = false; // the middle button is held
    bool pointerKnown = false;     // where the pointer was last seen, in window pixels: only a real move lets
    double pointerX = 0, pointerY = 0; // the highlight go, not the window telling of a control that appeared
};

// What the screen reader was last told, and the names of the place on screen, read again only when another
// place came or the script file changed.
struct ScreenReaderState {
    bool fixedDescribed = false; // the fixed controls have their descriptions
    int announcedLoad = 0;       // the place load last looked at, and the place last announced
    QString announcedPlace;
    int64_t logNumber = 0;       // the last log entry announced
    bool chooserShown = false;
    QString place;               // the names below are those of this place
    std::optional<FileStamp> scriptStamp; // the script file's when the names were read
    QString placeName;
    QStringList objectNames;   // by object number - 1
    QList<bool> objectScripts; // by object number - 1: the object has an action script
};

struct PlayerAids {
    bool followed = true;    // keyboard play and the screen reader follow the game; the checker, which plays
                             // the game by itself, needs neither
    MessageLog log;
    double textDuration = 1; // Textdauer: the factor on every status text's display time
    KeyboardPlay keys;
    ScreenReaderState reader;
};
