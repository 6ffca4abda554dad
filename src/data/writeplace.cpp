#include "writeplace.h"

#include "atomicfile.h"
#include "gamepath.h"
#include "userfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct GamePath {
    QString folder; // what stands before the first "\"
    QString name;   // from the first "\" on
};

std::optional<GamePath> splitGamePath(const QString& path)
{
    const qsizetype cut = path.indexOf(u'\\');
    if (cut <= 0)
        return std::nullopt;
    return GamePath{path.left(cut), path.mid(cut)};
}

// The path with every link resolved; "" when some part of it does not exist.
QString canonical(const QString& path)
{
    char resolved[PATH_MAX];
    if (path.isEmpty() || !::realpath(QFile::encodeName(path).constData(), resolved))
        return {};
    return QFile::decodeName(resolved);
}

bool isFolder(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool inside(const QString& realFolder, const QString& realRoot)
{
    if (realRoot == u"/")
        return true;
    return realFolder == realRoot || realFolder.startsWith(realRoot + u'/');
}

// "\data\Spielstände" of "\data\Spielstände\Save3.ini"; "" for a name straight in the folder.
QString folderOfName(const QString& name) { return name.left(std::max<qsizetype>(name.lastIndexOf(u'\\'), 0)); }

QString leavesText(const GamePath& path, const QString& realFolder)
{
    return QStringLiteral("Die Datei %1 führt über eine symbolische Verknüpfung aus dem Ordner %2 hinaus nach %3; "
                          "dorthin wird nichts geschrieben.")
        .arg(path.name, path.folder, realFolder);
}

// Makes the folders of the name that are missing, below the deepest one that exists, which must lie inside.
// The refusal when it does not; "" when the folders stand (or could not be made, which the write then finds).
QString makeFoldersInside(const GamePath& path, const QString& realRoot)
{
    const QString folder = folderOfName(path.name);
    if (folder.isEmpty() || isFolder(resolveGamePath(path.folder, folder, GamePathUse::Read)))
        return {};
    QString existing;
    const QStringList parts = folder.split(u'\\', Qt::SkipEmptyParts);
    QString prefix;
    for (const QString& part : parts) {
        prefix += u'\\' + part;
        const QString real = resolveGamePath(path.folder, prefix, GamePathUse::Read);
        if (!isFolder(real))
            break;
        existing = real;
    }
    const QString realExisting = canonical(existing.isEmpty() ? path.folder : existing);
    if (!inside(realExisting, realRoot))
        return leavesText(path, realExisting);
    ensureGameFolder(path.folder + folder);
    return {};
}

// The folder that decides whether the game folder holds a player's file: the file's folder, or the nearest
// one above it that exists, up to the game folder itself; "" when not even that is there.
QString decidingFolder(const QString& programFolder, const QString& name)
{
    QString folder = folderOfName(name);
    for (;;) {
        const QString real = folder.isEmpty() ? programFolder : resolveGamePath(programFolder, folder, GamePathUse::Read);
        if (isFolder(real))
            return real;
        if (folder.isEmpty())
            return {};
        folder = folderOfName(folder);
    }
}

bool gameHoldsPlayerFile(const QString& programFolder, const QString& name)
{
    const QString folder = decidingFolder(programFolder, name);
    return !folder.isEmpty() && !folderUnwritable(folder);
}

// A reason as a sentence of its own: "Der Ordner ... liegt auf einem schreibgeschützten Datenträger."
QString sentence(QString reason)
{
    if (!reason.isEmpty())
        reason[0] = reason[0].toUpper();
    return reason + u'.';
}

bool isLink(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

WriteTarget writeTarget(const QString& gamePath, bool makeFolders)
{
    const std::optional<GamePath> path = splitGamePath(gamePath);
    if (!path) {
        const QString real = resolveGamePath(gamePath, GamePathUse::Write);
        return {real.isEmpty() ? QString() : writtenFile(real), {}};
    }
    const QString realRoot = canonical(path->folder);
    if (realRoot.isEmpty())
        return {};
    if (makeFolders) {
        if (QString refusal = makeFoldersInside(*path, realRoot); !refusal.isEmpty())
            return {{}, refusal};
    }
    const QString file = resolveGamePath(path->folder, path->name, GamePathUse::Write);
    if (file.isEmpty())
        return {};
    const QString linked = writtenFile(file);
    if (linked.isEmpty())
        return {{}, QStringLiteral("Die Datei %1 ist eine Schleife symbolischer Verknüpfungen; es wird nichts "
                                   "geschrieben.").arg(path->name)};
    const QFileInfo target(linked);
    const QString realFolder = canonical(target.path());
    if (realFolder.isEmpty())
        return {};
    if (!inside(realFolder, realRoot))
        return {{}, leavesText(*path, realFolder)};
    return {linked, {}}; // as the readers name it, so that the profile cache knows the file it wrote
}

bool entryInsideGame(const QString& gamePath, const QString& realEntry)
{
    const std::optional<GamePath> path = splitGamePath(gamePath);
    if (!path)
        return true;
    const QString realRoot = canonical(path->folder);
    const QString realFolder = canonical(QFileInfo(realEntry).path());
    return !realRoot.isEmpty() && !realFolder.isEmpty() && inside(realFolder, realRoot);
}

std::optional<QString> folderUnwritable(const QString& realFolder)
{
    const QByteArray folder = QFile::encodeName(realFolder);
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    int error = errno;
    // File systems without unnamed files: the permission as the kernel would check it for this process.
    if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL) {
        if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0)
            return std::nullopt;
        error = errno;
    }
    switch (error) {
    case EROFS:
        return QStringLiteral("der Ordner %1 liegt auf einem schreibgeschützten Datenträger").arg(realFolder);
    case EACCES:
    case EPERM:
        return QStringLiteral("in den Ordner %1 darf dieses Programm nicht schreiben (keine Schreibrechte)").arg(realFolder);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("den Ordner %1 gibt es nicht mehr").arg(realFolder);
    default:
        return std::nullopt; // a full disk and the like: the write itself says so
    }
}

