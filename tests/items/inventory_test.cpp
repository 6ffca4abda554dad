// The inventory: adding into the lowest free slot, taking out by name or slot with the gap closed, the full
// bag, the developer's clearing, and how the slots show their items.
#include "support/itemgame.h"

#include "items/inventory.h"
#include "items/itemuse.h"
#include "script/interpreter.h"

#include <functional>

using namespace itemgame;

namespace {

using InventoryTest = ItemGame;

QStringList padded(QStringList entries)
{
    while (entries.size() < 12)
        entries << QString();
    return entries;
}

QStringList withJpg(const QStringList& names)
{
    QStringList entries;
    for (const QString& name : names)
        entries << (name.isEmpty() ? QString() : name + ".jpg");
    return padded(entries);
}

TEST_F(InventoryTest, AddingFillsTheFirstFreeSlotStretchedWithTheItemNameAsToolTip)
{
    start();
    changeInventory(g(), true, "Schlüssel");

    EXPECT_EQ(entries(), withJpg({"Schlüssel"}));
    EXPECT_EQ(slot(1).toolTip(), "Schlüssel");
    EXPECT_EQ(shownAs(slot(1), "Schlüssel"), Shown::Stretched);
    EXPECT_FALSE(g().state.bagFull);
    EXPECT_EQ(slot(2).toolTip(), "");
}

TEST_F(InventoryTest, TakingOutClosesTheGapAndShowsMovedItemsAtTheirOwnSize)
{
    struct Case {
        const char* name;
        QStringList carried;
        std::function<void(Game&)> takeOut;
        QStringList expected;
        int firstMoved; // slots from here up to the last occupied one were moved down
    };
    const Case kCases[] = {
        {"the same name twice: only the lower one goes", {"Stein", "Seil", "Stein", "Karte"},
         [](Game& g) { changeInventory(g, false, "Stein"); }, {"Seil", "Stein", "Karte"}, 1},
        {"slot 2 of five", {"A", "B", "C", "D", "E"}, [](Game& g) { removeInventorySlot(g, 2); },
         {"A", "C", "D", "E"}, 2},
        {"names differing in case are different items", {"stein", "Stein"},
         [](Game& g) { changeInventory(g, false, "Stein"); }, {"stein"}, 0},
        {"an item that is not carried: nothing", {"A", "B"}, [](Game& g) { changeInventory(g, false, "Seil"); },
         {"A", "B"}, 0},
        {"the name without its .jpg: nothing", {"A"}, [](Game& g) { changeInventory(g, false, "A.jpg"); }, {"A"}, 0},
        {"slot 12 of twelve only empties slot 12",
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "Seil", "Karte"},
         [](Game& g) { removeInventorySlot(g, 12); }, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "Seil"}, 0},
        {"a slot number outside 1 to 12: nothing", {"A"}, [](Game& g) { removeInventorySlot(g, 13); }, {"A"}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        fresh.start();
        fresh.carry(c.carried);
        c.takeOut(fresh.g());

        EXPECT_EQ(fresh.entries(), withJpg(c.expected));
        for (int i = 1; i <= 12; ++i) {
            SCOPED_TRACE(i);
            const QString name = i <= c.expected.size() ? c.expected[i - 1] : QString();
            EXPECT_EQ(fresh.slot(i).toolTip(), name);
            Shown expected = Shown::Nothing;
            if (!name.isEmpty())
                expected = c.firstMoved > 0 && i >= c.firstMoved ? Shown::OwnSize : Shown::Stretched;
            EXPECT_STREQ(shownName(shownAs(fresh.slot(i), name)), shownName(expected));
        }
    }
}

TEST_F(InventoryTest, AFullBagRefusesTheThirteenthItemUntilOneIsTakenOut)
{
    start();
    carry({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "Seil", "Karte"});
    const QStringList full = entries();
    EXPECT_FALSE(g().state.bagFull);

    changeInventory(g(), true, "Stein");
    EXPECT_TRUE(g().state.bagFull);
    EXPECT_EQ(entries(), full);
    EXPECT_EQ(status(), "Deine Taschen sind voll.");
    EXPECT_EQ(statusTime(), 2000);

    changeInventory(g(), false, "C");
    EXPECT_FALSE(g().state.bagFull);
    changeInventory(g(), true, "Stein");
    EXPECT_FALSE(g().state.bagFull);
    EXPECT_EQ(g().state.inv[12], "Stein.jpg");
    EXPECT_EQ(shownAs(slot(12), "Stein"), Shown::Stretched);
}

