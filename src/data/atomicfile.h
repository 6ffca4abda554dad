// Atomic file writes and what they may leave behind. Every file the program rewrites (profile files, save
// slots) is written whole into a new file beside the old one, flushed to disk and renamed over it in one
// step, so that a crash, a kill or a full disk never leaves a half-written file: the old one stays exactly
// as it was. The new file has no name until its bytes are complete; only for the moment between giving it
// its temporary name and the rename does it lie beside the old one as ".<name>.fabelkraft-XXXXXX" (on file
// systems without unnamed files, for the whole write), locked by the writing process. A kill at that moment
// leaves such a copy; removeWriteLeftovers clears them at the next start, and nothing of another naming.
//
// Place loads of earlier versions built their objects from a file in a folder "fabelkraft-place-XXXXXX" of
// the temporary folder; removePlaceLeftovers clears those that a killed process left.
#pragma once

#include "filestate.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

struct WrittenFile {
    FileStamp stamp;          // of the new file, as it lies under its name
    std::optional<int> watch; // a change watch set on it before it took the name (changeWatch), when asked
};

// How sure a write must be of its bytes on disk before the file takes its name. Flushing costs a disk round
// trip; a file that replaces nothing loses nothing of the player's when a power cut takes it.
enum class Flush { Always, WhenReplacing };

// Replaces (or creates) the file; nothing when that failed, and the old file is then untouched. A new file
// keeps the permissions of the one it replaces. A path whose file is a symbolic link replaces the file the
// link leads to (writtenFile), in that file's folder: the link stays a link, and an author who keeps the
// script file elsewhere under a link goes on editing the one file.
std::optional<WrittenFile> replaceFile(const QString& path, QByteArrayView bytes, bool watched = false,
                                       Flush flush = Flush::Always);

// The file that a write through the path reaches: the path itself, or where the symbolic link it names leads
// (a chain of links followed to its end; the last may lead to no file yet, which the write then creates).
// Links in the folders on the way are left as they are. "" for a loop of links.
QString writtenFile(const QString& path);

// True when the file name is one that replaceFile gives its copies for a moment.
bool isWriteLeftoverName(const QString& fileName);

// Removes the copies that interrupted writes left in the folder and every folder below it (symbolic links
// are not followed), skipping those that a running write still holds. The number removed.
int removeWriteLeftovers(const QString& folder);

// Removes the place-load folders of the temporary folder that belong to this user, hold nothing but files
// and were last changed more than a minute ago (a place load takes milliseconds). The number removed.
int removePlaceLeftovers(const QString& temporaryFolder);
