/*
 * Derives the path of a game's user folder; the program folder is made absolute and cleaned before
 * it is hashed, so "/g/X" and "/g/X/" give the same result.
 */
#include "data/userfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString userGameFolder(const QString& programFolder)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString absolute = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    QString name = QFileInfo(absolute).fileName();
    // The root folder "/" has no file name, and the path still needs one.
    if (name.isEmpty())
        name = QStringLiteral("spiel");
    return QDir::cleanPath(base) + QStringLiteral("/fabelkraft/") + name + u'-' + QString::fromLatin1(hash);
}
