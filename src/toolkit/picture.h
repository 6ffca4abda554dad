// Pictures and pointers of the toolkit: what an image, a picture box, a button or the window shows, and the
// custom pointer (cursor) over a control. A picture is a decoded image; the empty picture is a null one.
// Loading reads JPEG, PNG, bitmap, icon and cursor files; a missing or unreadable file throws RuntimeError.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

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

// Loads a picture file by its real (already resolved) path; throws RuntimeError naming the file.
Picture loadPicture(const QString& realPath);

// Loads a pointer from a cursor (.cur), icon or picture file; reads the hot spot of .cur files.
Pointer loadPointer(const QString& realPath);
