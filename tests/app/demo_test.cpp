// The bundled demo game, played on the headless backend as a player plays it: what the player changes stays
// changed on screen (the candle blown out is out, lit it burns, the chest opened is open, also after leaving
// the hut and coming back), the key's remark is not drowned by the hut's greeting, and every object shows the
// skin's pointer.
#include "app/events.h"
#include "editor/editorevents.h"
#include "check/privatecopy.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "scene/scene.h"
#include "support/headless_game.h"
#include "support/placeview.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A copy of the demo, so that nothing the game writes lands in the source folder.
class DemoGame {
public:
    DemoGame() : copy(QStringLiteral(FABELKRAFT_DEMO_GAME))
    {
        test = std::make_unique<TestGame>(copy.path());
        started = copy.isValid() && startGame(test->game, &editorEvents());
    }

    Game& g() { return test->game; }
    MainWindow& w() { return test->game.frmMain; }
    // A file of the copy by its "/" path.
    QString file(const QString& name) const { return QDir(copy.path()).filePath(name); }

    std::vector<int> objects() const { return placeObjects(test->game); }
    QString status() const { return statusText(test->game); }
    void click(int n)
    {
        ASSERT_NE(w().skinimage(n), nullptr) << "object " << n;
        ASSERT_TRUE(test->platform.mouseDown(*w().skinimage(n), MouseButton::Left, 2, 2)) << "object " << n;
    }
    void go(const char* place) { loadBild(g(), QString::fromLatin1(place)); }

    PrivateCopy copy;
    std::unique_ptr<TestGame> test;
    bool started = false;
};

using Objects = std::vector<int>;

// The hut: 1 the door, 2 the locked chest, 3 the cold candle, 4 the burning one, 5 the open chest.
TEST(DemoGame, TheCandleStaysAsThePlayerLeftIt)
{
    DemoGame t;
    ASSERT_TRUE(t.started);
    t.go("02");
    EXPECT_EQ(t.objects(), (Objects{1, 2, 3})) << "at first the candle is out";

    t.click(3);
    EXPECT_EQ(t.objects(), (Objects{1, 2, 4}));
    EXPECT_EQ(t.status(), "Du zündest die Kerze an. Warmes Licht erfüllt die Hütte.");
    t.go("01");
    t.go("02");
    EXPECT_EQ(t.objects(), (Objects{1, 2, 4})) << "back in the hut the candle still burns";
    EXPECT_EQ(t.status(), "Die Kerze taucht die Hütte in warmes Licht.");

    t.click(4);
    EXPECT_EQ(t.objects(), (Objects{1, 2, 3}));
    EXPECT_EQ(t.status(), "Du bläst die Kerze aus.");
    t.go("01");
    t.go("02");
    EXPECT_EQ(t.objects(), (Objects{1, 2, 3})) << "back in the hut the candle is still out";
    EXPECT_TRUE(t.test->platform.boxes().empty()) << t.test->platform.boxTexts().join(" | ").toStdString();
}

TEST(DemoGame, TheChestOpenedStaysOpen)
{
    DemoGame t;
    ASSERT_TRUE(t.started);
    t.go("02");
    changeInventory(t.g(), true, QStringLiteral("Schlüssel"));
    pickUpItem(t.g(), 1);

    t.click(2);

    EXPECT_EQ(t.objects(), (Objects{1, 3, 5}));
    EXPECT_EQ(t.status(), "Knirschend dreht sich der Schlüssel im Schloss. In der Truhe liegt eine alte Karte!")
        << "the key's remark stays: rebuilding the hut does not greet again";
    EXPECT_EQ(t.g().state.inv[1], "Karte.jpg");
    t.click(5);
    EXPECT_EQ(t.status(), "Die Truhe ist leer. Die Karte hast du schon.");
    t.go("01");
    t.go("02");
    EXPECT_EQ(t.objects(), (Objects{1, 3, 5})) << "back in the hut the chest is still open";
}

// One pointer shows where a click does something: every object the skin's, none the system's arrow.
TEST(DemoGame, EveryObjectShowsTheSkinsPointer)
{
    DemoGame t;
    ASSERT_TRUE(t.started);
    QFile skinPointer(t.file("skins/zeiger.cur"));
    ASSERT_TRUE(skinPointer.open(QIODevice::ReadOnly));
    const QByteArray skinBytes = skinPointer.readAll();
    const QStringList places = QDir(t.file("data/bilder")).entryList({"*.jpg"}, QDir::Files);
    ASSERT_GE(places.size(), 4);
    for (const QString& picture : places) {
        const std::string place = picture.chopped(4).toStdString();
        loadBild(t.g(), picture.chopped(4));
        ASSERT_FALSE(t.objects().empty()) << place;
        for (int n : t.objects()) {
            SCOPED_TRACE(place + ", object " + std::to_string(n));
            const Pointer& pointer = t.w().skinimage(n)->pointer();
            EXPECT_EQ(pointer.shape, Pointer::Shape::Custom);
            QFile file(pointer.source);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pointer.source.toStdString();
            EXPECT_EQ(file.readAll(), skinBytes);
        }
    }
}

} // namespace
