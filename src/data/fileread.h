// Reading a file whole: how the data layer and the toolkit take the bytes of a game file (profile files, the
// script file for the edit history, pictures and pointers). A read counts only when it got the whole file as
// it stood: every byte up to the size the open file had when reading began, and the file unchanged (the same
// stamp, filestate.h) from before its first byte until after its last. A read that an error breaks off, that
// ends early, or that sees the file change under it is made again from the start, twice at most (an editor
// that saves at that very moment rewrites the file in place); when the third read fails too, the caller
// learns why in German, and never gets a part of the file. So nothing that keeps a copy of a file (the
// profile cache, the decoded pictures) can keep half of one.
//
// A missing file, a folder and a file this process may not open are no read errors: they are not there for
// the program, as the profile functions have always treated them. Paths are real Linux paths, resolved.
#pragma once

#include "filestate.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

struct WholeFile {
    QByteArray bytes;
    FileStamp stamp;          // of the very file these are the bytes of
    int64_t readAt = 0;       // clock time just before its first byte was read
    std::optional<int> watch; // a change watch set before the bytes were read (changeWatch), when asked for
};

struct FileRead {
    enum class Outcome { Read, Missing, Failed, TooLarge };
    Outcome outcome = Outcome::Missing;
    WholeFile file;  // for Read
    QString failure; // for Failed: why, in German ("Ein-/Ausgabefehler (EIO)")
    int64_t size = 0; // for TooLarge: the size found

    bool read() const { return outcome == Outcome::Read; }
};

// Reads the file whole; a file larger than `sizeLimit` bytes is not read (TooLarge). With `watched`, the
// read that succeeds carries a change watch that the caller releases. Throws std::bad_alloc when the memory
// does not suffice.
FileRead readWholeFile(const QString& realPath, int64_t sizeLimit, bool watched = false);

// The German name of a system error of reading, as messages give it: "Ein-/Ausgabefehler (EIO)".
QString readErrorText(int error);

// "Die Datei <path> ließ sich nicht lesen: <why>.": the message of a file that failed to be read whole.
QString readFailureMessage(const QString& realPath, const QString& why);
