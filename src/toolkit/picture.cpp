// Loading pictures and pointers. The image format is told by the file's content, not its name, so a bitmap
// named ".jpg" loads as games expect. Cursor files are icon files of type 2 whose directory entry holds the
// hot spot where an icon keeps its plane and bit counts; the image itself is read by Qt's icon reader, which
// takes the first entry, the same one the hot spot comes from.
#include "toolkit/picture.h"

#include "data/errors.h"
#include "data/fileread.h"
#include "data/filestate.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <chrono>
#include <future>
#include <memory>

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
std::optional<IconDirectory> readIconDirectory(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(6 + 16);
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

// A picture file's bytes, read whole (data/fileread.h), so that a read cut short never decodes to half a
// picture that would then be kept.
struct PictureFile {
    QByteArray bytes;
    FileStamp stamp; // of the file these bytes are of
    int64_t readAt = 0;
};

constexpr int64_t kLargestPictureFile = int64_t(1) << 30;

// The file read whole; its failure as a German reason when it is there but could not be.
std::optional<PictureFile> readPictureFile(const QString& realPath, QString* failure = nullptr)
{
    FileRead read = readWholeFile(realPath, kLargestPictureFile);
    if (failure)
        *failure = read.failure;
    if (!read.read())
        return std::nullopt;
    return PictureFile{std::move(read.file.bytes), read.file.stamp, read.file.readAt};
}

QImage decodeImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

PictureFile readPicture(const QString& realPath)
{
    QString failure;
    std::optional<PictureFile> file = readPictureFile(realPath, &failure);
    if (!file && !failure.isEmpty())
        throw RuntimeError(QStringLiteral("Bild '%1' konnte nicht geladen werden: %2.").arg(realPath, failure));
    if (!file)
        throw unreadable(realPath);
    return std::move(*file);
}

QImage imageOf(const QString& realPath, const PictureFile& file)
{
    QImage image = decodeImage(file.bytes);
    if (image.isNull())
        throw unreadable(realPath);
    return image;
}

// The file's stamp (what changes whenever the file is written or replaced) as it is about to be read, and
// the moment it is read.
struct StampAt {
    FileStamp stamp;
    int64_t readAt = 0; // ns, clock time
};

std::optional<StampAt> stampNow(const QString& realPath)
{
    const std::optional<FileStamp> stamp = stampOfPath(QFile::encodeName(realPath));
    if (!stamp)
        return std::nullopt;
    return StampAt{*stamp, clockNow()};
}

// A file read before its stamp had settled (filestate.h) is not kept: it is decoded again at every load
// until it has stood still long enough.
bool settled(const StampAt& file) { return settled(file.stamp, file.readAt); }

// What is kept of a decoded file: the image, and for a pointer its hot spot.
struct Decoded {
    QImage image;
    QPoint hotspot;
};

enum class Use { Picture, Pointer };

// Decoded files by real path and use, the least recently used going first once the pixels kept pass the
// limit. Each thread that plays a game loads into its own; preloading decodes on other threads but keeps
// what it decoded on the calling one.
class DecodedFiles {
public:
    const Decoded* find(const QString& realPath, Use use, const FileStamp& stamp)
    {
        Files& files = files_[int(use)];
        auto it = files.find(realPath);
        if (it == files.end())
            return nullptr;
        if (!(it->stamp == stamp)) {
            forget(files, it);
            return nullptr;
        }
        it->lastUse = ++uses_;
        return &it->decoded;
    }

    void keep(const QString& realPath, Use use, const FileStamp& stamp, const Decoded& decoded)
    {
        Files& files = files_[int(use)];
        if (auto it = files.find(realPath); it != files.end())
            forget(files, it);
        const qint64 bytes = decoded.image.sizeInBytes();
        if (bytes > kDecodedPicturesLimit / 4)
            return; // one huge picture must not push out a whole game's worth of small ones
        while (bytes_ + bytes > kDecodedPicturesLimit && forgetLeastRecentlyUsed()) {
        }
        files.insert(realPath, Kept{stamp, decoded, bytes, ++uses_});
        bytes_ += bytes;
    }

    void clear()
    {
        for (Files& files : files_)
            files.clear();
        bytes_ = 0;
    }

    qint64 bytes() const { return bytes_; }

private:
    struct Kept {
        FileStamp stamp;
        Decoded decoded;
        qint64 bytes = 0;
        uint64_t lastUse = 0;
    };
    using Files = QHash<QString, Kept>;

    void forget(Files& files, Files::iterator it)
    {
        bytes_ -= it->bytes;
        files.erase(it);
    }

    // False when nothing is kept.
    bool forgetLeastRecentlyUsed()
    {
        Files* in = nullptr;
        Files::iterator oldest;
        for (Files& files : files_) {
            for (auto it = files.begin(); it != files.end(); ++it) {
                if (!in || it->lastUse < oldest->lastUse) {
                    in = &files;
                    oldest = it;
                }
            }
        }
        if (!in)
            return false;
        forget(*in, oldest);
        return true;
    }

    Files files_[2]; // by Use
    qint64 bytes_ = 0;
    uint64_t uses_ = 0;
};

// One a thread: a game played on another thread (the player's hints play one of their own) keeps its own.
DecodedFiles& decodedFiles()
{
    thread_local DecodedFiles files;
    return files;
}

// An icon points with its centre, a cursor with the hot spot it names, any other picture with its top left
// corner.
Decoded decodePointer(const QString& realPath, const PictureFile& file)
{
    Decoded pointer{imageOf(realPath, file), {}};
    if (const auto dir = readIconDirectory(file.bytes)) {
        const QSize size = pointer.image.size();
        pointer.hotspot = dir->type == 2 ? dir->hotspot : QPoint(size.width() / 2, size.height() / 2);
        pointer.hotspot.setX(std::min(pointer.hotspot.x(), size.width() - 1));
        pointer.hotspot.setY(std::min(pointer.hotspot.y(), size.height() - 1));
    }
    return pointer;
}

// Decoding a place's pictures one after the other is most of a first visit; a few threads share them out.
QThreadPool& decoders()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
        return true;
    }();
    (void)sized;
    return pool;
}

