#include "profile.h"

#include "atomicfile.h"
#include "errors.h"
#include "fileread.h"
#include "filestate.h"
#include "gamepath.h"
#include "inifile.h"
#include "writeplace.h"

#include <QFile>
#include <algorithm>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype kValueLimit = 254;   // the 255-character buffer less its terminating NUL
constexpr qsizetype kKeyListLimit = 254; // a key list this long still fits with its closing NUL
constexpr qsizetype kKeyListCut = 253;   // an overlong list loses its last NUL as well
constexpr int64_t kLargestFile = 64 << 20;

bool existsAtAll(const QString& realPath)
{
    struct stat st;
    return ::stat(QFile::encodeName(realPath).constData(), &st) == 0;
}

// A cached file whose bytes were read before its stamp had settled (filestate.h) is not trusted by its stamp
// alone: a change watch set before its bytes were read tells whether it changed since, and where there is
// none (network file systems) its bytes are compared on every read until a read lies safely after the change.

[[noreturn]] void throwTooLarge(const QString& realPath, int64_t size)
{
    throw RuntimeError(QStringLiteral("Die Datei %1 ist mit %2 MB zu groß für eine Spieldatei (höchstens 64 MB).")
                           .arg(realPath)
                           .arg((size + (1 << 20) - 1) >> 20));
}

[[noreturn]] void throwOutOfMemory(const QString& realPath)
{
    throw RuntimeError(QStringLiteral("Für die Datei %1 reicht der Arbeitsspeicher nicht.").arg(realPath));
}

[[noreturn]] void throwUnreadable(const QString& realPath, const QString& why)
{
    throw RuntimeError(readFailureMessage(realPath, why));
}

// The file's bytes with the stamp and change watch of that very file, read whole (fileread.h); nothing when
// it is missing or no regular file. Throws when it is too large, when it is there but could not be read
// whole, or when the memory does not suffice.
std::optional<WholeFile> readWatched(const QString& realPath)
{
    FileRead read;
    try {
        read = readWholeFile(realPath, kLargestFile, true);
    } catch (const std::bad_alloc&) {
        throwOutOfMemory(realPath);
    }
    switch (read.outcome) {
    case FileRead::Outcome::Read: return std::move(read.file);
    case FileRead::Outcome::Missing: return std::nullopt;
    case FileRead::Outcome::TooLarge: throwTooLarge(realPath, read.size);
    case FileRead::Outcome::Failed: break;
    }
    throwUnreadable(realPath, read.failure);
}

std::shared_ptr<const IniFile> parsed(const QString& realPath, QByteArray bytes)
{
    try {
        return std::make_shared<const IniFile>(std::move(bytes));
    } catch (const std::bad_alloc&) {
        throwOutOfMemory(realPath);
    }
}

struct CachedFile {
    QString path;
    FileStamp stamp;
    int64_t verifiedAt = 0; // clock time just before the bytes were read or written
    std::optional<int> watch;
    bool changed = false;   // its watch saw a change
    std::shared_ptr<const IniFile> ini;
};

// The parsed profile files, by real path, the one used last first. This is not game state: it holds
// nothing but copies of file contents, every read checks its entry against the file on disk, and a fresh
// process or a test that never saw a file behaves exactly as one that did. It spares re-parsing the script
// file on each of the many reads a place load or a save load makes.
class ProfileCache {
public:
    // The parsed file, or nullptr when it is missing or unreadable; `stamp` is the file's as just taken.
    std::shared_ptr<const IniFile> load(const QString& realPath, const std::optional<FileStamp>& stamp)
    {
        CachedFile* cached = find(realPath);
        if (!stamp) {
            forget(realPath);
            return nullptr;
        }
        if (cached && cached->stamp == *stamp && trusted(*cached))
            return cached->ini;
        std::optional<WholeFile> read;
        try {
            read = readWatched(realPath);
        } catch (const RuntimeError&) {
            forget(realPath); // what was kept of it is no longer the file
            throw;
        }
        cached = find(realPath); // reading may have dropped nothing, but keep no stale pointer
        if (!read) {
            forget(realPath);
            return nullptr;
        }
        if (cached && cached->ini->bytes() == read->bytes) {
            release(*cached);
            cached->stamp = read->stamp;
            cached->verifiedAt = read->readAt;
            cached->watch = read->watch;
            return cached->ini;
        }
        return keep(realPath, read->stamp, read->readAt, read->watch, parsed(realPath, std::move(read->bytes)));
    }

