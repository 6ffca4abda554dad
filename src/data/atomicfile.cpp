/*
 * Writes a file by filling a new one in the same folder and giving it the final name as the last
 * step, and clears what killed processes left behind. replaceFile first follows links to the real
 * target, then works relative to one open folder, so that the new file and the name it takes stay
 * in the same place. Writer and clean-up share two conventions: the form of the temporary name,
 * and a lock held on the copy while it is being written. Place folders carry no lock and are
 * judged by owner, age and content instead.
 */
#include "atomicfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// isWriteLeftoverName spells out this infix and the six random characters in its pattern. Change
// them together, or the clean-up no longer recognises the copies.
const QString kLeftoverInfix = QStringLiteral(".fabelkraft-");
constexpr int kRandomLength = 6;
// Counted in bytes of the encoded name, not in characters: an umlaut in UTF-8 takes two.
constexpr qsizetype kNameMax = 255;

QByteArray randomPart()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // sizeof counts the closing zero too, hence the - 1; bounded() excludes its limit, so the
    // index runs from 0 to 61.
    QByteArray part(kRandomLength, Qt::Uninitialized);
    for (char& c : part)
        c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return part;
}

// ".<name>.fabelkraft-XXXXXX", the name cut where the whole would not fit a file name.
QByteArray temporaryName(const QByteArray& name)
{
    // The tail has 12 + 6 = 18 bytes, which leaves 255 - 1 - 18 = 236 for the name. A name of 250
    // bytes loses its last 14; the random part is not cut.
    const QByteArray tail = kLeftoverInfix.toLatin1() + randomPart();
    return '.' + name.left(kNameMax - 1 - tail.size()) + tail;
}

// write() may take fewer bytes than offered, so the loop goes on with the rest: of 10000 bytes
// with 4096 taken, 5904 are offered next. An interrupted call is repeated, other failures end the
// write, and empty input succeeds without a call.
bool writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// Folder and name are kept apart because the calls that create, link and rename take a name
// relative to the opened folder.
struct Target {
    QByteArray folder;
    QByteArray name;
};

constexpr int kMostLinks = 40; // as the kernel follows them before it gives ELOOP

// The link's target as a path of its own: relative to the folder the link lies in.
QByteArray linkedPath(const QByteArray& link, const QByteArray& target)
{
    if (target.startsWith('/'))
        return target;
    // Link "/spiel/a.ini" with target "../b.ini" gives "/spiel/../b.ini". The ".." stays for the
    // kernel to resolve, since "/spiel" may itself be a link and cutting the text would then lead
    // elsewhere.
    const qsizetype slash = link.lastIndexOf('/');
    return slash < 0 ? target : link.first(slash + 1) + target;
}

Target splitPath(const QString& realPath)
{
    // "a.ini" gives "." and "a.ini", "/a.ini" gives "/" and "a.ini". A path ending in a slash
    // gives an empty name, which replaceFile refuses.
    const QByteArray path = QFile::encodeName(realPath);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {".", path};
    return {slash == 0 ? QByteArray("/") : path.first(slash), path.sliced(slash + 1)};
}

