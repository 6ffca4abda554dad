// Skin switching: the inventory carried over into the new skin's slots (and dropped where it has fewer), the
// parked file \data\INV.ini, the place built again, config.ini left alone, the "skin" command, a switch that
// fails, and loading a save written under another skin.
#include "support/itemgame.h"

#include "data/errors.h"
#include "data/profile.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "saves/savefile.h"
#include "script/interpreter.h"
#include "scene/skinswitch.h"

#include <QDir>
#include <optional>

using namespace itemgame;

namespace {

using SkinSwitchTest = ItemGame;

const QStringList kTen = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};

QStringList entriesOf(const QStringList& names)
{
    QStringList list;
    for (const QString& name : names)
        list << (name.isEmpty() ? QString() : name + ".jpg");
    while (list.size() < 12)
        list << QString();
    return list;
}

int slotControls(Game& g)
{
    int count = 0;
    for (int index : g.frmMain.elementIndices("skinpicturebox"))
        count += index > 0 ? 1 : 0;
    return count;
}

TEST_F(SkinSwitchTest, TheInventoryMovesIntoTheNewSkinsSlots)
{
    struct Case {
        const char* name;
        int newSlots;
        QStringList carried; // slot by slot; "" leaves the slot empty
        QStringList after;
    };
    const Case kCases[] = {
        {"eight slots for ten items: slots 9 and 10 are gone", 8, kTen, {"A", "B", "C", "D", "E", "F", "G", "H"}},
        {"no slots at all: the whole inventory is gone", 0, kTen, {}},
        {"items in slots 1 and 3 stay there, slot 2 stays empty", 12, {"Seil", "", "Stein"}, {"Seil", "", "Stein"}},
        {"an empty inventory stays empty", 12, {}, {}},
        {"more slot entries than twelve: twelve entries all the same", 14,
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "Seil", "Karte"},
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "Seil", "Karte"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        fresh.folder.write("skins/neu.fim", skinText(c.newSlots, "Neu"));
        fresh.start();
        for (int i = 0; i < c.carried.size(); ++i) {
            fresh.g().state.inv.set(i + 1, c.carried[i].isEmpty() ? QString() : c.carried[i] + ".jpg");
            paintInventorySlot(fresh.g(), i + 1);
        }

        switchSkin(fresh.g(), "neu");

        EXPECT_EQ(fresh.entries(), entriesOf(c.after));
        EXPECT_EQ(slotControls(fresh.g()), c.newSlots);
        for (int i = 1; i <= std::min(c.newSlots, 12); ++i) {
            SCOPED_TRACE(i);
            const QString name = i <= c.after.size() ? c.after[i - 1] : QString();
            EXPECT_EQ(fresh.slot(i).toolTip(), name);
            if (!name.isEmpty())
                EXPECT_STREQ(shownName(shownAs(fresh.slot(i), name)), shownName(Shown::Stretched));
            else
                EXPECT_TRUE(fresh.slot(i).drawing().isNull());
        }
        EXPECT_EQ(fresh.g().frmMain.caption(), "Neu");
        EXPECT_FALSE(fresh.folder.exists("data/INV.ini"));
        EXPECT_TRUE(fresh.platform().boxes().empty());
    }
}

// The tool tip is the entry without its last four characters, whatever they are.
TEST_F(SkinSwitchTest, ARestoredSlotsToolTipIsTheFileNameWithoutItsExtension)
{
    folder.writePicture("data/objekte/Öllampe.png", 16, 16, QColor(220, 0, 0));
    start();
    g().state.inv.set(1, "Öllampe.png");
    g().state.inv.set(2, "Seil.jpg");
    switchSkin(g(), "haupt");
    EXPECT_EQ(slot(1).toolTip(), "Öllampe");
    EXPECT_EQ(slot(2).toolTip(), "Seil");
    EXPECT_TRUE(near(slot(1).composedImage().pixel(30, 30), QColor(220, 0, 0)));
}

TEST_F(SkinSwitchTest, ThePlaceOnScreenIsBuiltAgainAndConfigIniStaysAsItWas)
{
    folder.write("skins/neu.fim", skinText(8, "Neu"));
    folder.write("data/skript.txt", "[04]\r\nOnload=cflg%9%+\r\nImage1=0;0;True;20;30;1;1;False;objekte\\Seil.jpg;True;0\r\n");
    start();
    loadBild(g(), "04");
    const int runs = g().state.cflag[9];
    const QByteArray config = folder.readBytes("config.ini");

    switchSkin(g(), "neu");

    EXPECT_EQ(g().state.cflag[9], runs + 1) << "Onload runs again";
    EXPECT_EQ(g().state.currentBild, "04");
    EXPECT_TRUE(g().frmMain.bild.picture().source.endsWith("04.jpg"));
    ASSERT_NE(g().frmMain.skinimage(1), nullptr) << "the place's object is built again";
    EXPECT_TRUE(g().frmMain.skinimage(1)->visible());
    EXPECT_EQ(g().state.currentSkin, "neu");
    EXPECT_EQ(folder.readBytes("config.ini"), config);
    EXPECT_EQ(readIni(g().path("\\config.ini"), "Skin", "Skin"), "haupt");
}