    // Records what the program itself just wrote, so that the next read need not parse it again.
    void wrote(const QString& realPath, const WrittenFile& written, int64_t writtenAt,
               std::shared_ptr<const IniFile> ini)
    {
        collectChanges(); // the write's own events
        keep(realPath, written.stamp, writtenAt, written.watch, std::move(ini));
    }

    void forget(const QString& realPath)
    {
        for (auto it = files_.begin(); it != files_.end(); ++it) {
            if (it->path == realPath) {
                release(*it);
                files_.erase(it);
                return;
            }
        }
    }

private:
    static constexpr size_t kMaxFiles = 16;

    CachedFile* find(const QString& realPath)
    {
        for (size_t i = 0; i < files_.size(); ++i) {
            if (files_[i].path == realPath) {
                if (i > 0)
                    std::rotate(files_.begin(), files_.begin() + i, files_.begin() + i + 1);
                return &files_.front();
            }
        }
        return nullptr;
    }

    bool trusted(const CachedFile& file)
    {
        if (settled(file.stamp, file.verifiedAt))
            return true;
        if (!file.watch)
            return false;
        collectChanges();
        return !file.changed;
    }

    void collectChanges()
    {
        changeWatch::collect(
            [](int id, void* context) {
                for (CachedFile& file : static_cast<ProfileCache*>(context)->files_) {
                    if (file.watch && (id < 0 || *file.watch == id))
                        file.changed = true;
                }
            },
            this);
    }

    static void release(CachedFile& file)
    {
        if (file.watch)
            changeWatch::release(*file.watch);
        file.watch.reset();
        file.changed = false;
    }

    std::shared_ptr<const IniFile> keep(const QString& realPath, const FileStamp& stamp, int64_t verifiedAt,
                                        std::optional<int> watch, std::shared_ptr<const IniFile> ini)
    {
        forget(realPath);
        if (files_.size() >= kMaxFiles) {
            release(files_.back());
            files_.pop_back();
        }
        files_.insert(files_.begin(), CachedFile{realPath, stamp, verifiedAt, watch, false, ini});
        return ini;
    }

    std::vector<CachedFile> files_;
};

struct Located {
    QString path;
    std::optional<FileStamp> stamp; // when it is a regular file
};

// Where the profile file lies. A file lying exactly where the path says is found with the one stat that
// also stamps it; only other paths go through the resolver's folder matching.
Located locate(const QString& file, GamePathUse use)
{
    QString exact = normalizedGamePath(file);
    if (exact.isEmpty())
        return {};
    if (std::optional<FileStamp> stamp = stampOfPath(QFile::encodeName(exact)))
        return {exact, stamp};
    QString real = resolveGamePath(file, use);
    return {real, real.isEmpty() ? std::nullopt : stampOfPath(QFile::encodeName(real))};
}

// One cache a thread: a game played on another thread (the player's hints play one of their own) reads
// through a cache of its own and never shares one with the window's game.
ProfileCache& profileCache()
{
    thread_local ProfileCache cache;
    return cache;
}

std::shared_ptr<const IniFile> loadForReading(const QString& file)
{
    Located located = locate(file, GamePathUse::Read);
    return located.stamp ? profileCache().load(located.path, located.stamp) : nullptr;
}

QString keyList(const IniFile& ini, const QString& section)
{
    QString list;
    for (const QString& name : ini.keyNames(section)) {
        list += name;
        list += QChar(0);
    }
    return list.size() > kKeyListLimit ? list.first(kKeyListCut) : list;
}

QString wholeValueIn(const IniFile* ini, const QString& section, const QString& key)
{
    return ini ? ini->value(section, key).value_or(QString()) : QString();
}

