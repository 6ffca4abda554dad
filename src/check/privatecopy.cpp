#include "check/privatecopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// The folders of the media the game only plays: data\sound, data\video, data\Hintergrundmusik.
bool isMedia(const QString& relative)
{
    const QStringList parts = relative.split(u'/');
    if (parts.size() < 3 || parts[0].compare(QStringLiteral("data"), Qt::CaseInsensitive) != 0)
        return false;
    for (const char* folder : {"sound", "video", "hintergrundmusik"})
        if (parts[1].compare(QLatin1String(folder), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isProfile(const QString& relative)
{
    for (const char* suffix : {".ini", ".txt", ".fim", ".dat"})
        if (relative.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

bool copyFile(const QString& from, const QString& to, const QString& relative)
{
    if (isMedia(relative)) {
        QFile file(to);
        return file.open(QIODevice::WriteOnly);
    }
    if (!isProfile(relative) && QFile::link(QFileInfo(from).absoluteFilePath(), to))
        return true;
    return QFile::copy(from, to);
}

// A folder in memory where the system has one: the game rewrites profile files as it plays (a skin switch
// parks the inventory), and each rewrite that replaces a file waits for the disk, which on a busy disk
// takes longer than the whole click. The copy is thrown away, so nothing of it needs to reach a disk.
QString copiesFolder()
{
    for (const QString& folder : {qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/dev/shm")}) {
        const QFileInfo info(folder);
        if (!folder.isEmpty() && info.isDir() && info.isWritable())
            return folder;
    }
    return QDir::tempPath();
}

} // namespace

PrivateCopy::PrivateCopy(const QString& gameFolder) : dir_(copiesFolder() + QStringLiteral("/fabelkraft-check-XXXXXX"))
{
    if (!dir_.isValid())
        return;
    const QDir source(gameFolder);
    QDirIterator it(gameFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = source.relativeFilePath(from);
        const QString to = dir_.filePath(relative);
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            if (!QDir().mkpath(to))
                return;
        } else if (info.isFile()) {
            QDir().mkpath(QFileInfo(to).path());
            if (!copyFile(from, to, relative))
                return;
        }
    }
    valid_ = true;
}
