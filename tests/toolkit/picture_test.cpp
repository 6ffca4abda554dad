// Pictures: loading pictures and pointers from files, the natural size that images and sizing picture boxes
// take, and painting into picture boxes.
#include "support/gamefolder.h"

#include "data/errors.h"
#include "toolkit/form.h"
#include "toolkit/picture.h"

#include <QFile>
#include <QPainter>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Makes a picture of one colour whose source is its size as text, such as "40x30", instead of a
// file path.
Picture solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return Picture{image, QStringLiteral("%1x%2").arg(width).arg(height), {}};
}

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

constexpr int32_t kBlue = 0xFF0000; // colour number: blue is the highest byte

struct NaturalSizeCase {
    const char* name;
    ControlKind kind;
    bool twipPanel;
    // One flag for two properties: it sets stretch on an image and automatic sizing on the other
    // kinds.
    bool stretchOrAutoSize;
    int borderStyle;
    bool emptyPicture;
    double width, height;
};

// The picture is 40 by 30 pixels and the control starts at 57 by 17, so 57 by 17 in a row means
// "unchanged". In a twip panel the picture counts 15 twips a pixel, 40 * 15 = 600 and 30 * 15 =
// 450. The border adds 2 pixels on each side, 40 + 4 = 44 and 30 + 4 = 34.
const NaturalSizeCase kNaturalSizes[] = {
    {"image takes the picture's pixels", ControlKind::Image, false, false, 0, false, 40, 30},
    {"image in a twip panel takes them in twips", ControlKind::Image, true, false, 0, false, 600, 450},
    {"stretching image keeps its size", ControlKind::Image, false, true, 0, false, 57, 17},
    {"empty picture keeps the size", ControlKind::Image, false, false, 0, true, 57, 17},
    {"sizing picture box adds its border", ControlKind::PictureBox, false, true, 1, false, 44, 34},
    {"sizing picture box in twips", ControlKind::PictureBox, true, true, 0, false, 600, 450},
    {"picture box that does not size keeps its size", ControlKind::PictureBox, false, false, 1, false, 57, 17},
    {"button keeps its size", ControlKind::CommandButton, false, false, 0, false, 57, 17},
};

TEST(NaturalSize, SettingAPictureSizesImagesAndSizingBoxes)
{
    for (const NaturalSizeCase& row : kNaturalSizes) {
        SCOPED_TRACE(row.name);
        Form form("frmTest");
        Control& panel = form.add(ControlKind::PictureBox, "panel");
        // The panel's inner unit is the one in which the size of the control inside it is given.
        panel.setInnerUnit(row.twipPanel ? Unit::Twip : Unit::Pixel);
        Control& c = form.add(row.kind, "c", std::nullopt, &panel);
        // Size, border and flags have to be set before the picture, because it is the setting of
        // the picture that works out the new size from them.
        c.setGeometry(0, 0, 57, 17);
        c.setBorderStyle(row.borderStyle);
        if (row.kind == ControlKind::Image)
            c.setStretch(row.stretchOrAutoSize);
        else
            c.setAutoSize(row.stretchOrAutoSize);
        c.setPicture(row.emptyPicture ? Picture{} : solid(40, 30, Qt::red));
        EXPECT_DOUBLE_EQ(c.width(), row.width);
        EXPECT_DOUBLE_EQ(c.height(), row.height);
    }
}

TEST(NaturalSize, ImageThatStopsStretchingTakesItsPictureSize)
{
    Form form("frmTest");
    Control& image = form.add(ControlKind::Image, "image");
    image.setStretch(true);
    image.setGeometry(0, 0, 200, 100);
    image.setPicture(solid(40, 30, Qt::red));
    EXPECT_DOUBLE_EQ(image.width(), 200);
    // No new picture is set here: turning off stretching alone makes the image take the size of
    // the picture it already has.
    image.setStretch(false);
    EXPECT_DOUBLE_EQ(image.width(), 40);
    EXPECT_DOUBLE_EQ(image.height(), 30);
}

struct PaintingFixture : ::testing::Test {
    PaintingFixture()
    {
        // A box of 20 by 10 pixels on a blue ground, so that pixels touched neither by a picture
        // nor by a painting can be recognised by their colour.
        box.setGeometry(0, 0, 20, 10);
        box.setBackColor(kBlue);
        box.setAutoRedraw(true);
    }
    Form form{"frmTest"};
    Control& box = form.add(ControlKind::PictureBox, "slot");
};

