// Pictures and pointers of the toolkit: what an image, a picture box, a button or the window shows, and the
// custom pointer (cursor) over a control. A picture is a decoded image; the empty picture is a null one.
// Loading reads JPEG, PNG, bitmap, icon and cursor files; a missing or unreadable file throws RuntimeError.
//
// Decoded files are kept, so that a place seen before shows at once: by real path and the file's stamp
// as the file system reports it (device, inode, size, modification and change time), checked on every load,
// so a file that was drawn again is read afresh; a file changed in the last two seconds is not kept at all,
// since file times are too coarse to tell two writes that close apart. What is kept is bounded
// (kDecodedPicturesLimit bytes of decoded pixels); the pictures used longest ago go first. This holds
// nothing but copies of files: loading gives what a fresh decode of the file gives.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

struct Picture {
    QImage image;    // null for the empty picture
    QString source;  // the file it was loaded from, for messages and tests

    bool isEmpty() const { return image.isNull(); }
    int width() const { return image.width(); }
    int height() const { return image.height(); }
    bool operator==(const Picture&) const = default;
};

struct Pointer {
    enum class Shape { Default, Cross, Custom };
    Shape shape = Shape::Default;
    QImage image;    // for Custom
    QPoint hotspot;  // for Custom: the pixel that points
    QString source;
    bool operator==(const Pointer&) const = default;
};

// Bytes of decoded pixels that are kept at most.
constexpr qint64 kDecodedPicturesLimit = 128 * 1024 * 1024;

// Loads a picture file by its real (already resolved) path; throws RuntimeError naming the file.
Picture loadPicture(const QString& realPath);

// Loads a pointer from a cursor (.cur), icon or picture file; reads the hot spot of .cur files.
Pointer loadPointer(const QString& realPath);

// The size of a picture file without decoding it; an empty size when it is no picture.
QSize pictureFileSize(const QString& realPath);
// The picture as the bytes of a JPEG file: a JPEG file's own bytes, any other picture (PNG, bitmap)
// converted; nothing when the file is no readable picture.
std::optional<QByteArray> jpegFileBytes(const QString& realPath);

// Starts decoding the pictures that are not kept yet on other threads and returns at once; a load of one
// of them takes what its decode gave (waiting for it if need be) instead of decoding the file again. For
// what the program shows first, decoded while it builds its window, and for a place's objects.
void decodeAhead(const QStringList& realPaths);
// Files that cannot be read are left to loadPicture to report.

// Forgets every decoded picture and pointer (for measurements of a first visit).
void forgetDecodedPictures();
// Bytes of decoded pixels kept now.
qint64 decodedPictureBytes();
