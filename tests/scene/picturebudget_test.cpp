// What a place may hold of pictures: the budget the screen gives a place (eight million pixels on the
// tests' 640 x 480 screen, the least there is), a picture that would take the place past it left out with a
// message naming the file and its size while the rest of the place is built, a place picture past it
// refused like an unreadable one, and the pictures kept for later visits within their own budget however
// many large pictures a game shows.
#include "scene/scene.h"

#include "skin/layout.h"
#include "support/placegame.h"
#include "toolkit/picture.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

// The budget of the screen for the test's time; the one before it afterwards.
class BudgetOf {
public:
    explicit BudgetOf(QSize screen) : before_(pictureBudget()) { setPictureBudget(pictureBudgetFor(screen)); }
    ~BudgetOf() { setPictureBudget(before_); }

private:
    PictureBudget before_;
};

// Two-colour PNGs: a few kilobytes on disk however large, as a careless or hostile game's are.
void writeLargePng(const GameFolder& folder, const QString& name, int width, int height)
{
    QImage picture(width, height, QImage::Format_Mono);
    picture.setColor(0, qRgb(200, 60, 40));
    picture.setColor(1, qRgb(240, 220, 80));
    picture.fill(1);
    folder.writeImage(name, picture);
}

struct Size {
    int width, height;
};

struct BudgetCase {
    const char* name;
    Size placePicture;
    bool placePictureIsPng; // a PNG named .jpg: decoded whole before it is made smaller
    std::vector<Size> objects;
    bool placeRefused;
    std::vector<int> shown;  // the objects built
    QStringList leftOut;     // "Image2: 5000 × 5000" for each object left out, in order
};

// The place picture of 640 x 480 takes 307,200 pixels of the 8,000,000; 7,692,800 = 4808 x 1600 are left.
const BudgetCase kBudgetCases[] = {
    {"one huge object is left out, the rest of the place is built", {640, 480}, false, {{5000, 5000}, {40, 40}}, false,
     {2}, {"Image1: 5000 × 5000"}},
    {"many large objects: those past the budget are left out", {640, 480}, false,
     {{2000, 1000}, {2000, 1000}, {2000, 1000}, {2000, 1000}, {40, 40}, {2000, 1000}}, false, {1, 2, 3, 5},
     {"Image4: 2000 × 1000", "Image6: 2000 × 1000"}},
    {"a picture exactly at the budget is shown", {640, 480}, false, {{4808, 1600}}, false, {1}, {}},
    {"one pixel row more is left out", {640, 480}, false, {{4808, 1601}}, false, {}, {"Image1: 4808 × 1601"}},
    {"a huge JPEG place picture is decoded at the place area's size", {4000, 3000}, false, {{40, 40}}, false, {1}, {}},
    {"a huge PNG place picture is refused, the place before stays", {4000, 2500}, true, {{40, 40}}, true, {}, {}},
};

class PictureBudgetTable : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(PictureBudgetTable, APlaceHoldsNoMoreThanItsBudget)
{
    const BudgetCase& row = GetParam();
    QStringList section = {"[01]"};
    for (size_t i = 0; i < row.objects.size(); ++i)
        section << QString("Image%1=").arg(i + 1) + image(0, 0, QString("o%1.png").arg(i + 1));
    PlaceGame game(section, {"01", "02"});
    const BudgetOf budget(QSize(640, 480));
    ASSERT_EQ(pictureBudget().placePixels, 8'000'000);
    if (row.placePictureIsPng) {
        writeLargePng(game.folder, "tmp/01.png", row.placePicture.width, row.placePicture.height);
        game.folder.writeBytes("data/bilder/01.jpg", game.folder.readBytes("tmp/01.png"));
    } else
        game.folder.writePicture("data/bilder/01.jpg", row.placePicture.width, row.placePicture.height, Qt::darkGreen);
    for (size_t i = 0; i < row.objects.size(); ++i)
        writeLargePng(game.folder, QString("data/aktionen/o%1.png").arg(i + 1), row.objects[i].width, row.objects[i].height);

