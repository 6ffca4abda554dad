/*
 * Looks each name up in the script file on every call and keeps nothing; an entry that is blank
 * after trimming counts as missing and leads to the fallback.
 */
#include "scene/names.h"

#include "data/fields.h"
#include "data/profile.h"
#include "data/conversions.h"

#include <QFileInfo>

QString placeName(const QString& scriptFile, const QString& id)
{
    const QString name = trimBlanks(readIni(scriptFile, id, QStringLiteral("Name"))).toString();
    return name.isEmpty() ? id : name;
}

QString pictureName(const QString& imageEntry, int n)
{
    QString entry = imageEntry;
    QString picture = getField(9, entry);
    // QFileInfo splits at backslashes only on Windows; elsewhere the folder would stay in the
    // name.
    picture.replace(u'\\', u'/');
    const QString base = QFileInfo(picture).completeBaseName();
    // "0" would pass as a base name, so it is tested separately: with n = 4 it gives "Objekt 4".
    return base.isEmpty() || picture == u"0" ? QStringLiteral("Objekt %1").arg(n) : base;
}

QString objectName(const QString& scriptFile, const QString& id, int n)
{
    const QString name = trimBlanks(readIni(scriptFile, id, QStringLiteral("Name") + QString::number(n))).toString();
    if (!name.isEmpty())
        return name;
    return pictureName(readIni(scriptFile, id, QStringLiteral("Image") + QString::number(n)), n);
}