// The player never loses an item to a missing picture: it goes into the bag, so the game's state stays right,
// and the script goes on; its slot shows a tile with its name, which the player can pick up and which then
// follows the pointer; one message names the item and the file. Moving down after a removal, it stays a
// tile, and nothing is said again.
TEST_F(InventoryTest, AnItemWithoutPictureIsCarriedAsATileAndReported)
{
    struct Case {
        const char* name;
        QString item;
        QByteArray file; // written as data\objekte\<item>.jpg when not empty
        QString said;
    };
    const Case kCases[] = {
        {"no picture file", "Geist", {}, "„Geist“: die Datei \\data\\objekte\\Geist.jpg wurde nicht gefunden."},
        {"a file that is no picture", "Kaputt", "kein Bild",
         "„Kaputt“: die Datei \\data\\objekte\\Kaputt.jpg kann nicht geladen werden."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld t;
        if (!c.file.isEmpty())
            t.folder.writeBytes("data/objekte/" + c.item + ".jpg", c.file);
        t.start();

        runScript(t.g(), "Mult3;inv+Stein;inv+" + c.item + ";mesgWeiter", 0);

        EXPECT_EQ(t.entries(), withJpg({"Stein", c.item}));
        EXPECT_EQ(t.status(), "Weiter") << "the script goes on";
        EXPECT_EQ(t.slot(2).toolTip(), c.item);
        EXPECT_TRUE(showsNameTile(t.slot(2)));
        EXPECT_EQ(shownAs(t.slot(1), "Stein"), Shown::Stretched);
        ASSERT_EQ(t.platform().boxes().size(), 1u);
        EXPECT_EQ(t.platform().boxes()[0].text,
                  "Das Bild eines Gegenstands fehlt:\n" + c.said + "\nDer Gegenstand ist trotzdem im Inventar.");
        EXPECT_EQ(t.platform().boxes()[0].icon, MsgIcon::Error);

        pickUpItem(t.g(), 2);
        EXPECT_TRUE(t.g().frmMain.Itembenutzung);
        EXPECT_TRUE(showsNameTile(t.g().frmMain.Itempicture)) << "the tile follows the pointer";

        changeInventory(t.g(), false, "Stein");
        EXPECT_EQ(t.entries(), withJpg({c.item}));
        EXPECT_TRUE(showsNameTile(t.slot(1)));
        EXPECT_EQ(t.platform().boxes().size(), 1u);
    }
}

TEST_F(InventoryTest, ASkinWithFewerSlotControlsStillKeepsTwelveEntries)
{
    folder.write("skins/haupt.fim", skinText(2));
    start();
    carry({"A", "B", "C"});
    EXPECT_EQ(entries(), withJpg({"A", "B", "C"}));
    removeInventorySlot(g(), 1);
    EXPECT_EQ(entries(), withJpg({"B", "C"}));
    EXPECT_EQ(shownAs(slot(2), "C"), Shown::OwnSize);
}

// Loading and switching assign the picture first, so a slot that sizes to its picture takes the picture's
// size and is then painted full; an empty entry leaves the slot bare.
TEST_F(InventoryTest, PaintingASlotAssignsThePictureFirst)
{
    start();
    slot(3).setAutoSize(true);
    g().state.inv.set(3, "Seil.jpg");
    paintInventorySlot(g(), 3);
    EXPECT_EQ(slot(3).toolTip(), "Seil");
    EXPECT_EQ(slot(3).width(), 16 + 2 * slot(3).borderPixels());
    EXPECT_TRUE(slot(3).picture().isEmpty());
    EXPECT_EQ(shownAs(slot(3), "Seil"), Shown::Stretched);

    g().state.inv.set(3, QString());
    paintInventorySlot(g(), 3);
    EXPECT_EQ(slot(3).toolTip(), "");
    EXPECT_EQ(shownAs(slot(3), "Seil"), Shown::Nothing);
}

TEST_F(InventoryTest, ClearingEmptiesEverySlotButKeepsBagFullAndTheHold)
{
    start();
    carry({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "Seil", "Karte", "Stein"});
    removeInventorySlot(g(), 2); // one slot shown at its own size
    changeInventory(g(), true, "Stein");
    changeInventory(g(), true, "Seil");
    ASSERT_TRUE(g().state.bagFull);
    pickUpItem(g(), 4);
    ASSERT_TRUE(g().frmMain.Itembenutzung);

    clearInventory(g());
    EXPECT_EQ(entries(), padded({}));
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(i).toolTip(), "");
        EXPECT_TRUE(slot(i).picture().isEmpty());
        EXPECT_TRUE(slot(i).drawing().isNull());
    }
    EXPECT_TRUE(g().state.bagFull);
    EXPECT_TRUE(g().frmMain.Itembenutzung);
    EXPECT_TRUE(g().frmMain.Itempicture.visible());

    changeInventory(g(), true, "Seil");
    EXPECT_EQ(entries(), withJpg({"Seil"}));
}

// "inv+" and "inv-" in scripts; with a full bag "inv+" says so and leaves out the command after it, which
// usually tells the player what they got.
TEST_F(InventoryTest, TheInventoryCommands)
{
    struct Case {
        const char* name;
        bool fullBag;
        QString script;
        QString shown;
        QString place;
        bool seil; // carried afterwards
    };
    const Case kCases[] = {
        {"inv+ puts the item in, the next command runs", false, "Mult3;inv+Seil;mesgDu hast ein Seil.;lade04",
         "Du hast ein Seil.", "04", true},
        {"a full bag leaves out the next command only", true, "Mult3;inv+Seil;mesgDu hast ein Seil.;lade04",
         "Deine Taschen sind voll.", "04", false},
        {"a full bag at the end of a sequence ends it", true, "Mult2;mesgX;inv+Seil", "Deine Taschen sind voll.", "01",
         false},
        {"inv- takes the item out", false, "Mult2;inv+Seil;inv-Seil", "", "01", false},
        {"inv- of an item not carried: nothing", false, "inv-Seil", "", "01", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        fresh.start();
        if (c.fullBag)
            fresh.carry({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "Karte", "Stein"});

        runScript(fresh.g(), c.script, 0);

        EXPECT_EQ(fresh.status(), c.shown);
        EXPECT_EQ(fresh.g().state.currentBild, c.place);
        EXPECT_EQ(fresh.entries().contains("Seil.jpg"), c.seil);
        EXPECT_EQ(fresh.g().state.bagFull, c.fullBag);
        EXPECT_TRUE(fresh.platform().boxes().empty()) << fresh.platform().boxTexts().join(" | ").toStdString();
    }
}

} // namespace
