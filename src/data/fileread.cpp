/*
 * Reads a file in up to three attempts and keeps apart a file that is absent and one whose reading
 * failed. An attempt opens the file, sets the optional watch, takes a stamp, reads to the end and
 * compares a second stamp and the byte count with the first. Only the outcome Failed leads to
 * another attempt.
 */
#include "fileread.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kAttempts = 3;

// Errors of opening that mean the file is not there for this process, rather than that reading it failed.
bool notThere(int error)
{
    // These errors end in the outcome Missing, which readWholeFile returns at once; an error
    // outside the list, such as EIO, becomes Failed and is tried again.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case ELOOP:
    case EISDIR:
    case ENAMETOOLONG:
    case ENXIO:
        return true;
    default:
        return false;
    }
}

FileRead failed(const QString& why)
{
    FileRead read;
    read.outcome = FileRead::Outcome::Failed;
    read.failure = why;
    return read;
}

// One attempt from opening to the check after the last byte.
FileRead readOnce(const QByteArray& path, int64_t sizeLimit, bool watched)
{
    const Descriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        return notThere(errno) ? FileRead{} : failed(readErrorText(errno));
    // Set before the first stamp, so that no change can slip in between stamp and watch. When no
    // watch can be had, the read goes on without one.
    std::optional<int> watch = watched ? changeWatch::watch(file.get()) : std::nullopt;
    // Returns after this point pass through here unless the read succeeded: the caller gets no
    // watch from a failed attempt, so it has to be released now.
    auto give = [&](FileRead read) {
        if (watch && !read.read())
            changeWatch::release(*watch);
        return read;
    };
    const std::optional<FileStamp> before = stampOfOpenFile(file.get());
    if (!before)
        return give(FileRead{}); // a folder or a device: no file of the game
    FileRead read;
    if (before->size > sizeLimit) {
        read.outcome = FileRead::Outcome::TooLarge;
        read.size = before->size;
        return give(read);
    }
    read.file.readAt = clockNow();
    QByteArray& bytes = read.file.bytes;
    bytes.reserve(qsizetype(before->size) + 1);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return give(failed(readErrorText(errno)));
        if (got == 0)
            break;
        bytes.append(buffer, got);
        // Tested again because the file may have grown since its size was taken; without this, a
        // file being appended to could fill the memory.
        if (bytes.size() > sizeLimit) {
            read.outcome = FileRead::Outcome::TooLarge;
            read.size = bytes.size();
            return give(read);
        }
    }
    const std::optional<FileStamp> after = stampOfOpenFile(file.get());
    if (!after || !(*after == *before) || bytes.size() > before->size)
        return give(failed(QStringLiteral("die Datei wurde während des Lesens verändert")));
    // The stamp still matches but bytes are missing: of 100 bytes only 60 came, say.
    if (bytes.size() < before->size)
        return give(failed(QStringLiteral("die Datei endete nach %1 von %2 Bytes").arg(bytes.size()).arg(before->size)));
    read.outcome = FileRead::Outcome::Read;
    read.file.stamp = *before;
    read.file.watch = watch;
    return read;
}

} // namespace

FileRead readWholeFile(const QString& realPath, int64_t sizeLimit, bool watched)
{
    const QByteArray path = QFile::encodeName(realPath);
    FileRead read;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        read = readOnce(path, sizeLimit, watched);
        if (read.outcome != FileRead::Outcome::Failed)
            return read;
    }
    return read;
}

QString readErrorText(int error)
{
    // Null for a number the C library has no name for; the message then shows the number itself.
    const char* name = strerrorname_np(error);
    const QString code = name ? QString::fromLatin1(name) : QString::number(error);
    switch (error) {
    case EIO: return QStringLiteral("Ein-/Ausgabefehler (%1)").arg(code);
    case ESTALE: return QStringLiteral("die Datei auf dem Netzlaufwerk ist nicht mehr gültig (%1)").arg(code);
    case ENOMEM: return QStringLiteral("der Arbeitsspeicher reicht nicht (%1)").arg(code);
    default: return QStringLiteral("Lesefehler (%1)").arg(code);
    }
}

QString readFailureMessage(const QString& realPath, const QString& why)
{
    return QStringLiteral("Die Datei %1 ließ sich nicht lesen: %2.").arg(realPath, why);
}