TEST_F(PaintingFixture, PaintingStretchesOverTheBackgroundAndPicture)
{
    box.setPicture(solid(5, 5, Qt::green));
    // The red square of 2 by 2 is stretched over columns 10 to 19 and all ten rows. The green
    // picture covers only the first five columns and rows, which leaves blue between the two.
    box.paintPicture(solid(2, 2, Qt::red), 10, 0, 10, 10);
    const QImage shown = box.composedImage();
    // The size has to be right before single pixels are read, since a place outside the image has
    // no colour to compare.
    ASSERT_EQ(shown.size(), QSize(20, 10));
    EXPECT_EQ(at(shown, 2, 2), QColor(Qt::green)) << "the picture at its own size from the top left";
    EXPECT_EQ(at(shown, 7, 7), QColor(Qt::blue)) << "the background beside the picture";
    EXPECT_EQ(at(shown, 11, 1), QColor(Qt::red)) << "the painting, stretched";
    EXPECT_EQ(at(shown, 19, 9), QColor(Qt::red));
}

TEST_F(PaintingFixture, SettingThePictureWipesThePainting)
{
    box.paintPicture(solid(2, 2, Qt::red), 0, 0, 20, 10);
    // Makes sure that the painting is there at all; otherwise the blue expected after clearing
    // would prove nothing.
    ASSERT_EQ(at(box.composedImage(), 15, 5), QColor(Qt::red));
    box.clearPicture();
    EXPECT_TRUE(box.drawing().isNull());
    EXPECT_EQ(at(box.composedImage(), 15, 5), QColor(Qt::blue));

    box.paintPicture(solid(2, 2, Qt::red), 0, 0, 20, 10);
    // The new picture covers only 4 by 4 pixels, so the pixel at 15, 5 shows whether the old
    // painting beside it is gone as well.
    box.setPicture(solid(4, 4, Qt::green));
    const QImage shown = box.composedImage();
    EXPECT_EQ(at(shown, 1, 1), QColor(Qt::green));
    EXPECT_EQ(at(shown, 15, 5), QColor(Qt::blue));
}

TEST_F(PaintingFixture, PlacesAreInTheBoxsInnerUnitInsideItsBorder)
{
    box.setInnerUnit(Unit::Twip);
    // The box lies directly on the form, so its own size is in pixels; the inner unit set above
    // applies only to places inside it. The border takes 2 pixels on each side: 24 - 4 = 20 and 14
    // - 4 = 10.
    box.setGeometry(0, 0, 24, 14); // 20 by 10 inside a three-dimensional border
    box.setBorderStyle(1);
    box.setAppearance(1);
    // 150 twips are 150 / 15 = 10 pixels, counted from inside the border. Column 9 is therefore
    // the last blue one and column 10 the first red one.
    box.paintPicture(solid(1, 1, Qt::red), 150, 0, 150, 150); // 10 pixels from the left, 10 by 10
    const QImage shown = box.composedImage();
    ASSERT_EQ(shown.size(), QSize(20, 10));
    EXPECT_EQ(at(shown, 9, 5), QColor(Qt::blue));
    EXPECT_EQ(at(shown, 10, 5), QColor(Qt::red));
}

TEST_F(PaintingFixture, OnlyPictureBoxesArePaintedInto)
{
    Control& image = form.add(ControlKind::Image, "image");
    image.setGeometry(0, 0, 20, 10);
    // Painting into another kind of control is ignored without an error and leaves no drawing
    // behind.
    image.paintPicture(solid(2, 2, Qt::red), 0, 0, 20, 10);
    EXPECT_TRUE(image.drawing().isNull());
    EXPECT_TRUE(form.add(ControlKind::CommandButton, "button").composedImage().isNull());
}

