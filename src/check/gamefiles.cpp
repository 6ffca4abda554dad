/*
 * Answers questions about a game folder: which sections, entries, places, pictures, skins and
 * achievements it holds. File names come in the game's backslash form and go through path() before
 * the disk is read. Section, key and place names are compared through folded(), so case and outer
 * blanks make no difference. Layouts and the list of places are built at the first call and then
 * kept, so later changes to the files do not show in them.
 */
#include "check/gamefiles.h"

#include "data/gamepath.h"
#include "data/profile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace {

QString folded(const QString& name) { return name.trimmed().toCaseFolded(); }

} // namespace

// sections_, keys_ and keyIndex_ run in parallel: the number in sectionIndex_ is the position in
// all three, so each round must append to each of them exactly once.
ProfileLayout::ProfileLayout(const QString& path)
{
    for (const QString& section : readIniSectionNames(path)) {
        sectionIndex_.insert(folded(section), int(sections_.size()));
        sections_.append(section);
        const QStringList names = readIniKeyNames(path, section);
        QHash<QString, int> index;
        for (int i = 0; i < names.size(); ++i)
            index.insert(folded(names[i]), i);
        keys_.append(names);
        keyIndex_.append(index);
    }
}

bool ProfileLayout::hasSection(const QString& section) const { return sectionIndex_.contains(folded(section)); }

QStringList ProfileLayout::keys(const QString& section) const
{
    const int i = sectionOrder(section);
    return i < 0 ? QStringList() : keys_[i];
}

int ProfileLayout::sectionOrder(const QString& section) const { return sectionIndex_.value(folded(section), -1); }

int ProfileLayout::keyOrder(const QString& section, const QString& key) const
{
    // -1 stands for a missing section as well as a missing key; Findings::sorted() puts both
    // behind the present ones.
    const int i = sectionOrder(section);
    return i < 0 ? -1 : keyIndex_[i].value(folded(key), -1);
}

bool isScriptSection(const QString& section)
{
    const QString name = folded(section);
    return name == u"start" || name == QStringLiteral("sonderaktionen").toCaseFolded() || name == u"items";
}

GameFiles::GameFiles(QString programFolder) : folder_(std::move(programFolder)) {}

bool GameFiles::exists(const QString& name) const { return gameFileExists(path(name)); }

QStringList GameFiles::filesIn(const QString& folder, const QString& suffix) const
{
    const QString real = resolveGamePath(path(folder));
    if (real.isEmpty())
        return {};
    QStringList names;
    for (const QString& file : QDir(real).entryList(QDir::Files, QDir::Name)) {
        // The suffix matches in any case and is cut off: "Turm.JPG" with ".jpg" gives "Turm".
        if (file.endsWith(suffix, Qt::CaseInsensitive))
            names.append(file.chopped(suffix.size()));
    }
    return names;
}

// The layout is held by a shared pointer, so a returned reference stays good when layouts_ grows
// later.
const ProfileLayout& GameFiles::layout(const QString& name) const
{
    const QString key = folded(name);
    auto found = layouts_.find(key);
    if (found == layouts_.end())
        found = layouts_.insert(key, std::make_shared<ProfileLayout>(path(name)));
    return **found;
}

QString GameFiles::scriptValue(const QString& section, const QString& key) const
{
    return readIni(scriptFile(), section, key);
}

QString GameFiles::scriptValueUncut(const QString& section, const QString& key) const
{
    return readIniUncut(scriptFile(), section, key);
}

QStringList GameFiles::places() const
{
    if (places_)
        return *places_;
    QStringList ids;
    QStringList seen;
    for (const QString& section : script().sections()) {
        if (isScriptSection(section))
            continue;
        ids.append(section);
        seen.append(folded(section));
    }
    // Sections come first in script order, then pictures without one: sections Start and Keller
    // with keller.jpg and Turm.jpg give Keller, Turm.
    for (const QString& picture : filesIn(QStringLiteral("\\data\\bilder"), QStringLiteral(".jpg"))) {
        if (!seen.contains(folded(picture))) {
            ids.append(picture);
            seen.append(folded(picture));
        }
    }
    places_ = std::make_shared<QStringList>(ids);
    return ids;
}

bool GameFiles::isPlace(const QString& id) const
{
    const QString name = folded(id);
    // A local copy, since places() returns by value and begin() and end() must come from one list.
    const QStringList ids = places();
    return std::any_of(ids.begin(), ids.end(), [&](const QString& p) { return folded(p) == name; });
}

int GameFiles::imageCount(const QString& id) const
{
    // Counts up to the first gap: Image1, Image2 and Image4 give 2.
    int n = 0;
    while (!scriptValue(id, QStringLiteral("Image") + QString::number(n + 1)).isEmpty())
        ++n;
    return n;
}

QStringList GameFiles::skins() const { return filesIn(QStringLiteral("\\skins"), QStringLiteral(".fim")); }

QStringList GameFiles::itemPictures() const
{
    return filesIn(QStringLiteral("\\data\\objekte"), QStringLiteral(".jpg"));
}

QStringList GameFiles::achievements() const
{
    return layout(QStringLiteral("\\data\\achievements\\verweise.dat")).keys(QStringLiteral("Achievements"));
}

QString GameFiles::achievementEntry(const QString& id) const
{
    return readIni(path(QStringLiteral("\\data\\achievements\\verweise.dat")), QStringLiteral("Achievements"), id);
}

QList<LinkOut> GameFiles::linksLeavingTheGame() const
{
    const QString root = QFileInfo(folder_).canonicalFilePath();
    if (root.isEmpty())
        return {};
    QList<LinkOut> links;
    // Links to folders are listed, not entered: what lies behind them is the other place's.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (!entry.isSymLink())
            continue;
        const QString target = entry.canonicalFilePath();
        // A dangling link has no canonical path and is passed over. The slash after root keeps a
        // neighbour such as /games/a2 from counting as inside /games/a.
        if (target.isEmpty() || target == root || target.startsWith(root + u'/'))
            continue;
        // Cutting off the root leaves the leading slash, so /games/a/data/x becomes \data\x, the
        // form the game's other names have.
        QString name = entry.filePath().mid(root.size());
        links.append({name.replace(u'/', u'\\'), target, entry.isDir()});
    }
    // The iterator promises no order, so the links are sorted by name to give the same list each
    // time.
    std::sort(links.begin(), links.end(), [](const LinkOut& a, const LinkOut& b) { return a.name < b.name; });
    return links;
}
