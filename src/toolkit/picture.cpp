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

// Pictures as the screen draws them without converting on every paint: with premultiplied alpha where they
// have any, and without where they have none.
QImage drawable(QImage image)
{
    if (image.isNull())
        return image;
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.format() == format ? image : std::move(image).convertToFormat(format);
}

QImage decodeImage(const QByteArray& bytes, QSize size = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (size.isValid() && reader.size().isValid() && size != reader.size())
        reader.setScaledSize(size);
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

QImage imageOf(const QString& realPath, const PictureFile& file, QSize size = {})
{
    QImage image = decodeImage(file.bytes, size);
    if (image.isNull())
        throw unreadable(realPath);
    return image;
}

// The file read whole and decoded at that size for the screen, on a decoding thread: a file that changed
// since its stamp was taken decodes to nothing, and its load reads it afresh.
QImage decodeForScreen(const QString& realPath, const FileStamp& stamp, QSize size)
{
    std::optional<PictureFile> read;
    try {
        read = readPictureFile(realPath);
    } catch (const std::bad_alloc&) {
    }
    return read && read->stamp == stamp ? drawable(decodeImage(read->bytes, size)) : QImage();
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

// What the header of a picture file says, by real path and stamp.
struct Header {
    QSize own;               // invalid when the format does not tell it without decoding
    bool decodesWhole = true;
};

Header readHeader(const QString& realPath);

class Headers {
public:
    Header of(const QString& realPath, const StampAt& file)
    {
        if (auto it = headers_.find(realPath); it != headers_.end() && it->stamp == file.stamp)
            return it->header;
        const Header header = readHeader(realPath);
        if (headers_.size() >= kMost)
            headers_.clear(); // a few hundred bytes each; a game has far fewer pictures than this
        if (settled(file))
            headers_.insert(realPath, {file.stamp, header});
        return header;
    }
    void clear() { headers_.clear(); }

private:
    static constexpr qsizetype kMost = 8192;
    struct Kept {
        FileStamp stamp;
        Header header;
    };
    QHash<QString, Kept> headers_;
};

// One a thread: a game played on another thread (the player's hints play one of their own) keeps its own.
Headers& headers()
{
    thread_local Headers kept;
    return kept;
}

// What is kept of a decoded file: the image, its own size, and for a pointer its hot spot.
struct Decoded {
    QImage image;
    QSize own;
    QPoint hotspot;
};

enum class Use { Picture, Pointer, Shown };

// A decoded file by real path and the size it was decoded at; a scaled picture by the image it was made
// from and its size.
QString fileKey(const QString& realPath, Use use, QSize size)
{
    return QStringLiteral("%1:%2x%3:%4").arg(int(use)).arg(size.width()).arg(size.height()).arg(realPath);
}

QString shownKey(const QImage& image, QSize size)
{
    return QStringLiteral("%1:%2x%3:%4").arg(int(Use::Shown)).arg(size.width()).arg(size.height()).arg(image.cacheKey());
}

PictureBudget& budgetInForce()
{
    thread_local PictureBudget budget = pictureBudgetFor(QSize(1366, 768));
    return budget;
}

// Decoded files and scaled pictures, the least recently used going first once the bytes kept pass the
// budget. Each thread that plays a game loads into its own; preloading decodes on other threads but keeps
// what it decoded on the calling one.
class KeptPictures {
public:
    const Decoded* find(const QString& key, const FileStamp& stamp)
    {
        auto it = kept_.find(key);
        if (it == kept_.end())
            return nullptr;
        if (!(it->stamp == stamp)) {
            forget(it);
            return nullptr;
        }
        it->lastUse = ++uses_;
        return &it->decoded;
    }

    void keep(const QString& key, const FileStamp& stamp, const Decoded& decoded)
    {
        if (auto it = kept_.find(key); it != kept_.end())
            forget(it);
        const qint64 bytes = decoded.image.sizeInBytes();
        // One picture larger than a place may hold must not push out a whole game's worth of small ones.
        if (bytes > budgetInForce().placePixels * 4)
            return;
        kept_.insert(key, Kept{stamp, decoded, bytes, ++uses_});
        bytes_ += bytes;
        shrinkTo(budgetInForce().keptBytes);
    }

    void shrinkTo(qint64 bytes)
    {
        while (bytes_ > bytes && forgetLeastRecentlyUsed()) {
        }
    }

    void clear()
    {
        kept_.clear();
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
    using Pictures = QHash<QString, Kept>;

    void forget(Pictures::iterator it)
    {
        bytes_ -= it->bytes;
        kept_.erase(it);
    }

    // False when nothing is kept.
    bool forgetLeastRecentlyUsed()
    {
        if (kept_.isEmpty())
            return false;
        auto oldest = kept_.begin();
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        forget(oldest);
        return true;
    }

    Pictures kept_;
    qint64 bytes_ = 0;
    uint64_t uses_ = 0;
};

KeptPictures& keptPictures()
{
    thread_local KeptPictures kept;
    return kept;
}

// An icon points with its centre, a cursor with the hot spot it names, any other picture with its top left
// corner.
Decoded decodePointer(const QString& realPath, const PictureFile& file)
{
    Decoded pointer{imageOf(realPath, file), {}, {}};
    pointer.own = pointer.image.size();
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

// Decodes started ahead of their loads, by file and shown size (the size they decode at may not be known
// on this thread yet), each with the stamp its file had when it was asked for. Only the user-interface
// thread that started them looks at them; the decodes run on the pool. A decode that was not made (the picture did not fit
// what the place may hold, or could not be read) gives a null image.
struct DecodedAhead {
    QImage image;
    QSize own; // as the header tells it; invalid where it does not (the image is then decoded whole)
};

struct DecodeAhead {
    QString realPath;
    ShownSize shown;
    StampAt file;
    std::shared_future<DecodedAhead> result;
};

QString aheadKey(const QString& realPath, const ShownSize& shown)
{
    return QStringLiteral("%1:%2x%3:%4").arg(shown.scale).arg(shown.bounds.width()).arg(shown.bounds.height()).arg(realPath);
}

QHash<QString, DecodeAhead>& decodesAhead()
{
    thread_local QHash<QString, DecodeAhead> decodes;
    return decodes;
}

QString keptKey(const QString& realPath, QSize own, const ShownSize& shown)
{
    return fileKey(realPath, Use::Picture, own.isValid() ? decodedSize(own, shown) : QSize());
}

// What a decode started ahead for this very file gave, waiting for it if need be; the decode is used up.
std::optional<DecodedAhead> takeDecodedAhead(const QString& realPath, const ShownSize& shown, const FileStamp& stamp)
{
    auto it = decodesAhead().find(aheadKey(realPath, shown));
    if (it == decodesAhead().end())
        return std::nullopt;
    const DecodeAhead ahead = *it;
    decodesAhead().erase(it);
    DecodedAhead decoded = ahead.result.get();
    if (decoded.image.isNull() || !(ahead.file.stamp == stamp))
        return std::nullopt;
    return decoded;
}

// Decodes that finished without a load asking for them are kept like loaded pictures, or dropped.
void keepFinishedDecodes()
{
    for (auto it = decodesAhead().begin(); it != decodesAhead().end();) {
        if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        const DecodedAhead decoded = it->result.get();
        if (!decoded.image.isNull() && settled(it->file))
            keptPictures().keep(keptKey(it->realPath, decoded.own, it->shown), it->file.stamp,
                                Decoded{decoded.image, decoded.own.isValid() ? decoded.own : decoded.image.size(), {}});
        it = decodesAhead().erase(it);
    }
}

// Of the formats Qt reads, only JPEG is decoded smaller by its codec (which scales while it decodes); every
// other is decoded whole and scaled afterwards, even where its reader takes a scaled size.
Header readHeader(const QString& realPath)
{
    QImageReader reader(realPath);
    reader.setDecideFormatFromContent(true);
    return Header{reader.size(), reader.format() != "jpeg"};
}

DecodedAhead decodeShown(const QString& realPath, const FileStamp& stamp, QSize own, const ShownSize& shown)
{
    const QSize size = own.isValid() ? decodedSize(own, shown) : QSize();
    return DecodedAhead{decodeForScreen(realPath, stamp, size), own};
}

// The size a file is decoded at to be shown so, with its own size as far as its header tells it.
struct Planned {
    QString key;
    QSize own;
    QSize decoded; // invalid: whole
};

Planned plan(const QString& realPath, const StampAt& file, const ShownSize& shown)
{
    const Header header = headers().of(realPath, file);
    const QSize decoded = header.own.isValid() ? decodedSize(header.own, shown) : QSize();
    return {fileKey(realPath, Use::Picture, decoded), header.own, decoded};
}

QSize atLeastOnePixel(double width, double height)
{
    return QSize(std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height))));
}

} // namespace