// Decodes started ahead of their loads, by real path, each with the stamp its file had when it began.
// Only the thread that started them looks at them; the decodes run on the pool.
struct DecodeAhead {
    StampAt file;
    std::shared_future<QImage> image;
};

QHash<QString, DecodeAhead>& decodesAhead()
{
    thread_local QHash<QString, DecodeAhead> decodes;
    return decodes;
}

// What a decode started ahead for this very file gave, waiting for it if need be; the decode is used up.
std::optional<QImage> takeDecodedAhead(const QString& realPath, const FileStamp& stamp)
{
    auto it = decodesAhead().find(realPath);
    if (it == decodesAhead().end())
        return std::nullopt;
    const DecodeAhead ahead = *it;
    decodesAhead().erase(it);
    const QImage image = ahead.image.get();
    if (image.isNull() || !(ahead.file.stamp == stamp))
        return std::nullopt;
    return image;
}

// Decodes that finished without a load asking for them are kept like loaded pictures, or dropped.
void keepFinishedDecodes()
{
    for (auto it = decodesAhead().begin(); it != decodesAhead().end();) {
        if (it->image.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        const QImage image = it->image.get();
        if (!image.isNull() && settled(it->file))
            decodedFiles().keep(it.key(), Use::Picture, it->file.stamp, Decoded{image, {}});
        it = decodesAhead().erase(it);
    }
}

} // namespace

Picture loadPicture(const QString& realPath)
{
    const std::optional<StampAt> file = stampNow(realPath);
    if (!file)
        throw unreadable(realPath);
    if (const Decoded* kept = decodedFiles().find(realPath, Use::Picture, file->stamp))
        return Picture{kept->image, realPath};
    if (const std::optional<QImage> ahead = takeDecodedAhead(realPath, file->stamp)) {
        if (settled(*file))
            decodedFiles().keep(realPath, Use::Picture, file->stamp, Decoded{*ahead, {}});
        return Picture{*ahead, realPath};
    }
    // Kept by the stamp of the bytes decoded, which is the file's as it was read, also when it was replaced
    // since the stamp above was taken.
    const PictureFile read = readPicture(realPath);
    const Decoded decoded{imageOf(realPath, read), {}};
    if (settled(StampAt{read.stamp, read.readAt}))
        decodedFiles().keep(realPath, Use::Picture, read.stamp, decoded);
    return Picture{decoded.image, realPath};
}

Pointer loadPointer(const QString& realPath)
{
    const std::optional<StampAt> file = stampNow(realPath);
    if (!file)
        throw unreadable(realPath);
    if (const Decoded* kept = decodedFiles().find(realPath, Use::Pointer, file->stamp))
        return Pointer{Pointer::Shape::Custom, kept->image, kept->hotspot, realPath};
    const PictureFile read = readPicture(realPath);
    const Decoded decoded = decodePointer(realPath, read);
    if (settled(StampAt{read.stamp, read.readAt}))
        decodedFiles().keep(realPath, Use::Pointer, read.stamp, decoded);
    return Pointer{Pointer::Shape::Custom, decoded.image, decoded.hotspot, realPath};
}

void decodeAhead(const QStringList& realPaths)
{
    keepFinishedDecodes();
    for (const QString& path : realPaths) {
        const std::optional<StampAt> file = stampNow(path);
        if (!file || decodedFiles().find(path, Use::Picture, file->stamp) || decodesAhead().contains(path))
            continue;
        auto decoded = std::make_shared<std::promise<QImage>>();
        decodesAhead().insert(path, DecodeAhead{*file, decoded->get_future().share()});
        const FileStamp stamp = file->stamp;
        decoders().start([path, stamp, decoded] {
            // A file that changed since its stamp was taken decodes to nothing: its load reads it afresh.
            std::optional<PictureFile> read;
            try {
                read = readPictureFile(path);
            } catch (const std::bad_alloc&) {
            }
            decoded->set_value(read && read->stamp == stamp ? decodeImage(read->bytes) : QImage());
        });
    }
}

void forgetDecodedPictures()
{
    for (const DecodeAhead& ahead : std::as_const(decodesAhead()))
        ahead.image.wait();
    decodesAhead().clear();
    decodedFiles().clear();
}

qint64 decodedPictureBytes() { return decodedFiles().bytes(); }

QSize pictureFileSize(const QString& realPath)
{
    QImageReader reader(realPath);
    return reader.canRead() ? reader.size() : QSize();
}

// A JPEG is taken as it is, so that copying it loses nothing; what has an alpha channel is laid on white,
// as JPEG has none.
std::optional<QByteArray> jpegFileBytes(const QString& realPath)
{
    QImageReader reader(realPath);
    if (!reader.canRead())
        return std::nullopt;
    if (reader.format() == "jpeg") {
        QFile file(realPath);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
    const QImage read = reader.read();
    if (read.isNull())
        return std::nullopt;
    QImage flat(read.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, read);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!flat.save(&buffer, "JPG", 92))
        return std::nullopt;
    return bytes;
}