QString valueIn(const IniFile* ini, const QString& section, const QString& key)
{
    return wholeValueIn(ini, section, key).left(kValueLimit);
}

} // namespace

QString readIni(const QString& file, const QString& section, const std::optional<QString>& key)
{
    const std::shared_ptr<const IniFile> ini = loadForReading(file);
    if (key)
        return valueIn(ini.get(), section, *key);
    return ini ? keyList(*ini, section) : QString();
}

QStringList readIniKeyNames(const QString& file, const QString& section)
{
    const std::shared_ptr<const IniFile> ini = loadForReading(file);
    return ini ? ini->keyNames(section) : QStringList();
}

QStringList readIniSectionNames(const QString& file)
{
    const std::shared_ptr<const IniFile> ini = loadForReading(file);
    return ini ? ini->sectionNames() : QStringList();
}

QString readIniUncut(const QString& file, const QString& section, const QString& key)
{
    return wholeValueIn(loadForReading(file).get(), section, key);
}

TextEncoding profileEncoding(const QString& file)
{
    const std::shared_ptr<const IniFile> ini = loadForReading(file);
    return ini ? ini->encoding() : IniFile().encoding();
}

std::optional<QString> firstUnstorable(QStringView text, TextEncoding encoding)
{
    if (encoding != TextEncoding::Windows1252)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        if (!fitsWindows1252(text.sliced(i, length)))
            return text.sliced(i, length).toString();
        i += length - 1;
    }
    return std::nullopt;
}

ProfileSnapshot::ProfileSnapshot(const QString& file) : ini_(loadForReading(file)) {}

QString ProfileSnapshot::readIni(const QString& section, const QString& key) const
{
    if (!ini_)
        return {};
    if (!asked_ || section != lastSection_) {
        asked_ = true;
        lastSection_ = section;
        lastNumber_ = ini_->sectionNumber(section);
    }
    return lastNumber_ ? ini_->value(*lastNumber_, key).value_or(QString()).left(kValueLimit) : QString();
}

bool writeIni(const QString& file, const QString& section, const QString& key, const std::optional<QString>& value)
{
    return writeIniEntries(file, section, {{key, value}});
}

bool writeIniEntries(const QString& file, const QString& section,
                     const QList<std::pair<QString, std::optional<QString>>>& entries)
{
    return editProfile(file, [&](ProfileEdit& edit) {
        for (const auto& [key, value] : entries)
            edit.write(section, key, value);
    });
}

QString ProfileEdit::read(const QString& section, const QString& key) const
{
    return ini_.value(section, key).value_or(QString());
}

void ProfileEdit::write(const QString& section, const QString& key, const std::optional<QString>& value)
{
    changed_ = ini_.setEntry(section, key, value) || changed_;
}

bool editProfile(const QString& file, const std::function<void(ProfileEdit&)>& edit)
{
    const WriteTarget target = writeTarget(file);
    if (!target.allowed())
        return false; // no folder to write into, or one outside the game
    const QString& realPath = target.path;
    std::shared_ptr<const IniFile> current = profileCache().load(realPath, stampOfPath(QFile::encodeName(realPath)));
    if (!current && existsAtAll(realPath))
        return false; // there but unreadable, or a folder: never overwrite what could not be read
    std::shared_ptr<IniFile> edited;
    try {
        edited = current ? std::make_shared<IniFile>(*current) : std::make_shared<IniFile>();
        ProfileEdit changes(*edited);
        edit(changes);
        if (!changes.changed())
            return true;
    } catch (const std::bad_alloc&) {
        throwOutOfMemory(realPath);
    }
    if (edited->bytes().size() > kLargestFile)
        throwTooLarge(realPath, edited->bytes().size());
    const int64_t writtenAt = clockNow();
    // A profile file the write makes new (the parked inventory of a skin switch) is not flushed: it holds
    // nothing yet that a power cut could take.
    if (std::optional<WrittenFile> written = replaceFile(realPath, edited->bytes(), true, Flush::WhenReplacing)) {
        profileCache().wrote(realPath, *written, writtenAt, std::move(edited));
        return true;
    }
    profileCache().forget(realPath);
    return false;
}