QSize shownPixels(QSize own, const ShownSize& shown)
{
    if (shown.bounds.isValid() && !shown.bounds.isEmpty())
        return shown.bounds;
    // As the layout scales an object: its size in 32-bit floats, rounded to whole pixels on the screen.
    const float factor = float(shown.scale);
    return atLeastOnePixel(float(own.width()) * factor, float(own.height()) * factor);
}

QSize decodedSize(QSize own, const ShownSize& shown)
{
    if (own.isEmpty())
        return own;
    return own.boundedTo(shownPixels(own, shown));
}

qint64 heldPixels(const PictureFootprint& picture)
{
    const auto pixels = [](QSize size) { return qint64(size.width()) * size.height(); };
    return pixels(picture.decoded) + (picture.shown != picture.decoded ? pixels(picture.shown) : 0);
}

qint64 decodingPixels(const PictureFootprint& picture)
{
    const QSize size = picture.decodesWhole ? picture.own : picture.decoded;
    return qint64(size.width()) * size.height();
}

std::optional<PictureFootprint> pictureFootprint(const QString& realPath, const ShownSize& shown)
{
    const std::optional<StampAt> file = stampNow(realPath);
    if (!file)
        return std::nullopt;
    const Header header = headers().of(realPath, *file);
    if (!header.own.isValid() || header.own.isEmpty())
        return std::nullopt;
    return PictureFootprint{header.own,   decodedSize(header.own, shown), shownPixels(header.own, shown),
                            header.decodesWhole, file->stamp, file->readAt};
}

