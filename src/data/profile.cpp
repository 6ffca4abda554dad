#include "profile.h"

#include "gamepath.h"
#include "inifile.h"
#include "textfile.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace {

constexpr qsizetype kValueLimit = 254;   // the 255-character buffer less its terminating NUL
constexpr qsizetype kKeyListLimit = 254; // a key list this long still fits with its closing NUL
constexpr qsizetype kKeyListCut = 253;   // an overlong list loses its last NUL as well

// Identity and state of a file as the file system reports it; times in nanoseconds.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0;
    int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};

int64_t nanoseconds(const timespec& time)
{
    return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

int64_t clockNow()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

std::optional<FileStamp> stampOf(const QString& realPath)
{
    struct stat st;
    if (::stat(QFile::encodeName(realPath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

bool existsAtAll(const QString& realPath)
{
    struct stat st;
    return ::stat(QFile::encodeName(realPath).constData(), &st) == 0;
}

// File systems take file times from a coarse clock (a few milliseconds on Linux, two seconds on FAT), so a
// file changed again within one tick to the same size keeps its stamp. A cached file whose bytes were read
// less than this after its last change is therefore compared byte by byte on every read, until a read lies
// safely after it. The change time counts too: copying tools write a file and then set its modification
// time back.
constexpr int64_t kRacyWindow = 2'000'000'000;

bool settled(const FileStamp& stamp, int64_t verifiedAt)
{
    return verifiedAt - std::max(stamp.modified, stamp.changed) > kRacyWindow;
}

struct CachedFile {
    FileStamp stamp;
    int64_t verifiedAt = 0; // clock time just before the bytes were read or written
    QByteArray bytes;
    IniFile ini;
    uint64_t lastUse = 0;
};

// The parsed profile files, by real path. This is not game state: it holds nothing but copies of file
// contents, every read checks its entry against the file on disk, and a fresh process or a test that
// never saw a file behaves exactly as one that did. It spares re-parsing the script file on each of the
// many reads a place load or a save load makes.
class ProfileCache {
public:
    // The parsed file, or nullptr when it is missing or unreadable; `stamp` is the file's as just taken.
    // Valid until the next call.
    const IniFile* load(const QString& realPath, const std::optional<FileStamp>& stamp)
    {
        if (!stamp) {
            files_.remove(realPath);
            return nullptr;
        }
        auto it = files_.find(realPath);
        if (it != files_.end() && it->stamp == *stamp && settled(*stamp, it->verifiedAt))
            return use(*it);
        int64_t readAt = clockNow();
        std::optional<QByteArray> bytes = readFileBytes(realPath);
        if (!bytes) {
            files_.remove(realPath);
            return nullptr;
        }
        if (it != files_.end() && it->bytes == *bytes) {
            it->stamp = *stamp;
            it->verifiedAt = readAt;
            return use(*it);
        }
        return keep(realPath, *stamp, readAt, *bytes);
    }

    // Records what the program itself just wrote, so the next read need not parse it again.
    void wrote(const QString& realPath, int64_t writtenAt, const QByteArray& bytes)
    {
        std::optional<FileStamp> stamp = stampOf(realPath);
        if (stamp)
            keep(realPath, *stamp, writtenAt, bytes);
        else
            files_.remove(realPath);
    }

    void forget(const QString& realPath) { files_.remove(realPath); }

private:
    static constexpr qsizetype kMaxFiles = 16;

    const IniFile* use(CachedFile& file)
    {
        file.lastUse = ++uses_;
        return &file.ini;
    }

    const IniFile* keep(const QString& realPath, const FileStamp& stamp, int64_t verifiedAt, const QByteArray& bytes)
    {
        if (!files_.contains(realPath) && files_.size() >= kMaxFiles)
            evictLeastUsed();
        CachedFile& file = files_[realPath];
        file = {stamp, verifiedAt, bytes, parseIniFile(decodeTextFile(bytes)), 0};
        return use(file);
    }

    void evictLeastUsed()
    {
        auto oldest = files_.begin();
        for (auto it = files_.begin(); it != files_.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        files_.erase(oldest);
    }

    QHash<QString, CachedFile> files_;
    uint64_t uses_ = 0;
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
    if (std::optional<FileStamp> stamp = stampOf(exact))
        return {exact, stamp};
    QString real = resolveGamePath(file, use);
    return {real, real.isEmpty() ? std::nullopt : stampOf(real)};
}

ProfileCache& profileCache()
{
    static ProfileCache cache;
    return cache;
}

QString keyList(const IniSection& section)
{
    QString list;
    for (const QString& name : keyNames(section)) {
        list += name;
        list += QChar(0);
    }
    return list.size() > kKeyListLimit ? list.first(kKeyListCut) : list;
}

QString wholeValueIn(const IniFile* ini, const QString& section, const QString& key)
{
    const IniSection* found = ini ? findSection(*ini, section) : nullptr;
    return found ? entryValue(*found, key).value_or(QString()) : QString();
}

QString valueIn(const IniFile* ini, const QString& section, const QString& key)
{
    return wholeValueIn(ini, section, key).left(kValueLimit);
}

const IniFile* loadForReading(const QString& file)
{
    Located located = locate(file, GamePathUse::Read);
    return located.stamp ? profileCache().load(located.path, located.stamp) : nullptr;
}

} // namespace

QString readIni(const QString& file, const QString& section, const std::optional<QString>& key)
{
    const IniFile* ini = loadForReading(file);
    if (key)
        return valueIn(ini, section, *key);
    const IniSection* found = ini ? findSection(*ini, section) : nullptr;
    return found ? keyList(*found) : QString();
}

QStringList readIniKeyNames(const QString& file, const QString& section)
{
    const IniFile* ini = loadForReading(file);
    const IniSection* found = ini ? findSection(*ini, section) : nullptr;
    return found ? keyNames(*found) : QStringList();
}

QString readIniUncut(const QString& file, const QString& section, const QString& key)
{
    return wholeValueIn(loadForReading(file), section, key);
}

ProfileSnapshot::ProfileSnapshot(const QString& file)
{
    Located located = locate(file, GamePathUse::Read);
    if (const IniFile* ini = located.stamp ? profileCache().load(located.path, located.stamp) : nullptr)
        ini_ = std::make_shared<const IniFile>(*ini); // the cache may drop or replace its own copy
}

QString ProfileSnapshot::readIni(const QString& section, const QString& key) const
{
    return valueIn(ini_.get(), section, key);
}

bool writeIni(const QString& file, const QString& section, const QString& key, const std::optional<QString>& value)
{
    return writeIniEntries(file, section, {{key, value}});
}

bool writeIniEntries(const QString& file, const QString& section,
                     const QList<std::pair<QString, std::optional<QString>>>& entries)
{
    Located located = locate(file, GamePathUse::Write);
    const QString& realPath = located.path;
    if (realPath.isEmpty())
        return false;
    IniFile ini;
    if (const IniFile* current = profileCache().load(realPath, located.stamp))
        ini = *current;
    else if (existsAtAll(realPath))
        return false; // there but unreadable, or a folder: never overwrite what could not be read
    bool changed = false;
    for (const auto& [key, value] : entries)
        changed = setEntry(ini, section, key, value) || changed;
    if (!changed)
        return true;
    QByteArray bytes = encodeTextFile(iniFileText(ini));
    int64_t writtenAt = clockNow();
    if (writeFileBytes(realPath, bytes)) {
        profileCache().wrote(realPath, writtenAt, bytes);
        return true;
    }
    profileCache().forget(realPath);
    return false;
}
