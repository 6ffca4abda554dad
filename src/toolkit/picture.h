// Pictures and pointers of the toolkit: what an image, a picture box, a button or the window shows, and the
// custom pointer (cursor) over a control. A picture is a decoded image; the empty picture is a null one.
// Loading reads JPEG, PNG, bitmap, icon and cursor files; a missing or unreadable file throws RuntimeError.
//
// A picture is decoded no larger than it is shown (ShownSize): a place picture of 4000 x 3000 pixels
// stretched over a place area of 640 x 480 is decoded at 640 x 480, and JPEG files are then decoded at a
// fraction of their size straight away. The picture keeps its own size (Picture::size), which is what the
// controls that take their picture's size take. Pictures are decoded into the pixel formats the screen
// draws without converting (premultiplied alpha, or none).
//
// What is decoded is kept, so that a place seen before shows at once: by real path, the decoded size and
// the file's stamp as the file system reports it (device, inode, size, modification and change time),
// checked on every load, so a file that was drawn again is read afresh; a file changed in the last two
// seconds is not kept at all, since file times are too coarse to tell two writes that close apart. The
// pictures scaled to the size a control shows them at (shownImage) are kept beside them, and both together
// stay within one memory budget (PictureBudget, sized from the screen); the pictures used longest ago go
// first. This holds nothing but copies of files: loading gives what a fresh decode of the file gives.
#pragma once

#include "data/filestate.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

struct Picture {
    QImage image;    // null for the empty picture; smaller than `size` when decoded to be shown smaller
    QString source;  // the file it was loaded from, for messages and tests
    QSize size;      // the picture's own size in pixels, the file's; empty: the image's

    bool isEmpty() const { return image.isNull(); }
    QSize ownSize() const { return size.isValid() && !image.isNull() ? size : image.size(); }
    int width() const { return ownSize().width(); }
    int height() const { return ownSize().height(); }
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

// How large a picture is shown at most, so that it is decoded no larger: its own size times `scale` (a
// place's objects take their picture's size times the layout's factor), or no larger than `bounds` (a
// picture stretched over a control of that size). A picture is never decoded larger than its file.
struct ShownSize {
    double scale = 1;
    QSize bounds; // none when empty
};

// What a picture of that own size decodes to, and the pixels it is shown at.
QSize decodedSize(QSize own, const ShownSize& shown);
QSize shownPixels(QSize own, const ShownSize& shown);

// What a picture file takes once loaded to be shown at `shown`, read from its header (and kept by its
// stamp like the pictures): its own size, the size it is decoded at, the size it is shown at, and whether
// its format must be decoded whole before it can be made smaller (PNG, bitmaps; JPEG is not). Nothing for a
// file whose size cannot be told without decoding it (or that is missing or no picture).
struct PictureFootprint {
    QSize own;
    QSize decoded;
    QSize shown;
    bool decodesWhole = true;
    FileStamp stamp;    // of the file as its header was read, and when: a decode started at once takes it
    int64_t takenAt = 0;
};
std::optional<PictureFootprint> pictureFootprint(const QString& realPath, const ShownSize& shown = {});
// The pixels the picture holds once loaded (decoded, and scaled where it is shown at another size), and the
// most it holds while it is decoded.
qint64 heldPixels(const PictureFootprint& picture);
qint64 decodingPixels(const PictureFootprint& picture);

// The memory for pictures, from the size of the screen in pixels: a place may hold placePixels pixels of
// pictures at once (decoded and scaled together; every pixel takes four bytes), and the decoded and scaled
// pictures kept for later visits take keptBytes at most, enough for two such places. See pictureBudgetFor.
struct PictureBudget {
    qint64 placePixels = 0;
    qint64 keptBytes = 0;
    QSize screen;
};
PictureBudget pictureBudgetFor(QSize screenPixels);
// The budget in force (at first the one of a 1366 x 768 screen); setting it lets go of kept pictures
// beyond it at once.
const PictureBudget& pictureBudget();
void setPictureBudget(const PictureBudget& budget);

// Loads a picture file by its real (already resolved) path, decoded no larger than shown; throws
// RuntimeError naming the file.
Picture loadPicture(const QString& realPath, const ShownSize& shown = {});

// The image as shown at `size`: the image itself when it is that large, otherwise a smooth scaling of it,
// made once and kept with the decoded pictures (a place's objects are new controls on every visit, but
// their pictures are the same). Only the user-interface thread asks.
QImage shownImage(const QImage& image, QSize size);

// Loads a pointer from a cursor (.cur), icon or picture file; reads the hot spot of .cur files.
Pointer loadPointer(const QString& realPath);

// The size of a picture file without decoding it; an empty size when it is no picture.
QSize pictureFileSize(const QString& realPath);
// The picture as the bytes of a JPEG file: a JPEG file's own bytes, any other picture (PNG, bitmap)
// converted; nothing when the file is no readable picture.
std::optional<QByteArray> jpegFileBytes(const QString& realPath);

// Starts decoding the pictures that are not kept yet on other threads and returns at once; a load of one
// of them at the same shown size takes what its decode gave (waiting for it if need be) instead of
// decoding the file again. For what the program shows first, decoded while it builds its window, and for a
// place's objects. Files that cannot be read are left to loadPicture to report. A picture without its
// footprint has its header read on a decoding thread; with placePixels, those pictures are counted in
// their order against that many pixels (as a place counts them, placepixels.h) and the ones past it are not
// decoded ahead (their loading refuses them).
struct PictureRequest {
    QString realPath;
    ShownSize shown;
    std::optional<PictureFootprint> footprint; // when just taken, so that the file is not asked again
};
void decodeAhead(const QList<PictureRequest>& pictures, qint64 placePixels = 0);
void decodeAhead(const QStringList& realPaths);

// Forgets every decoded picture and pointer (for measurements of a first visit).
void forgetDecodedPictures();
// Bytes of decoded and scaled pixels kept now.
qint64 decodedPictureBytes();
