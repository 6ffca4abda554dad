#include "app/screenshot.h"

#include "game/game.h"
#include "script/status.h"

#include <QDir>
#include <QSaveFile>

namespace {

// The first name that no file has yet; the time is down to the second, so two in one second get a number.
QString freeName(const QDir& folder, const QDateTime& now)
{
    const QString stem = QStringLiteral("Fabelkraft ") + now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString name = stem + QStringLiteral(".png");
    for (int n = 2; folder.exists(name); ++n)
        name = stem + QStringLiteral(" (%1).png").arg(n);
    return folder.filePath(name);
}

// A path as the player knows it: the home folder as "~".
QString shownPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QStringLiteral("/") && path.startsWith(home + u'/'))
        return u'~' + path.mid(home.size());
    return QDir::toNativeSeparators(path);
}

// Written beside and renamed at the end, so that no half-written picture is ever left.
bool writePng(const QImage& picture, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!picture.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

void saveScreenshot(Game& g, const QDateTime& now)
{
    const QImage picture = g.platform.windowPicture(g.frmMain);
    const QString folderPath = g.platform.picturesFolder();
    if (folderPath.isEmpty()) {
        showStatus(g, QStringLiteral("Kein Bilderordner gefunden: das Bildschirmfoto wurde nicht gespeichert."), 0);
        return;
    }
    QDir folder(folderPath);
    const QString path = freeName(folder, now);
    if (picture.isNull() || !folder.mkpath(QStringLiteral(".")) || !writePng(picture, path)) {
        showStatus(g, QStringLiteral("Das Bildschirmfoto konnte nicht gespeichert werden (") + shownPath(folderPath) +
                          QStringLiteral(")."),
                   0);
        return;
    }
    showStatus(g, QStringLiteral("Bildschirmfoto gespeichert: ") + shownPath(path), 0);
}
