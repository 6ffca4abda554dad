// Profile files: every file the game keeps apart from pictures, sounds and videos is an INI file (config.ini,
// skins, \data\skript.txt, save slots, quotes.ini, achievement and temporary files), and every subsystem
// reads and writes them through readIni and writeIni. The file is a full path as callers build it, the
// program folder followed by a "\" name, and goes through the game path rules (gamepath.h): matched without
// regard to case, never outside the game. Text is Windows-1252 or UTF-8 with a byte order mark (textfile.h);
// section and key rules are in inifile.h.
//
// Reading: a missing file, section or key and an empty value all read as "". Blanks around the value are
// dropped, then one pair of enclosing matching quotes ("..." or '...'); the result is cut to 254 characters.
// Reading never creates anything.
//
// Writing replaces the value in place (everything up to "=" stays as written), adds a missing key after the
// last entry of its section, a missing section at the end of the file, and a missing file (when its folder
// exists). A null value removes the entry's line; "" keeps "key=". Every other line stays byte for byte.
// The file is replaced whole and atomically; a write that fails leaves it as it was. The game's own writes
// ignore a failure; the editor reports it, so the writers say whether the file holds the value afterwards.
//
// A value written is seen by the very next read, and so is a change made by another program: the parsed
// files are kept only as a cache that every read checks against the file on disk.
//
// A file larger than 64 MB is no game file: reading or writing it throws RuntimeError with a German message
// that names it, and so does a file for which the memory does not suffice, and one that is there but cannot
// be read whole (an I/O error, a read cut short, a file that keeps changing while it is read: fileread.h);
// nothing else is thrown. What the cache kept of such a file is dropped, so it never holds half a file.
//
// Writes stay inside the game (writeplace.h): a write through a game path whose folder a link carries out
// of the game folder and the user's folder for the game is refused (the writers then say false), and a file
// that is a link is written where the link leads.
#pragma once

#include "textfile.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class IniFile;

// The value of the key in the section, or with nullopt as key the section's key names in file order, each
// followed by one NUL character; a list longer than 254 characters is cut to 253, so its last name is cut
// short and has no NUL after it.
QString readIni(const QString& file, const QString& section, const std::optional<QString>& key);

// Every key name of the section in file order, whole: the key list of readIni without its cut. The editor
// lists a section's scripts with it, however many there are. Empty for an empty or missing section.
QStringList readIniKeyNames(const QString& file, const QString& section);

// Every section name of the file in file order, each once, as written. The game checker walks the places of
// the script file with it.
QStringList readIniSectionNames(const QString& file);

// The value as stored, whole: readIni without the 254-character cut. The editor shows an author's longer
// script entire, so that storing it again does not cut it; the game's readers still see 254 characters.
QString readIniUncut(const QString& file, const QString& section, const QString& key);

// The encoding the file is written in, and a write keeps: Windows-1252 for a file that is not there yet.
TextEncoding profileEncoding(const QString& file);
// The first character of the text that a file of the encoding cannot hold (a write would turn it into "?"),
// as text (two UTF-16 units for a character beyond U+FFFF); nothing when every one fits. UTF-8 holds every
// character.
std::optional<QString> firstUnstorable(QStringView text, TextEncoding encoding);

// Writes the value (nullopt removes the entry). Line breaks end a name or value: what follows is dropped.
// True when the file holds the entry as asked afterwards (also when it already did); false when the file
// could not be written (no folder, an unreadable file or a folder in its place, a full disk, no permission).
bool writeIni(const QString& file, const QString& section, const QString& key, const std::optional<QString>& value);

// The same as writeIni for each entry in turn, with one rewrite of the file (saving writes hundreds of keys).
bool writeIniEntries(const QString& file, const QString& section,
                     const QList<std::pair<QString, std::optional<QString>>>& entries);

// Many reads and writes of one profile file as one change, for a change that must never be seen half done
// (deleting an object renumbers a dozen keys): `edit` reads and writes the entries of a copy in memory, each
// read seeing the writes before it, and the file is then replaced once, atomically, if anything changed.
// Reads are uncut (readIniUncut), so that a value moved from one key to another arrives whole; writes are
// those of writeIni. True when the file holds every write afterwards; false when it could not be read or
// written, and it is then as it was. Throws as writeIni does.
class ProfileEdit {
public:
    explicit ProfileEdit(IniFile& ini) : ini_(ini) {}
    QString read(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const std::optional<QString>& value);
    bool changed() const { return changed_; }

private:
    IniFile& ini_;
    bool changed_ = false;
};

bool editProfile(const QString& file, const std::function<void(ProfileEdit&)>& edit);

// One profile file read once, for a caller that asks for thousands of its keys at one moment (loading a save
// slot reads more than 3,000): each value is what readIni gives for it at the moment the snapshot was taken.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(const QString& file);
    QString readIni(const QString& section, const QString& key) const;

private:
    std::shared_ptr<const IniFile> ini_; // empty when the file is missing or unreadable
    // The section asked for last: a load asks for a thousand keys of each section in turn.
    mutable bool asked_ = false;
    mutable QString lastSection_;
    mutable std::optional<uint32_t> lastNumber_;
};
