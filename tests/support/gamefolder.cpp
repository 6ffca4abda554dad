/*
 * Builds a throwaway game folder on disk and the bytes of cursor files for it. The text, byte and
 * pointer writers end in writeBytes(), the picture writer in writeImage(); both create the folders
 * on the way and throw on a reported failure, so a test stops at its fixture. A cursor is built
 * from the inside out, because the directory entry in front needs the size of the finished image
 * data.
 */
#include "support/gamefolder.h"

#include "data/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <stdexcept>

namespace {

// Low byte first, as the cursor format wants on any host: 0x0128 is written as 28 01.
void putU16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void putU32(QByteArray& out, qint64 v)
{
    putU16(out, int(v & 0xFFFF));
    putU16(out, int((v >> 16) & 0xFFFF));
}

// Rounds a row up to whole 32-bit units: 10 pixels of one bit take 4 bytes, 33 take 8.
int rowBytes(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// One bit per pixel, bottom-up rows padded to four bytes, set where the test says.
template <typename Bit>
QByteArray bitRows(const QImage& image, Bit bit)
{
    QByteArray rows;
    for (int y = image.height() - 1; y >= 0; --y) {
        // Starts as zeros, so only set bits are written and the padding stays 0. The leftmost
        // pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        QByteArray row(rowBytes(image.width(), 1), '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (bit(image.pixel(x, y)))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        rows += row;
    }
    return rows;
}

// Blue, green, red, alpha for each pixel. At four bytes a pixel the rows need no padding.
QByteArray colourRows32(const QImage& image)
{
    QByteArray rows;
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            rows.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p))).append(char(qAlpha(p)));
        }
    }
    return rows;
}

QByteArray dib(const QImage& source, int bitCount)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const auto transparent = [](QRgb p) { return qAlpha(p) < 128; };
    // Transparent pixels must stay 0 here: a set colour bit under a set mask bit would invert the
    // screen instead of showing it.
    const auto light = [](QRgb p) { return qAlpha(p) >= 128 && qGray(p) > 127; };
    const QByteArray colours = bitCount == 32 ? colourRows32(image) : bitRows(image, light);
    const QByteArray mask = bitRows(image, transparent);
    QByteArray out;
    putU32(out, 40);
    putU32(out, image.width());
    putU32(out, image.height() * 2); // colours and mask
    putU16(out, 1);
    putU16(out, bitCount);
    putU32(out, 0);
    // Pixel data only, without header and palette: 1024 + 64 bytes for a 16 by 16 image of 32
    // bits.
    putU32(out, colours.size() + mask.size());
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, bitCount == 1 ? 2 : 0);
    putU32(out, 0);
    // Black, then white, so a set bit is light. The length is given because the literal starts
    // with zero bytes.
    if (bitCount == 1)
        out.append(QByteArray("\0\0\0\0\xFF\xFF\xFF\0", 8));
    return out + colours + mask;
}

} // namespace

QByteArray cursorFileBytes(const QImage& image, QPoint hotspot, int bitCount)
{
    if (bitCount != 32 && bitCount != 1)
        throw std::invalid_argument("cursor depth must be 32 or 1");
    const QByteArray data = dib(image, bitCount);
    QByteArray out;
    putU16(out, 0);
    putU16(out, 2); // cursor
    putU16(out, 1);
    // One byte per side; 256 becomes 0, which the format reads as 256.
    out.append(char(image.width() & 0xFF));
    out.append(char(image.height() & 0xFF));
    out.append(char(bitCount == 1 ? 2 : 0));
    out.append('\0');
    putU16(out, hotspot.x());
    putU16(out, hotspot.y());
    putU32(out, data.size());
    // The image data starts right after the 6-byte header and the single 16-byte entry.
    putU32(out, 6 + 16);
    return out + data;
}

GameFolder::GameFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
}

QString GameFolder::realPath(const QString& name) const { return dir_.filePath(name); }

QString GameFolder::writeBytes(const QString& name, const QByteArray& bytes) const
{
    const QString target = realPath(name);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + target.toStdString());
    return target;
}

QString GameFolder::write(const QString& name, const QString& text) const
{
    return writeBytes(name, encodeWindows1252(text));
}

QString GameFolder::writeImage(const QString& name, const QImage& image) const
{
    const QString target = realPath(name);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The format comes from the lower-cased suffix, not from the content.
    if (!image.save(target, QFileInfo(target).suffix().toLower().toLatin1().constData()))
        throw std::runtime_error("cannot write picture " + target.toStdString());
    return target;
}

QString GameFolder::writePicture(const QString& name, int width, int height, const QColor& colour) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return writeImage(name, image);
}

QString GameFolder::writePointer(const QString& name, QPoint hotspot) const
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return writeBytes(name, cursorFileBytes(image, hotspot));
}

bool GameFolder::exists(const QString& name) const { return QFileInfo::exists(realPath(name)); }

// A file that can't be opened gives the same empty result as an empty one; exists() tells a
// missing file apart.
QByteArray GameFolder::readBytes(const QString& name) const
{
    QFile file(realPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