std::optional<QString> writeProblem(const QString& gamePath)
{
    const std::optional<GamePath> path = splitGamePath(gamePath);
    if (path && !isFolder(path->folder))
        return sentence(QStringLiteral("den Ordner %1 gibt es nicht mehr").arg(path->folder));
    const WriteTarget target = writeTarget(gamePath);
    if (!target.refusal.isEmpty())
        return target.refusal;
    if (!target.allowed())
        return std::nullopt;
    const std::optional<QString> unwritable = folderUnwritable(QFileInfo(target.path).path());
    if (!unwritable)
        return std::nullopt;
    const QString entry = resolveGamePath(gamePath, GamePathUse::Write);
    if (path && isLink(entry))
        return sentence(QStringLiteral("die Datei %1 ist eine symbolische Verknüpfung auf %2, und %3")
                            .arg(path->name, target.path, *unwritable));
    return sentence(*unwritable);
}

QString withWriteProblem(const QString& message, const QString& gamePath)
{
    const std::optional<QString> why = writeProblem(gamePath);
    return why ? message + u'\n' + *why : message;
}

QStringList playerFilePlaces(const QString& programFolder, const QString& name)
{
    const QString inGame = programFolder + name;
    const QString inUserFolder = userGameFolder(programFolder) + name;
    if (gameHoldsPlayerFile(programFolder, name))
        return {inGame, inUserFolder};
    return {inUserFolder, inGame};
}

QString playerFileToWrite(const QString& programFolder, const QString& name)
{
    if (gameHoldsPlayerFile(programFolder, name))
        return programFolder + name;
    const QString user = userGameFolder(programFolder);
    QDir().mkpath(user + QString(folderOfName(name)).replace(u'\\', u'/'));
    return user + name;
}

QString playerFileToRead(const QString& programFolder, const QString& name)
{
    const QStringList places = playerFilePlaces(programFolder, name);
    for (const QString& place : places) {
        if (gameFileExists(place))
            return place;
    }
    return places.front();
}