// A place may hold twelve screens' worth of pixels, at least eight million (on small screens a game's
// places are no smaller than elsewhere): enough for a place picture and dozens of objects larger than the
// screen, never a picture of 5000 x 5000 pixels on a common screen. What is kept for later visits holds
// two such places, within 64 MB and 1 GB.
PictureBudget pictureBudgetFor(QSize screenPixels)
{
    constexpr qint64 kScreensPerPlace = 12;
    constexpr qint64 kLeastPlacePixels = 8'000'000;
    constexpr qint64 kLeastKept = qint64(64) << 20, kMostKept = qint64(1) << 30;
    const qint64 screen = qint64(std::max(1, screenPixels.width())) * std::max(1, screenPixels.height());
    PictureBudget budget;
    budget.screen = screenPixels;
    budget.placePixels = std::max(kScreensPerPlace * screen, kLeastPlacePixels);
    budget.keptBytes = std::clamp(2 * budget.placePixels * 4, kLeastKept, kMostKept);
    return budget;
}

const PictureBudget& pictureBudget() { return budgetInForce(); }

void setPictureBudget(const PictureBudget& budget)
{
    budgetInForce() = budget;
    keptPictures().shrinkTo(budget.keptBytes);
}

Picture loadPicture(const QString& realPath, const ShownSize& shown)
{
    const std::optional<StampAt> file = stampNow(realPath);
    if (!file)
        throw unreadable(realPath);
    // A decode started ahead tells the picture's own size itself: its header need not be read here.
    if (const std::optional<DecodedAhead> ahead = takeDecodedAhead(realPath, shown, file->stamp)) {
        const Decoded decoded{ahead->image, ahead->own.isValid() ? ahead->own : ahead->image.size(), {}};
        if (settled(*file))
            keptPictures().keep(keptKey(realPath, ahead->own, shown), file->stamp, decoded);
        return Picture{decoded.image, realPath, decoded.own};
    }
    const Planned planned = plan(realPath, *file, shown);
    if (const Decoded* kept = keptPictures().find(planned.key, file->stamp))
        return Picture{kept->image, realPath, kept->own};
    // Kept by the stamp of the bytes decoded, which is the file's as it was read, also when it was replaced
    // since the stamp above was taken.
    const PictureFile read = readPicture(realPath);
    const QImage image = drawable(imageOf(realPath, read, planned.decoded));
    const Decoded decoded{image, planned.own.isValid() ? planned.own : image.size(), {}};
    if (settled(StampAt{read.stamp, read.readAt}))
        keptPictures().keep(planned.key, read.stamp, decoded);
    return Picture{decoded.image, realPath, decoded.own};
}