// A switch cut short leaves INV.ini behind; an item parked there that the player has given away since must
// not come back at the next switch, and the items the player has must all be there.
TEST_F(SkinSwitchTest, AStaleParkedFileNeverBringsBackAnItem)
{
    struct Case {
        const char* name;
        QString stale;
        QStringList carried;
    };
    const Case kCases[] = {
        {"an item given away since", "[IFLAG]\r\nInv1=Seil.jpg\r\nInv5=Karte.jpg\r\nAnzahl=3\r\n", {"Stein"}},
        {"nothing carried now", "[IFLAG]\r\nInv1=Seil.jpg\r\nInv2=Stein.jpg\r\n", {}},
        {"a broken file", "\xff\xfe[IFLAG\r\nInv1=Seil.jpg\r\n", {"A", "B"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        fresh.start();
        fresh.carry(c.carried);
        fresh.folder.writeBytes("data/INV.ini", c.stale.toLatin1());

        switchSkin(fresh.g(), "haupt");

        EXPECT_EQ(fresh.entries(), entriesOf(c.carried));
        EXPECT_FALSE(fresh.folder.exists("data/INV.ini"));
    }
}

TEST_F(SkinSwitchTest, TheSkinCommandSwitches)
{
    folder.write("skins/neu.fim", skinText(8, "Neu"));
    start();
    carry(kTen);
    runScript(g(), "skinneu", 0);
    EXPECT_EQ(g().state.currentSkin, "neu");
    EXPECT_EQ(g().frmMain.caption(), "Neu");
    EXPECT_EQ(entries(), entriesOf(kTen.mid(0, 8)));
}

TEST_F(SkinSwitchTest, AHeldItemStaysHeldInFrontOfTheNewSlots)
{
    folder.write("skins/neu.fim", skinText(8, "Neu"));
    start();
    carry({"Seil"});
    pickUpItem(g(), 1);
    runScript(g(), "skinneu", 0);
    Control& held = g().frmMain.Itempicture;
    EXPECT_TRUE(g().frmMain.Itembenutzung);
    EXPECT_TRUE(held.visible());
    EXPECT_EQ(g().frmMain.zOrder(nullptr).back(), &held);
}

// A skin without a file would tear the window down and build nothing; a broken one stops halfway. Either
// way no item is lost and no parked file is left to haunt the next switch.
TEST_F(SkinSwitchTest, ASwitchThatFailsLosesNoItem)
{
    folder.write("skins/kaputt.fim", skinText(4, "Kaputt").replace("PictureBox2=1;1;True;", "PictureBox2=9;1;True;"));
    start();
    carry({"Seil", "Stein", "Karte"});
    const int runs = g().state.cflag[9];

    // No file: refused before anything changes.
    EXPECT_THROW(switchSkin(g(), "fehlt"), RuntimeError);
    EXPECT_EQ(g().state.currentSkin, "haupt");
    EXPECT_EQ(g().frmMain.caption(), "Haupt");
    EXPECT_NE(g().frmMain.skinbutton(1), nullptr);
    EXPECT_NE(g().frmMain.skinlabel(1), nullptr);
    EXPECT_EQ(slotControls(g()), 12);
    EXPECT_EQ(shownAs(slot(3), "Karte"), Shown::Stretched);
    EXPECT_EQ(g().state.cflag[9], runs);

    // A broken entry: the build stops there.
    try {
        switchSkin(g(), "kaputt");
        ADD_FAILURE() << "the broken skin was built";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.message().contains("kaputt.fim")) << e.message().toStdString();
    }
    EXPECT_EQ(entries(), entriesOf({"Seil", "Stein", "Karte"}));
    EXPECT_FALSE(folder.exists("data/INV.ini"));

    changeInventory(g(), false, "Stein");
    switchSkin(g(), "haupt");
    EXPECT_EQ(entries(), entriesOf({"Seil", "Karte"}));
    EXPECT_EQ(shownAs(slot(2), "Karte"), Shown::Stretched);
}

// A "skin" in the start script comes before any place is on screen: nothing to build again, nothing to report.
TEST_F(SkinSwitchTest, ASwitchBeforeTheFirstPlaceLoadsNoPlace)
{
    folder.write("skins/neu.fim", skinText(8, "Neu"));
    g().state.currentSkin = "haupt";
    loadSkinFile(g(), "\\skins\\haupt.fim", 0, true, false);
    applyBildEntry(g(), "haupt");

    switchSkin(g(), "neu");
    EXPECT_EQ(g().frmMain.caption(), "Neu");
    EXPECT_EQ(g().state.currentBild, "");
    EXPECT_TRUE(platform().boxes().empty()) << platform().boxTexts().join(" | ").toStdString();
}

TEST_F(SkinSwitchTest, LoadingASaveFromAnotherSkinSwitchesToIt)
{
    folder.write("skins/neu.fim", skinText(8, "Neu"));
    start();
    carry({"Seil", "Stein"});
    g().state.bflag.set(3, true);
    g().state.currentSkin = "neu"; // as if the game had switched before saving
    saveGame(g(), 2);
    g().state.currentSkin = "haupt";

    // Play on under the start-up skin with a full bag.
    clearInventory(g());
    carry({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "Karte", "Schlüssel"});
    loadGame(g(), 2);

    EXPECT_EQ(g().state.currentSkin, "neu");
    EXPECT_EQ(g().frmMain.caption(), "Neu");
    EXPECT_EQ(slotControls(g()), 8);
    EXPECT_EQ(entries(), entriesOf({"Seil", "Stein"}));
    EXPECT_EQ(shownAs(slot(2), "Stein"), Shown::Stretched);
    EXPECT_EQ(slot(3).toolTip(), "");
    EXPECT_TRUE(g().state.bflag[3]);
    EXPECT_FALSE(folder.exists("data/INV.ini"));

    // And back: the save under the start-up skin brings its twelve slots back.
    g().state.currentSkin = "haupt";
    carry({"A", "B", "C", "D", "E", "F"});
    saveGame(g(), 3);
    g().state.currentSkin = "neu";
    loadGame(g(), 3);
    EXPECT_EQ(g().frmMain.caption(), "Haupt");
    EXPECT_EQ(slotControls(g()), 12);
    EXPECT_EQ(entries(), entriesOf({"Seil", "Stein", "A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(shownAs(slot(8), "F"), Shown::Stretched);
}

// Every item comes back, also those behind one whose picture is missing (stopping there would lose them from
// the bag); each missing picture shows as a tile with the item's name, and one message names every item with
// its file.
TEST_F(SkinSwitchTest, ItemsWithoutPictureAreRestoredAndReportedInOneMessage)
{
    folder.write("skins/neu.fim", skinText(8, "Neu"));
    start();
    const QStringList carried = {"Seil", "Geist", "Stein", "Spuk"};
    for (int i = 0; i < carried.size(); ++i)
        g().state.inv.set(i + 1, carried[i] + ".jpg");

    runScript(g(), "skinneu", 0);

    EXPECT_EQ(entries(), entriesOf(carried));
    EXPECT_EQ(shownAs(slot(1), "Seil"), Shown::Stretched);
    EXPECT_TRUE(showsNameTile(slot(2)));
    EXPECT_EQ(shownAs(slot(3), "Stein"), Shown::Stretched);
    EXPECT_TRUE(showsNameTile(slot(4)));
    EXPECT_EQ(slot(4).toolTip(), "Spuk");
    EXPECT_EQ(platform().boxTexts(),
              QStringList{"Die Bilder einiger Gegenstände fehlen:\n"
                          "„Geist“: die Datei \\data\\objekte\\Geist.jpg wurde nicht gefunden.\n"
                          "„Spuk“: die Datei \\data\\objekte\\Spuk.jpg wurde nicht gefunden.\n"
                          "Die Gegenstände sind trotzdem im Inventar."});
    EXPECT_FALSE(folder.exists("data/INV.ini"));
    EXPECT_EQ(g().frmMain.caption(), "Neu");
}

// Loading a save takes the same way: every saved item comes back, and the message names the saved items
// without picture only, not those carried before the load, which the load replaces.
TEST_F(SkinSwitchTest, LoadingASaveReportsTheSavedItemsWithoutPicture)
{
    folder.write("skins/neu.fim", skinText(8, "Neu"));
    folder.write("data/Spielstände/Save2.ini",
                 "[IFLAG]\r\nInv1=Geist.jpg\r\nInv2=Stein.jpg\r\n[Bild]\r\nAktuell=04\r\nSkin=neu\r\n");
    start();
    g().state.inv.set(1, "Spuk.jpg");

    loadGame(g(), 2);

    EXPECT_EQ(entries(), entriesOf({"Geist", "Stein"}));
    EXPECT_TRUE(showsNameTile(slot(1)));
    EXPECT_EQ(shownAs(slot(2), "Stein"), Shown::Stretched);
    EXPECT_EQ(g().state.currentBild, "04");
    EXPECT_EQ(platform().boxTexts(),
              QStringList{"Das Bild eines Gegenstands fehlt:\n"
                          "„Geist“: die Datei \\data\\objekte\\Geist.jpg wurde nicht gefunden.\n"
                          "Der Gegenstand ist trotzdem im Inventar."});
}

// The saved skin has gone from the game: the load stops with the message before it changes anything.
TEST_F(SkinSwitchTest, LoadingASaveWhoseSkinHasGoneKeepsTheGame)
{
    start();
    folder.write("data/Spielstände/Save1.ini", "[IFLAG]\r\nInv1=A.jpg\r\n[Bild]\r\nAktuell=04\r\nSkin=fort\r\n");
    carry({"Seil"});
    g().state.bflag.set(8, true);

    EXPECT_THROW(loadGame(g(), 1), RuntimeError);
    EXPECT_EQ(g().state.currentSkin, "haupt");
    EXPECT_EQ(g().state.currentBild, "01");
    EXPECT_EQ(entries(), entriesOf({"Seil"}));
    EXPECT_TRUE(g().state.bflag[8]);
    EXPECT_EQ(slotControls(g()), 12);
}

} // namespace