TEST(LoadPicture, ReadsByContentAndNamesTheFileItCannotRead)
{
    GameFolder folder;
    const QString jpeg = folder.writePicture("data/bilder/01.jpg", 12, 8, Qt::red);
    const Picture picture = loadPicture(jpeg);
    EXPECT_EQ(picture.image.size(), QSize(12, 8));
    EXPECT_EQ(picture.source, jpeg);

    QImage bitmap(5, 6, QImage::Format_RGB32);
    bitmap.fill(Qt::green);
    folder.writeImage("tmp/02.bmp", bitmap);
    // Stores the bytes of a bitmap under a .jpg name, so that a reader going by the ending would
    // fail.
    const QString misnamed = folder.writeBytes("data/bilder/02.jpg", folder.readBytes("tmp/02.bmp"));
    EXPECT_EQ(loadPicture(misnamed).image.size(), QSize(5, 6)) << "a bitmap named .jpg";

    const struct { const char* name; QString path; } kUnreadable[] = {
        {"missing file", folder.realPath("data/bilder/99.jpg")},
        {"not a picture", folder.write("data/bilder/text.jpg", "kein Bild")},
        {"a folder", folder.realPath("data/bilder")},
    };
    // The exception is caught by hand because its text matters too: it must name the path that was
    // asked for. A load that throws nothing is reported as a failure, and the remaining rows still
    // run.
    for (const auto& row : kUnreadable) {
        try {
            loadPicture(row.path);
            ADD_FAILURE() << row.name << " loaded";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Bild '%1' konnte nicht geladen werden.").arg(row.path)) << row.name;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Decoded pictures are kept, and a file that changed is read afresh. A file changed in the last two seconds
// is never kept, so the files of these tests are written once for all of them and left to stand still for
// that long.

// A second load of a kept picture gives the very same image (the same cache key), a decode a new one.
bool kept(const QString& path) { return loadPicture(path).image.cacheKey() == loadPicture(path).image.cacheKey(); }

// Reading one pixel is enough, as the test files are filled with a single colour.
QColor colourOf(const QString& path) { return loadPicture(path).image.pixelColor(0, 0); }

// Steps of 15 degrees give 24 different hues, from 0 up to 23 * 15 = 345, so a picture handed out
// for the wrong file shows by its colour.
QColor hue(int i) { return QColor::fromHsv(i * 15 % 360, 200, 200); }

class DecodedPictures : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so that the long wait at its end is paid only
    // once.
    static void SetUpTestSuite()
    {
        folder = new GameFolder;
        for (const char* name : {"gleich", "groesser", "ersetzt"})
            folder->writePicture(QStringLiteral("data/bilder/%1.png").arg(name), 8, 8, Qt::red);
        folder->writePointer("skins/z.cur", {3, 4});
        // Together the 24 pictures take about 192 MB decoded. They must exceed the limit on what
        // is kept, or nothing would have to make room in the test of the limit.
        for (int i = 0; i < 24; ++i) // 8 MB each when decoded
            folder->writePicture(QStringLiteral("data/gross/%1.png").arg(i), 2048, 1024, hue(i));
        // Each file has its own width, 10 to 15 pixels, and its own hue, so a mix-up between files
        // can be noticed.
        for (int i = 0; i < 6; ++i)
            folder->writePicture(QStringLiteral("data/aktionen/%1.png").arg(i), 10 + i, 10, hue(i));
        folder->write("data/aktionen/kaputt.png", "kein Bild");
        // A little more than the two seconds during which a changed file is not kept.
        QThread::msleep(2100);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    // Shared by all tests of the suite. A test that rewrites a file makes it young again, and it
    // is then no longer kept for a while, so each test changes only files that the others do not
    // use.
    static GameFolder* folder;
};

GameFolder* DecodedPictures::folder = nullptr;

TEST_F(DecodedPictures, AChangedFileIsReadAfresh)
{
    // Three ways in which a file can change: new content with the same picture size, new content
    // with another size, and another file moved into its place.
    const struct {
        const char* name;
        std::function<void(const QString& path)> change;
    } kChanges[] = {
        {"gleich", [](const QString&) { folder->writePicture("data/bilder/gleich.png", 8, 8, Qt::blue); }},
        {"groesser", [](const QString&) { folder->writePicture("data/bilder/groesser.png", 9, 9, Qt::blue); }},
        {"ersetzt", [](const QString& path) {
             const QString other = folder->writePicture("data/bilder/neu.png", 8, 8, Qt::blue);
             // QFile::rename does not overwrite an existing file, so the old one has to go first.
             QFile::remove(path);
             QFile::rename(other, path);
         }},
    };
    for (const auto& row : kChanges) {
        SCOPED_TRACE(row.name);
        const QString path = folder->realPath(QStringLiteral("data/bilder/%1.png").arg(row.name));
        // This load also puts the red picture among the kept ones, which gives the change below
        // something outdated to replace.
        EXPECT_EQ(colourOf(path), QColor(Qt::red));
        EXPECT_TRUE(kept(path));
        row.change(path);
        EXPECT_EQ(colourOf(path), QColor(Qt::blue));
        EXPECT_FALSE(kept(path)) << "written a moment ago, so read at every load";
    }
}

TEST(DecodedPicturesJustWritten, AreReadAtEveryLoad)
{
    // Uses a folder of its own instead of the suite's, because the file must be only a moment old
    // here.
    GameFolder folder;
    const QString path = folder.writePicture("data/bilder/01.png", 8, 8, Qt::red);
    EXPECT_FALSE(kept(path));
    folder.writePicture("data/bilder/01.png", 8, 8, Qt::blue); // likely within the same tick of the file clock
    // Had the red picture been kept under the time of its file, a second write within the same
    // clock tick would go unnoticed and red would come back.
    EXPECT_EQ(colourOf(path), QColor(Qt::blue));
}

// A picture and a pointer from one file are kept apart (the pointer has its hot spot), and a pointer file
// drawn again is read afresh too.
TEST_F(DecodedPictures, PointersAreKeptApartFromPictures)
{
    const QString path = folder->realPath("skins/z.cur");
    // The file is loaded as a picture first. If pictures and pointers shared one entry, the
    // pointer loaded next would come without its hot spot.
    EXPECT_EQ(loadPicture(path).image.size(), QSize(16, 16));
    EXPECT_EQ(loadPointer(path).hotspot, QPoint(3, 4));
    // Equal keys show that the pointer is decoded once and then kept, just as pictures are.
    EXPECT_EQ(loadPointer(path).image.cacheKey(), loadPointer(path).image.cacheKey());
    // The image itself may stay the same; the moved hot spot alone must be seen in the next load.
    folder->writePointer("skins/z.cur", {9, 2});
    EXPECT_EQ(loadPointer(path).hotspot, QPoint(9, 2));
}

// What is kept stays under the limit; the pictures used longest ago make room, the one in use stays.
TEST_F(DecodedPictures, KeepNoMoreThanTheLimitAndDropTheLeastRecentlyUsed)
{
    auto big = [](int i) { return folder->realPath(QStringLiteral("data/gross/%1.png").arg(i)); };
    // Only the keys are remembered and not the pictures, so the test itself does not hold on to
    // any decoded image.
    std::vector<qint64> firstKeys;
    for (int i = 0; i < 24; ++i) {
        firstKeys.push_back(loadPicture(big(i)).image.cacheKey());
        // Using picture 0 again in each round keeps it from becoming the one used longest ago,
        // although it was loaded first. Picture 1 takes that place instead.
        loadPicture(big(0));
        EXPECT_LE(decodedPictureBytes(), pictureBudget().keptBytes);
    }
    // Pictures 0 and 23 are looked at before picture 1, because loading picture 1 decodes it again
    // and may push another one out.
    EXPECT_EQ(loadPicture(big(0)).image.cacheKey(), firstKeys[0]) << "the picture in use stayed";
    EXPECT_EQ(loadPicture(big(23)).image.cacheKey(), firstKeys[23]) << "the last one stayed";
    EXPECT_NE(loadPicture(big(1)).image.cacheKey(), firstKeys[1]) << "the picture used longest ago made room";
    // A picture that had to make room is simply decoded again from its file and looks as before.
    EXPECT_EQ(colourOf(big(1)).rgb(), hue(1).rgb());
}

// Decoding ahead of the loads happens on other threads; the loads give what a decode of their own would give,
// and what cannot be read is left to the load, which reports it as ever.
TEST_F(DecodedPictures, PicturesDecodedAheadAreWhatALoadGives)
{
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << folder->realPath(QStringLiteral("data/aktionen/%1.png").arg(i));
    const QString broken = folder->realPath("data/aktionen/kaputt.png");
    const QString missing = folder->realPath("data/aktionen/fehlt.png");
    // The list also holds a file that is no picture, one that does not exist and the first file a
    // second time. None of them may make the call throw or disturb the others.
    decodeAhead(files + QStringList{broken, missing, files.front()});

    for (int i = 0; i < 6; ++i) {
        const Picture picture = loadPicture(files[i]);
        // Size and hue belong to file i alone, so results assigned to the wrong file by the
        // decoding threads would be caught here.
        EXPECT_EQ(picture.image.size(), QSize(10 + i, 10));
        EXPECT_EQ(picture.image.pixelColor(0, 0).rgb(), hue(i).rgb());
        EXPECT_EQ(picture.source, files[i]);
        EXPECT_TRUE(kept(files[i]));
    }
    // The failed attempt to decode ahead must not leave an empty picture behind that the load
    // would then return.
    EXPECT_THROW(loadPicture(broken), RuntimeError);
    EXPECT_THROW(loadPicture(missing), RuntimeError);
}

TEST(LoadPointer, CursorFilesPointWithTheirHotSpot)
{
    GameFolder folder;
    QImage arrow(16, 16, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    // Fills the lower left triangle including the diagonal, with even rows black and odd rows
    // white. Everything to the right of the diagonal stays transparent.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x <= y; ++x)
            arrow.setPixelColor(x, y, y % 2 ? Qt::white : Qt::black);

    // The files are named after the bit count, so the third row overwrites the file of the first.
    // Its load must give the new hot spot 15, 15 and not the earlier 3, 5. 15 is also the last
    // valid place in a cursor of 16 by 16.
    const struct { const char* name; int bitCount; QPoint hotspot; } kCursors[] = {
        {"32-bit cursor", 32, {3, 5}},
        {"two-colour cursor", 1, {0, 0}},
        {"hot spot at the far corner", 32, {15, 15}},
    };
    for (const auto& row : kCursors) {
        SCOPED_TRACE(row.name);
        const QString path = folder.writeBytes(QStringLiteral("skins/%1.cur").arg(row.bitCount),
                                               cursorFileBytes(arrow, row.hotspot, row.bitCount));
        const Pointer pointer = loadPointer(path);
        EXPECT_EQ(pointer.shape, Pointer::Shape::Custom);
        EXPECT_EQ(pointer.hotspot, row.hotspot);
        EXPECT_EQ(pointer.source, path);
        ASSERT_EQ(pointer.image.size(), QSize(16, 16));
        // Pixel 0, 2 lies in an even row and 1, 3 in an odd one, both inside the triangle; 10, 2
        // lies outside, since 10 is greater than 2.
        EXPECT_EQ(pointer.image.pixelColor(0, 2), QColor(Qt::black));
        EXPECT_EQ(pointer.image.pixelColor(1, 3), QColor(Qt::white));
        EXPECT_EQ(pointer.image.pixelColor(10, 2).alpha(), 0) << "the mask leaves the rest transparent";
    }
}

TEST(LoadPointer, IconsPointWithTheirCentreAndPicturesWithTheCorner)
{
    GameFolder folder;
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // An icon file brings no hot spot of its own, so the centre is taken: 32 / 2 = 16 both ways.
    EXPECT_EQ(loadPointer(folder.writeImage("skins/hand.ico", image)).hotspot, QPoint(16, 16));
    // The same image as an ordinary picture points with its top left corner, so the kind of file
    // decides and not the content.
    EXPECT_EQ(loadPointer(folder.writeImage("skins/hand.png", image)).hotspot, QPoint(0, 0));
    EXPECT_EQ(loadPointer(folder.writePointer("skins/z.cur", {7, 9})).hotspot, QPoint(7, 9));
    EXPECT_THROW(loadPointer(folder.realPath("skins/missing.cur")), RuntimeError);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// A picture decoded at the size it is shown looks on the screen as the whole file decoded and then scaled to
// that size does: the same pixels within a small tolerance (JPEG files are decoded smaller by the codec
// itself, which rounds differently).

QImage paintedArt(int width, int height)
{
    // Paints a picture with smooth passages as well as curved edges, as both can come out
    // differently when a picture is scaled down.
    QImage art(width, height, QImage::Format_RGB32);
    QPainter p(&art);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(30, 60, 140));
    sky.setColorAt(1, QColor(220, 180, 90));
    p.fillRect(art.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(QColor::fromHsv(i * 60, 160, 200));
        p.setPen(Qt::NoPen);
        // The six ellipses run from left to right. The last one starts at 0.05 + 0.15 * 5 = 0.8 of
        // the width and ends at 0.98, so all of them lie inside the picture.
        p.drawEllipse(QRectF(width * (0.05 + 0.15 * i), height * (0.2 + 0.1 * (i % 3)), width * 0.18, height * 0.3));
    }
    return art;
}

// The mean and the largest difference of any channel over the two images' pixels.
struct Difference {
    double mean = 0;
    int largest = 0;
};

// Compares the images channel by channel over the size of the first one, so the second must be at
// least as large and neither may be empty. A single pixel that differs by 30 in red alone gives a
// mean of 10 and a largest difference of 30.
Difference difference(const QImage& a, const QImage& b)
{
    Difference d;
    // Both are brought to 32 bits a pixel first; only then may a scan line be read as a row of
    // QRgb values.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            for (int channel : {std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                std::abs(qBlue(p[col]) - qBlue(q[col]))}) {
                sum += channel;
                d.largest = std::max(d.largest, channel);
            }
        }
    }
    // The sum runs over three channels for each pixel, hence the 3 in the divisor.
    d.mean = double(sum) / (3.0 * x.width() * x.height());
    return d;
}

TEST(DecodedSmaller, LooksOnTheScreenAsTheWholePictureScaled)
{
    GameFolder folder;
    const QImage art = paintedArt(1600, 1200);
    // The shown size is a scale and an area. The second row gives no area, so the scale alone
    // counts: 1600 by 1200 at 0.5 becomes 800 by 600. The third row changes the proportions, so
    // width and height shrink by different factors.
    const struct {
        const char* name;
        const char* file;
        ShownSize shown;
        QSize onScreen;
    } kPictures[] = {
        {"a JPEG place picture stretched over its area", "data/bilder/01.jpg", {1, {640, 480}}, {640, 480}},
        {"a PNG object on a screen at half the design's size", "data/aktionen/ding.png", {0.5, {}}, {800, 600}},
        {"a PNG stretched to another shape", "data/bilder/02.png", {1, {500, 700}}, {500, 700}},
    };
    for (const auto& row : kPictures) {
        SCOPED_TRACE(row.name);
        const QString path = folder.writeImage(row.file, art);
        const Picture smaller = loadPicture(path, row.shown);
        // The picture reports the size of its file although fewer pixels were decoded, so whatever
        // goes by its natural size is not affected by the smaller decode.
        EXPECT_EQ(smaller.size, art.size()) << "the picture keeps its own size";
        EXPECT_EQ(smaller.image.size(), decodedSize(art.size(), row.shown));
        // Makes sure that fewer pixels really were decoded; otherwise the comparison below would
        // set the whole picture against itself.
        EXPECT_LT(qint64(smaller.image.width()) * smaller.image.height(), qint64(art.width()) * art.height());

        Form form("frmTest");
        Control& decodedSmaller = form.add(ControlKind::Image, "klein");
        Control& decodedWhole = form.add(ControlKind::Image, "ganz");
        for (Control* c : {&decodedSmaller, &decodedWhole}) {
            // Stretching is turned on before the pictures are set, so that both controls keep the
            // geometry given here and do not take the size of their picture.
            c->setStretch(true);
            c->setGeometry(0, 0, row.onScreen.width(), row.onScreen.height());
        }
        decodedSmaller.setPicture(smaller);
        // The file is read directly with QImage and not through loadPicture, which gives a full
        // decode that does not depend on the code being tested.
        decodedWhole.setPicture(Picture{QImage(path), path, {}});
        const QImage shownSmaller = decodedSmaller.composedImage();
        const QImage shownWhole = decodedWhole.composedImage();
        // Both sizes have to be right before the comparison, which reads the two images row by row
        // side by side.
        ASSERT_EQ(shownSmaller.size(), row.onScreen);
        ASSERT_EQ(shownWhole.size(), row.onScreen);
        const Difference d = difference(shownSmaller, shownWhole);
        // On average a channel may be off by 2 of 255, while a single one, as at a sharp edge, may
        // be off by up to 40. Each check prints the other value when it fails.
        EXPECT_LE(d.mean, 2.0) << "largest " << d.largest;
        EXPECT_LE(d.largest, 40) << "mean " << d.mean;
    }
}