// The entry under /proc/self/fd is a link to the open file; AT_SYMLINK_FOLLOW makes linkat name
// the file behind it. linkat fails when the name exists, so this cannot overwrite a file.
bool linkUnnamedFile(int fd, int folderFd, const QByteArray& name)
{
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, self, folderFd, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// The unnamed new file, given its temporary name once its bytes are complete.
bool nameUnnamedFile(int fd, int folderFd, QByteArray& temporary, const QByteArray& name)
{
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporaryName(name);
        if (::linkat(AT_FDCWD, self, folderFd, temporary.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        // Only a name already taken is worth another try. On failure the text in temporary names
        // nothing of ours, so the caller must not unlink it.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

int createNamedFile(int folderFd, QByteArray& temporary, const QByteArray& name, mode_t mode)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporaryName(name);
        // O_EXCL refuses a name that exists, even as a link, so the copy is sure to be a new file.
        const int fd = ::openat(folderFd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

QString writtenFile(const QString& path)
{
    QByteArray current = QFile::encodeName(path);
    // Hop 0 looks at the path itself, so 41 rounds follow up to 40 links. A longer chain or a loop
    // ends in the empty result.
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat st;
        // A path that cannot be examined also ends the chain: a file that does not exist yet
        // yields its own path, and the write can create it.
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return QFile::decodeName(current);
        // One byte more than the reported length: if readlink fills the buffer, the link has
        // changed meanwhile and its target may be cut off, so the call gives up. Links that report
        // size 0 get 4096 bytes.
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4095) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(current.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size())
            return {};
        current = linkedPath(current, target.first(length));
    }
    return {};
}

std::optional<WrittenFile> replaceFile(const QString& path, QByteArrayView bytes, bool watched, Flush flush)
{
    const QString realPath = path.isEmpty() ? QString() : writtenFile(path);
    if (realPath.isEmpty())
        return std::nullopt;
    const Target target = splitPath(realPath);
    if (target.name.isEmpty())
        return std::nullopt;
    const Descriptor folder(::open(target.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return std::nullopt;
    struct stat old;
    const bool replacing = ::fstatat(folder.get(), target.name.constData(), &old, 0) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return std::nullopt;
    // The umask narrows the mode at creation: 0664 under umask 022 becomes 0644. The fchmod below
    // restores the old file's bits; a new file keeps the narrowed 0666.
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;

    QByteArray temporary;
    // True while a temporary name may lie in the folder. dropName reads it by reference and so
    // also sees the name given later.
    bool named = false;
    int fd = ::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        fd = createNamedFile(folder.get(), temporary, target.name, mode);
        named = fd >= 0;
    }
    const Descriptor file(fd);
    if (!file.valid())
        return std::nullopt;
    // The lock tells removeWriteLeftovers that this copy is no leftover; it ends with the process.
    ::flock(file.get(), LOCK_EX);
    auto dropName = [&] {
        if (named)
            ::unlinkat(folder.get(), temporary.constData(), 0);
    };
    // The bytes must be written before they are flushed, and flushed before the file takes its
    // name. The flush is left out just for a new file under Flush::WhenReplacing.
    bool complete = writeAll(file.get(), bytes) && (!replacing || ::fchmod(file.get(), mode) == 0) &&
                    ((!replacing && flush == Flush::WhenReplacing) || ::fdatasync(file.get()) == 0);
    // A new file that nothing replaces takes its own name at once, when no other file has taken it meanwhile.
    if (complete && !named && !replacing && linkUnnamedFile(file.get(), folder.get(), target.name)) {
        WrittenFile written;
        if (watched)
            written.watch = changeWatch::watch(file.get());
        if (std::optional<FileStamp> stamp = stampOfOpenFile(file.get())) {
            written.stamp = *stamp;
            return written;
        }
        // The caller gets no result here and could not release the watch itself.
        if (written.watch)
            changeWatch::release(*written.watch);
        return std::nullopt;
    }
    // Reached when an old file is to be replaced, or when linking directly failed, for instance
    // because the name was taken meanwhile. linkat cannot replace a file but rename can, and
    // rename needs a name to start from.
    if (complete && !named) {
        named = nameUnnamedFile(file.get(), folder.get(), temporary, target.name);
        complete = named;
    }
    if (!complete) {
        dropName();
        return std::nullopt;
    }
    WrittenFile written;
    if (watched)
        written.watch = changeWatch::watch(file.get());
    if (::renameat(folder.get(), temporary.constData(), folder.get(), target.name.constData()) != 0) {
        dropName();
        if (written.watch)
            changeWatch::release(*written.watch);
        return std::nullopt;
    }
    // Taken after the rename, to describe the file as it now lies, and through the descriptor, so
    // that it is this file's stamp even if another has taken the name since.
    std::optional<FileStamp> stamp = stampOfOpenFile(file.get());
    if (!stamp) {
        if (written.watch)
            changeWatch::release(*written.watch);
        return std::nullopt;
    }
    written.stamp = *stamp;
    return written;
}

bool isWriteLeftoverName(const QString& fileName)
{
    // ".Save1.ini.fabelkraft-aB3xY9" matches; without the leading dot, or with five characters at
    // the end, it does not.
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.fabelkraft-[A-Za-z0-9]{6}$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

int removeWriteLeftovers(const QString& folder)
{
    int removed = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isWriteLeftoverName(it.fileName()))
            continue;
        const QByteArray encoded = QFile::encodeName(path);
        // O_NONBLOCK keeps the open from waiting on a pipe of such a name, and O_NOFOLLOW refuses
        // a link put there after the listing.
        const Descriptor file(::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        if (!file.valid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue; // a write of a running program holds it
        // Removed only when the name still stands for the file that was found unheld.
        const std::optional<FileStamp> held = stampOfOpenFile(file.get());
        // Between open and lock a writer may have finished and renamed its copy. The descriptor
        // then holds the finished file, and the old name is gone or stands for another.
        const std::optional<FileStamp> named = stampOfPath(encoded);
        if (held && named && held->device == named->device && held->inode == named->inode &&
            ::unlink(encoded.constData()) == 0)
            ++removed;
    }
    return removed;
}

int removePlaceLeftovers(const QString& temporaryFolder)
{
    static const QRegularExpression pattern(QStringLiteral("^fabelkraft-place-[A-Za-z0-9]{6}$"));
    constexpr int64_t kMinimumAge = 60'000'000'000; // one minute in nanoseconds
    int removed = 0;
    const QDir temporary(temporaryFolder);
    const QStringList names = temporary.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QString path = temporary.filePath(name);
        struct stat st;
        // lstat looks at the entry itself, so a link to a folder is passed over, as are folders of
        // other users.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        const int64_t changed = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        // A folder dated in the future gives a negative age and stays.
        if (clockNow() - changed < kMinimumAge)
            continue;
        const QDir place(path);
        const QFileInfoList entries = place.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The whole content is judged before the first removal, so a folder holding a subfolder or
        // link stays complete. isFile() follows links, hence the second test. An empty folder
        // passes.
        bool onlyFiles = true;
        for (const QFileInfo& entry : entries)
            onlyFiles = onlyFiles && entry.isFile() && !entry.isSymLink();
        if (!onlyFiles)
            continue;
        for (const QFileInfo& entry : entries)
            QFile::remove(entry.filePath());
        // rmdir takes only an empty folder: if a file could not be removed or has just been added,
        // the folder stays and is not counted.
        if (QDir().rmdir(path))
            ++removed;
    }
    return removed;
}
