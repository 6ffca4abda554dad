// F12: a PNG of the window in the pictures folder, under a name of the date and time that no file has yet, and
// the status line saying where it went; without a pictures folder, or where none can be written, the status
// line says so and no file is left.
#include "support/itemgame.h"

#include "app/events.h"
#include "editor/editorevents.h"
#include "app/screenshot.h"
#include "toolkit/events.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace itemgame;

namespace {

const QDateTime kNow(QDate(2025, 3, 7), QTime(14, 5, 9));

struct ScreenshotTest : ItemGame {
    void SetUp() override { start(); }
    void pressF12()
    {
        wireEvents(g(), &editorEvents());
        Event key;
        key.type = EventType::KeyDown;
        key.keyCode = 123;
        platform().raiseEvent(g().frmMain, key);
    }
    QTemporaryDir home;
};

TEST_F(ScreenshotTest, F12WritesTheWindowIntoThePicturesFolder)
{
    const QString folder = home.filePath("Bilder");
    platform().setPicturesFolder(folder);

    pressF12();

    const QStringList written = QDir(folder).entryList({"Fabelkraft *.png"}, QDir::Files);
    ASSERT_EQ(written.size(), 1) << "the folder is made when it is missing";
    const QImage picture(QDir(folder).filePath(written[0]));
    EXPECT_EQ(picture.size(), QSize(1366, 768)) << "the window at its size";
    EXPECT_TRUE(status().startsWith("Bildschirmfoto gespeichert: ")) << status().toStdString();
    EXPECT_TRUE(status().endsWith(written[0])) << status().toStdString();
}

TEST_F(ScreenshotTest, TwoInOneSecondGetNamesOfTheirOwn)
{
    platform().setPicturesFolder(home.path());
    saveScreenshot(g(), kNow);
    saveScreenshot(g(), kNow);
    saveScreenshot(g(), kNow);
    EXPECT_TRUE(QFile::exists(home.filePath("Fabelkraft 2025-03-07 14.05.09.png")));
    EXPECT_TRUE(QFile::exists(home.filePath("Fabelkraft 2025-03-07 14.05.09 (2).png")));
    EXPECT_TRUE(QFile::exists(home.filePath("Fabelkraft 2025-03-07 14.05.09 (3).png")));
    EXPECT_EQ(status(), "Bildschirmfoto gespeichert: " + QDir::toNativeSeparators(home.filePath("Fabelkraft 2025-03-07 14.05.09 (3).png")));
}

TEST_F(ScreenshotTest, WithoutAFolderTheStatusLineSaysSoAndNothingIsWritten)
{
    struct Case {
        const char* name;
        bool noFolder; // the system names none
        QString status;
    };
    const Case kCases[] = {
        {"no pictures folder", true, "Kein Bilderordner gefunden: das Bildschirmfoto wurde nicht gespeichert."},
        {"a folder that cannot be made", false, "Das Bildschirmfoto konnte nicht gespeichert werden ("},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A file where the folder should be: no folder can be made there.
        folder.write("belegt", "x");
        platform().setPicturesFolder(c.noFolder ? QString() : folder.realPath("belegt/Bilder"));

        saveScreenshot(g(), kNow);

        EXPECT_TRUE(status().startsWith(c.status)) << status().toStdString();
        EXPECT_TRUE(platform().boxes().empty()) << "a screenshot never interrupts the game with a box";
        EXPECT_FALSE(QFile::exists(folder.realPath("belegt/Bilder")));
    }
}

} // namespace
