/*
 * Turns paths as the game writes them, with either slash and in any case, into paths that exist on
 * disk. A path is normalized, refused if it has a "." or ".." component, tried as written with one
 * stat, and only then walked folder by folder with caseless matching. An empty string means "no
 * such path" throughout, and kindOf answers Missing for it, so results can be tested without a
 * check in between. The last functions choose the program folder at start.
 */
#include "gamepath.h"

#include "writeplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <sys/stat.h>

namespace {

// "\" and "/" to "/", runs of separators to one, no trailing separator (except for the root itself).
QString normalizeSeparators(QStringView path)
{
    // Written in place, as the result is never longer than the input: "\skins\\demo.fim\" becomes
    // "/skins/demo.fim".
    QString out(path.size(), Qt::Uninitialized);
    QChar* data = out.data();
    qsizetype length = 0;
    for (QChar c : path) {
        bool separator = c == u'\\' || c == u'/';
        if (separator && length > 0 && data[length - 1] == u'/')
            continue;
        data[length++] = separator ? QChar(u'/') : c;
    }
    if (length > 1 && data[length - 1] == u'/')
        --length;
    out.truncate(length);
    return out;
}

bool isDotComponent(QStringView component)
{
    return component == u"." || component == u"..";
}

bool hasDotComponent(QStringView normalized)
{
    // Only whole components count, so a name such as "a..b" passes.
    for (QStringView component : normalized.tokenize(u'/')) {
        if (isDotComponent(component))
            return true;
    }
    return false;
}

enum class Kind { Missing, File, Folder, Other };

Kind kindOf(const QString& path)
{
    struct stat st;
    // stat follows links, so a link counts as what it points to and a broken one as Missing, as
    // does a path that cannot be reached.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Kind::Missing;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

QString join(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString foldName(const QString& name)
{
    // Composed first, so that an "ä" stored as "a" plus a combining mark equals the single
    // character.
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// The entry of the folder whose name equals `name` without regard to case: the exact one when it exists,
// else the first such entry in code-point order.
std::optional<QString> matchEntry(const QString& folder, const QString& name)
{
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    const QString wanted = foldName(name);
    std::optional<QString> best;
    for (const QString& entry : entries) {
        if (entry == name)
            return entry;
        // The listing is unsorted, so the smallest name is chosen to give the same answer each
        // time: for "demo.fim", "DEMO.fim" wins over "Demo.fim". The cheap comparison comes first
        // and spares folding names that could not win.
        if ((!best || entry < *best) && foldName(entry) == wanted)
            best = entry;
    }
    return best;
}

struct Split {
    QString base;      // where matching starts: "/", "" (the working folder) or the program folder
    QStringList names; // the components below it
};

Split splitWhole(const QString& normalized)
{
    bool absolute = normalized.startsWith(u'/');
    return {absolute ? QStringLiteral("/") : QString(), normalized.split(u'/', Qt::SkipEmptyParts)};
}

// Walks the names down from the base, each matched exactly where it exists, else without regard to case.
// With `create`, a missing folder is made; with Write, a last name that matches nothing is kept as written.
QString walk(const Split& split, GamePathUse use, bool create)
{
    // For "\Skins\Neu.fim" with only "/skins" on disk, "/Skins" is missing and the listing gives
    // "/skins"; "Neu.fim" then matches nothing, so Write returns "/skins/Neu.fim" and Read returns
    // "". A missing folder in the middle gives "" for Write too. Without names, the base itself is
    // the result.
    QString current = split.base;
    for (qsizetype i = 0; i < split.names.size(); ++i) {
        const QString& name = split.names[i];
        bool last = i + 1 == split.names.size();
        QString exact = join(current, name);
        if (kindOf(exact) != Kind::Missing) {
            current = exact;
        } else if (std::optional<QString> match = matchEntry(current, name)) {
            // Matching comes before creating, so that asking for "Saves" beside an existing
            // "saves" makes no second folder.
            current = join(current, *match);
        } else if (create && QDir().mkdir(exact)) {
            current = exact;
        } else if (last && use == GamePathUse::Write
                   && kindOf(current.isEmpty() ? QStringLiteral(".") : current) == Kind::Folder) {
            return exact;
        } else {
            return {};
        }
    }
    return current;
}

// Most paths are written exactly as they lie on disk: one stat answers them before any folder is listed.
QString resolveNormalized(const QString& exact, const Split& split, GamePathUse use)
{
    // `exact` and `split` must describe the same path, since the walk starts afresh from the
    // split.
    if (kindOf(exact) != Kind::Missing)
        return exact;
    return walk(split, use, false);
}

} // namespace

QString normalizedGamePath(const QString& path)
{
    QString normalized = normalizeSeparators(path);
    return hasDotComponent(normalized) ? QString() : normalized;
}

QString resolveGamePath(const QString& path, GamePathUse use)
{
    QString normalized = normalizedGamePath(path);
    if (normalized.isEmpty())
        return {};
    return resolveNormalized(normalized, splitWhole(normalized), use);
}

QString resolveGamePath(const QString& programFolder, const QString& name, GamePathUse use)
{
    QString normalized = normalizeSeparators(name);
    // Only the name is checked for dot components; the program folder is taken as it is, but must
    // exist.
    if (programFolder.isEmpty() || hasDotComponent(normalized) || kindOf(programFolder) != Kind::Folder)
        return {};
    Split split{programFolder, normalized.split(u'/', Qt::SkipEmptyParts)};
    QString exact = split.base;
    for (const QString& component : split.names)
        exact = join(exact, component);
    return resolveNormalized(exact, split, use);
}

QString ensureGameFolder(const QString& path)
{
    QString normalized = normalizedGamePath(path);
    if (normalized.isEmpty())
        return {};
    // Folders made before a failing step stay on disk. The check below also turns down a path that
    // ends at a file.
    QString folder = walk(splitWhole(normalized), GamePathUse::Read, true);
    return kindOf(folder) == Kind::Folder ? folder : QString();
}

bool gameFileExists(const QString& path)
{
    return kindOf(resolveGamePath(path)) == Kind::File;
}

bool gameFolderExists(const QString& path)
{
    return kindOf(resolveGamePath(path)) == Kind::Folder;
}

bool removeGameFile(const QString& path)
{
    QString real = resolveGamePath(path);
    // The order matters: nothing is deleted until the path has proved to be a file and
    // entryInsideGame has accepted it. For a link, the link goes and its target stays.
    return kindOf(real) == Kind::File && entryInsideGame(path, real) && QFile::remove(real);
}

#ifndef FABELKRAFT_INSTALLED_DEMO
#define FABELKRAFT_INSTALLED_DEMO "../share/fabelkraft/demo"
#endif

QString installedDemoFolder(const QString& executableFolder)
{
    // From "/usr/bin" the default gives "/usr/share/fabelkraft/demo"; an absolute path in the
    // macro would be used as it stands.
    return QDir::cleanPath(QDir(executableFolder).absoluteFilePath(QStringLiteral(FABELKRAFT_INSTALLED_DEMO)));
}

QString defaultProgramFolder(const QString& executableFolder)
{
    // A folder named by the variable wins without a look at its content; a relative one counts
    // from the working folder.
    QString folder = qEnvironmentVariable("FABELKRAFT_GAME");
    if (folder.isEmpty()) {
        folder = executableFolder;
        const auto holdsGame = [](const QString& f) {
            return kindOf(resolveGamePath(f, QStringLiteral("\\config.ini"), GamePathUse::Read)) == Kind::File;
        };
        const QString demo = installedDemoFolder(executableFolder);
        // The demo is taken only when it has a config.ini and the executable's folder has none;
        // when neither has one, the executable's folder stays.
        if (!holdsGame(QDir(folder).absolutePath()) && holdsGame(demo))
            folder = demo;
    }
    return QDir::cleanPath(QDir(folder).absolutePath());
}
