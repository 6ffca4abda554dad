// Loading pictures and pointers. The image format is told by the file's content, not its name, so a bitmap
// named ".jpg" loads as games expect. Cursor files are icon files of type 2 whose directory entry holds the
// hot spot where an icon keeps its plane and bit counts; the image itself is read by Qt's icon reader, which
// takes the first entry, the same one the hot spot comes from.
#include "toolkit/picture.h"

#include "data/errors.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <optional>

namespace {

RuntimeError unreadable(const QString& realPath)
{
    return RuntimeError(QStringLiteral("Bild '%1' konnte nicht geladen werden.").arg(realPath));
}

struct IconDirectory {
    int type = 0;    // 1 icon, 2 cursor
    QPoint hotspot;  // of the first entry, for cursors
};

// Reads the icon directory and its first entry; nothing for files that are no icon or cursor file.
std::optional<IconDirectory> readIconDirectory(const QString& realPath)
{
    QFile file(realPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(6 + 16);
    if (head.size() < 6 + 16)
        return std::nullopt;
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    if (u16(0) != 0 || (u16(2) != 1 && u16(2) != 2) || u16(4) == 0)
        return std::nullopt;
    IconDirectory dir;
    dir.type = u16(2);
    if (dir.type == 2)
        dir.hotspot = QPoint(u16(6 + 4), u16(6 + 6));
    return dir;
}

QImage readImage(const QString& realPath)
{
    QImageReader reader(realPath);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw unreadable(realPath);
    return image;
}

} // namespace

Picture loadPicture(const QString& realPath)
{
    return Picture{readImage(realPath), realPath};
}

// An icon points with its centre, a cursor with the hot spot it names, any other picture with its top left
// corner.
Pointer loadPointer(const QString& realPath)
{
    Pointer pointer;
    pointer.shape = Pointer::Shape::Custom;
    pointer.image = readImage(realPath);
    pointer.source = realPath;
    if (const auto dir = readIconDirectory(realPath)) {
        pointer.hotspot = dir->type == 2 ? dir->hotspot : QPoint(pointer.image.width() / 2, pointer.image.height() / 2);
        pointer.hotspot.setX(std::min(pointer.hotspot.x(), pointer.image.width() - 1));
        pointer.hotspot.setY(std::min(pointer.hotspot.y(), pointer.image.height() - 1));
    }
    return pointer;
}
