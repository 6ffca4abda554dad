// List boxes and file list boxes: the items, the chosen item, and the files of a folder that match a
// pattern such as "*.mp3" (several patterns separated by ";"). File names match and sort without regard to
// case, as on the system the games were made on.
#include "toolkit/control.h"

#include "data/errors.h"
#include "toolkit/form.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace {

// One anchored expression per part, so a whole name must match: "*.mp3; *.wav" takes "Song.MP3"
// but not "song.mp3.bak".
std::vector<QRegularExpression> patternExpressions(const QString& pattern)
{
    std::vector<QRegularExpression> expressions;
    for (QString part : pattern.split(u';', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part == u"*.*") // also the names without a dot
            part = QStringLiteral("*");
        expressions.emplace_back(QRegularExpression::wildcardToRegularExpression(part),
                                 QRegularExpression::CaseInsensitiveOption);
    }
    // An empty pattern, or one of semicolons alone, lets every file through.
    if (expressions.empty())
        expressions.emplace_back(QRegularExpression::wildcardToRegularExpression(QStringLiteral("*")));
    return expressions;
}

// An empty folder has to stop here, since QDir would read an empty path as the current directory.
QStringList matchingFiles(const QString& folder, const QString& pattern)
{
    if (folder.isEmpty())
        return {};
    const auto expressions = patternExpressions(pattern);
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const bool matches = std::any_of(expressions.begin(), expressions.end(),
                                         [&](const QRegularExpression& e) { return e.match(name).hasMatch(); });
        if (matches)
            files.append(name);
    }
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case still need a fixed order, or equal folders could give
        // unequal lists.
        return c != 0 ? c < 0 : a < b;
    });
    return files;
}

} // namespace

void Control::clearList()
{
    if (listItems_.isEmpty() && listIndex_ == -1)
        return;
    listItems_.clear();
    listIndex_ = -1;
    changed(Property::ListItems);
}

void Control::addListItem(const QString& item)
{
    listItems_.append(item);
    changed(Property::ListItems);
}

void Control::setListItems(const QStringList& items)
{
    if (items == listItems_)
        return;
    listItems_ = items;
    // The index is kept by position, not by item: with three new items, index 1 stays and index 4
    // becomes -1.
    if (listIndex_ >= listItems_.size())
        listIndex_ = -1;
    changed(Property::ListItems);
}

void Control::setListIndex(int i)
{
    // -1 is accepted and clears the choice. This check keeps listIndex_ inside the list, which
    // chosenListText relies on when it calls at().
    if (i < -1 || i >= listItems_.size())
        throw RuntimeError(QStringLiteral("Ungültiger Wert für ListIndex: %1").arg(i));
    if (listIndex_ == i)
        return;
    listIndex_ = i;
    changed(Property::ListIndex);
}

QString Control::chosenListText() const { return listIndex_ >= 0 ? listItems_.at(listIndex_) : QString(); }

void Control::setFilePattern(const QString& pattern)
{
    if (filePattern_ != pattern) {
        filePattern_ = pattern;
        changed(Property::FileList);
    }
    // Runs for an unchanged pattern too, so setting the same pattern again reads the folder
    // afresh. Before a folder is set, the pattern is only stored.
    if (!fileFolder_.isEmpty())
        setFileFolder(fileFolder_);
}

// Reads the folder on every call, even for the same path. FileList reports a new folder before the
// reading, and ListItems follows only if the items or the choice change.
void Control::setFileFolder(const QString& realFolder)
{
    const bool folderChanged = fileFolder_ != realFolder;
    fileFolder_ = realFolder;
    if (folderChanged)
        changed(Property::FileList);
    const QStringList files = matchingFiles(fileFolder_, filePattern_);
    // With the same files but an item chosen, the code goes on, because a reload always drops the
    // choice.
    if (files == listItems_ && listIndex_ == -1)
        return;
    listItems_ = files;
    listIndex_ = -1;
    changed(Property::ListItems);
}