    loadBild(game.g(), "02");
    if (row.placeRefused) {
        try {
            loadBild(game.g(), "01");
            FAIL() << "the place was shown";
        } catch (const RuntimeError& e) {
            EXPECT_TRUE(e.message().startsWith("Fehler beim Laden von Bild 01: Das Bild \\data\\bilder\\01.jpg ist mit "
                                               "4000 × 2500 Pixeln zu groß"))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("(640 × 480)") && e.message().contains("8,0 Millionen"))
                << e.message().toStdString();
        }
        EXPECT_EQ(game.g().state.currentBild, "02");
        return;
    }
    loadBild(game.g(), "01");
    EXPECT_EQ(game.g().state.currentBild, "01");
    EXPECT_EQ(game.objects(), row.shown);
    const QImage& place = game.g().frmMain.bild.picture().image;
    EXPECT_LE(place.width(), 640) << "the place picture is decoded no larger than its area";
    EXPECT_EQ(game.g().frmMain.bild.picture().size, QSize(row.placePicture.width, row.placePicture.height));

    const auto& boxes = game.platform().boxes();
    if (row.leftOut.isEmpty()) {
        EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    const QString& text = boxes[0].text;
    for (const QString& object : row.leftOut) {
        const QString entry = object.section(u':', 0, 0);
        const QString size = object.section(u':', 1).trimmed();
        const QString file = QString("\\data\\aktionen\\o%1.png").arg(entry.mid(5));
        EXPECT_TRUE(text.contains("Eintrag " + entry + ", Feld 9: Das Bild " + file + " ist mit " + size + " Pixeln zu groß"))
            << text.toStdString();
    }
    EXPECT_TRUE(text.contains("Es wird weggelassen.")) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scene, PictureBudgetTable, ::testing::ValuesIn(kBudgetCases), CaseName());

// ---------------------------------------------------------------------------------------------------------
// A game of large pictures, played through twice: what the toolkit keeps of decoded and scaled pictures
// never passes its budget, and the place just left is still kept, so that going back shows at once. The
// files are written once and left to stand still for the two seconds after which pictures are kept.

class LargePictureGame : public ::testing::Test {
protected:
    static constexpr int kPlaces = 8, kObjects = 4;

    static void SetUpTestSuite()
    {
        QStringList lines;
        for (int place = 1; place <= kPlaces; ++place) {
            lines << QString("[0%1]").arg(place);
            for (int n = 1; n <= kObjects; ++n)
                lines << QString("Image%1=").arg(n) + image(20 * n, 30 * n, QString("p%1_%2.png").arg(place).arg(n));
        }
        QStringList places;
        for (int place = 1; place <= kPlaces; ++place)
            places << QString("0%1").arg(place);
        game = new PlaceGame(lines, places);
        for (int place = 1; place <= kPlaces; ++place) {
            // Smaller than the area: shown stretched, so a scaled copy is kept beside it.
            game->folder.writePicture(QString("data/bilder/0%1.jpg").arg(place), 320, 240, QColor::fromHsv(place * 40, 200, 150));
            for (int n = 1; n <= kObjects; ++n)
                game->folder.writePicture(QString("data/aktionen/p%1_%2.png").arg(place).arg(n), 900, 900,
                                          QColor::fromHsv(n * 60, 180, 200));
        }
        QThread::msleep(2100);
    }
    static void TearDownTestSuite()
    {
        delete game;
        game = nullptr;
    }

    // What a paint of the place asks for: every picture as its control shows it.
    static void paint()
    {
        game->g().frmMain.bild.composedImage();
        for (int n : game->objects())
            game->g().frmMain.skinimage(n)->composedImage();
    }

    static PlaceGame* game;
};

PlaceGame* LargePictureGame::game = nullptr;

TEST_F(LargePictureGame, KeptPicturesStayWithinTheirBudget)
{
    const BudgetOf budget(QSize(640, 480));
    const qint64 limit = pictureBudget().keptBytes;
    ASSERT_EQ(limit, qint64(64) << 20);
    forgetDecodedPictures();
    qint64 most = 0;
    for (int round = 0; round < 2; ++round) {
        for (int place = 1; place <= kPlaces; ++place) {
            SCOPED_TRACE(QString("round %1, place %2").arg(round + 1).arg(place).toStdString());
            loadBild(game->g(), QString("0%1").arg(place));
            ASSERT_EQ(game->objects().size(), size_t(kObjects));
            paint();
            EXPECT_LE(decodedPictureBytes(), limit);
            most = std::max(most, decodedPictureBytes());
        }
    }
    // 8 places of 4 objects of 3.2 MB and a scaled place picture of 1.2 MB: about 110 MB in all.
    EXPECT_GT(most, limit / 2) << "the pictures were kept at all";

    // The place left a moment ago comes back from what is kept: the very same images.
    const qint64 before = game->g().frmMain.skinimage(1)->picture().image.cacheKey();
    loadBild(game->g(), QString("0%1").arg(kPlaces - 1));
    paint();
    loadBild(game->g(), QString("0%1").arg(kPlaces));
    EXPECT_EQ(game->g().frmMain.skinimage(1)->picture().image.cacheKey(), before);
}

TEST_F(LargePictureGame, ASmallerBudgetLetsGoOfKeptPicturesAtOnce)
{
    {
        const BudgetOf large(QSize(1920, 1080));
        for (int place = 1; place <= kPlaces; ++place) {
            loadBild(game->g(), QString("0%1").arg(place));
            paint();
        }
        ASSERT_GT(decodedPictureBytes(), qint64(64) << 20);
    }
    const BudgetOf small(QSize(640, 480));
    EXPECT_LE(decodedPictureBytes(), pictureBudget().keptBytes);
}

} // namespace