Pointer loadPointer(const QString& realPath)
{
    const std::optional<StampAt> file = stampNow(realPath);
    if (!file)
        throw unreadable(realPath);
    const QString key = fileKey(realPath, Use::Pointer, {});
    if (const Decoded* kept = keptPictures().find(key, file->stamp))
        return Pointer{Pointer::Shape::Custom, kept->image, kept->hotspot, realPath};
    const PictureFile read = readPicture(realPath);
    const Decoded decoded = decodePointer(realPath, read);
    if (settled(StampAt{read.stamp, read.readAt}))
        keptPictures().keep(key, read.stamp, decoded);
    return Pointer{Pointer::Shape::Custom, decoded.image, decoded.hotspot, realPath};
}

QImage shownImage(const QImage& image, QSize size)
{
    if (image.isNull() || image.size() == size || size.isEmpty())
        return image;
    const QString key = shownKey(image, size);
    static const FileStamp kNoFile{};
    if (const Decoded* kept = keptPictures().find(key, kNoFile))
        return kept->image;
    const QImage scaled = drawable(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    keptPictures().keep(key, kNoFile, Decoded{scaled, size, {}});
    return scaled;
}

void decodeAhead(const QList<PictureRequest>& pictures, qint64 placePixels)
{
    keepFinishedDecodes();
    // Pictures whose size is not known yet are planned on a thread of the pool, in their order, each counted
    // against what the place may hold before it is decoded.
    struct Unplanned {
        QString realPath;
        ShownSize shown;
        FileStamp stamp;
        std::shared_ptr<std::promise<DecodedAhead>> result;
    };
    auto unplanned = std::make_shared<std::vector<Unplanned>>();
    for (const PictureRequest& picture : pictures) {
        const QString path = picture.realPath;
        const std::optional<StampAt> file =
            picture.footprint ? std::optional(StampAt{picture.footprint->stamp, picture.footprint->takenAt}) : stampNow(path);
        const QString key = aheadKey(path, picture.shown);
        if (!file || decodesAhead().contains(key))
            continue;
        if (picture.footprint && keptPictures().find(keptKey(path, picture.footprint->own, picture.shown), file->stamp))
            continue;
        auto result = std::make_shared<std::promise<DecodedAhead>>();
        decodesAhead().insert(key, DecodeAhead{path, picture.shown, *file, result->get_future().share()});
        const ShownSize shown = picture.shown;
        const FileStamp stamp = file->stamp;
        if (picture.footprint) {
            const QSize own = picture.footprint->own;
            decoders().start([path, stamp, own, shown, result] { result->set_value(decodeShown(path, stamp, own, shown)); });
        } else if (placePixels > 0) {
            unplanned->push_back(Unplanned{path, shown, stamp, result});
        } else {
            decoders().start([path, stamp, shown, result] {
                result->set_value(decodeShown(path, stamp, readHeader(path).own, shown));
            });
        }
    }
    if (unplanned->empty())
        return;
    decoders().start([unplanned, placePixels] {
        qint64 used = 0;
        for (Unplanned& picture : *unplanned) {
            const Header header = readHeader(picture.realPath);
            if (header.own.isValid()) {
                const PictureFootprint footprint{header.own, decodedSize(header.own, picture.shown),
                                                 shownPixels(header.own, picture.shown), header.decodesWhole, {}, 0};
                const qint64 held = heldPixels(footprint);
                if (std::max(held, decodingPixels(footprint)) > placePixels || used + held > placePixels) {
                    picture.result->set_value(DecodedAhead{});
                    continue;
                }
                used += held;
            }
            const QString path = picture.realPath;
            const QSize own = header.own;
            const ShownSize shown = picture.shown;
            const FileStamp stamp = picture.stamp;
            auto result = picture.result;
            decoders().start([path, stamp, own, shown, result] { result->set_value(decodeShown(path, stamp, own, shown)); });
        }
    });
}

void decodeAhead(const QStringList& realPaths)
{
    QList<PictureRequest> pictures;
    for (const QString& path : realPaths)
        pictures.append(PictureRequest{path, {}, {}});
    decodeAhead(pictures);
}

void forgetDecodedPictures()
{
    for (const DecodeAhead& ahead : std::as_const(decodesAhead()))
        ahead.result.wait();
    decodesAhead().clear();
    keptPictures().clear();
    headers().clear();
}

qint64 decodedPictureBytes() { return keptPictures().bytes(); }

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
