// Using items: picking up by double click, the item's own script, useItem with its quote, flag and
// follow-up, and the remarks for a wrong use from quotes.ini.
#include "support/itemgame.h"

#include "app/events.h"
#include "editor/editorevents.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "scene/clicking.h"
#include "script/interpreter.h"
#include "script/status.h"

#include <QFile>
#include <optional>

using namespace itemgame;

namespace {

using ItemUseTest = ItemGame;

void writeQuote(GameFolder& folder, const QString& name, const std::optional<QString>& value)
{
    QString text = "[Sätze]\r\nLeer=Da ist nichts.\r\n";
    if (value)
        text += name + "=" + *value + "\r\n";
    folder.write("data/objekte/quotes.ini", text);
}

TEST_F(ItemUseTest, QuotesForARightAndAWrongUse)
{
    struct Case {
        const char* name;
        std::optional<QString> value; // nothing: the item has no entry
        QString used;                 // shown on use, for the text's own time
        QString wrong;                // shown on a wrong object
    };
    const QString fine = "Es Funktioniert!";
    const QString notFine = "Das wird nicht Funktionieren...";
    const Case kCases[] = {
        {"success and failure text", "Passt genau!|Das passt hier nicht.", "Passt genau!", "Das passt hier nicht."},
        {"no bar: all success text", "Plumps.", "Plumps.", notFine},
        {"starting with a bar", "|Zu kurz.", fine, "Zu kurz."},
        {"only the first two parts count", "Eins|Zwei|Drei", "Eins", "Zwei"},
        {"an empty value", "", fine, notFine},
        {"no entry", std::nullopt, fine, notFine},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        writeQuote(fresh.folder, "Seil", c.value);
        fresh.start();
        fresh.carry({"Seil"});

        sayQuote(fresh.g(), "Seil");
        EXPECT_EQ(fresh.status(), c.wrong);
        EXPECT_EQ(fresh.statusTime(), c.wrong == notFine ? 2000 : statusDisplayTime(c.wrong, 0));

        pickUpItem(fresh.g(), 1);
        useItem(fresh.g(), "Seil", 1, 5, false, "nix");
        EXPECT_EQ(fresh.status(), c.used);
        EXPECT_EQ(fresh.statusTime(), c.used == fine ? 2000 : statusDisplayTime(c.used, 0));
        EXPECT_TRUE(fresh.g().state.bflag[5]);
    }
}

TEST_F(ItemUseTest, AMissingQuotesFileGivesTheFallbackTexts)
{
    QFile::remove(folder.realPath("data/objekte/quotes.ini"));
    start();
    carry({"Seil"});
    sayQuote(g(), "Seil");
    EXPECT_EQ(status(), "Das wird nicht Funktionieren...");
    useItem(g(), "Seil", 1, 5, false, "nix");
    EXPECT_EQ(status(), "Es Funktioniert!");
}

TEST_F(ItemUseTest, DoubleClickPicksTheItemUpAsAPictureOfItsSlot)
{
    start();
    wireEvents(g(), &editorEvents());
    carry({"Stein", "Schlüssel"});
    removeInventorySlot(g(), 1); // Schlüssel now shown at its own size in slot 1
    carry({"Seil"});

    ASSERT_TRUE(platform().doubleClick(slot(2)));
    Control& held = g().frmMain.Itempicture;
    EXPECT_TRUE(g().frmMain.Itembenutzung);
    EXPECT_TRUE(held.visible());
    EXPECT_EQ(held.tag(), "2");
    EXPECT_EQ(held.width(), slot(2).width());
    EXPECT_EQ(held.height(), slot(2).height());
    EXPECT_TRUE(near(held.composedImage().pixel(3, 3), itemColour("Seil")));
    // It passes over the slots, not under them.
    const std::vector<Control*> order = g().frmMain.zOrder(nullptr);
    EXPECT_EQ(order.back(), &held);

    // Another pick-up replaces the hold, with what that slot shows: its item at its own size.
    ASSERT_TRUE(platform().doubleClick(slot(1)));
    EXPECT_EQ(held.tag(), "1");
    const QImage shown = held.composedImage();
    EXPECT_TRUE(near(shown.pixel(3, 3), itemColour("Schlüssel")));
    EXPECT_TRUE(near(shown.pixel(26, 26), kSlotBack));
    EXPECT_TRUE(platform().boxes().empty());
}

TEST_F(ItemUseTest, DoubleClickOnAnEmptySlotSaysTheLeerText)
{
    struct Case {
        const char* name;
        QString quotes;
        QString shown;
    };
    const Case kCases[] = {
        {"the Leer text", "[Sätze]\r\nLeer=Da ist nichts.\r\n", "Da ist nichts."},
        {"an empty Leer value: an empty line", "[Sätze]\r\nLeer=\r\n", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        fresh.folder.write("data/objekte/quotes.ini", c.quotes);
        fresh.start();
        showStatus(fresh.g(), "vorher", 5);
        pickUpItem(fresh.g(), 3);
        EXPECT_EQ(fresh.status(), c.shown);
        EXPECT_FALSE(fresh.g().frmMain.Itembenutzung);
        EXPECT_FALSE(fresh.g().frmMain.Itempicture.visible());
    }
}

TEST_F(ItemUseTest, AnItemWithAScriptRunsItAndIsNotPickedUp)
{
    start();
    carry({"Karte"});
    pickUpItem(g(), 1);
    EXPECT_TRUE(g().state.bflag[42]);
    EXPECT_FALSE(g().frmMain.Itembenutzung);
    EXPECT_FALSE(g().frmMain.Itempicture.visible());
}

TEST_F(ItemUseTest, UsingTheHeldItem)
{
    struct Case {
        const char* name;
        QString usedName;
        int16_t slot;
        int16_t flag;
        bool useUp;
        QString script;
        QStringList after;  // the inventory afterwards
        bool stillHeld;
        bool flagSet;
        bool followUpRan;   // the follow-up sets bflag(77)
    };
    const QStringList four = {"A", "Seil", "C", "D"};
    const Case kCases[] = {
        {"another item is held: nothing", "Stein", 2, 5, true, "bflg%77%True", four, true, false, false},
        {"kept after use, no longer held", "Seil", 2, 5, false, "bflg%77%True", four, false, true, true},
        {"used up: the items behind move down", "Seil", 2, 5, true, "nix", {"A", "C", "D"}, false, true, false},
        {"a flag outside 1 to 1000 sets nothing", "Seil", 2, 2000, true, "nix", {"A", "C", "D"}, false, false, false},
        {"no held slot (0): nothing", "Seil", 0, 5, true, "bflg%77%True", four, true, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        writeQuote(fresh.folder, "Seil", "Das hält!|Nein.");
        fresh.start();
        fresh.carry(four);
        pickUpItem(fresh.g(), 2);

        useItem(fresh.g(), c.usedName, c.slot, c.flag, c.useUp, c.script);
        QStringList expected;
        for (const QString& name : c.after)
            expected << name + ".jpg";
        while (expected.size() < 12)
            expected << QString();
        EXPECT_EQ(fresh.entries(), expected);
        EXPECT_EQ(fresh.g().frmMain.Itembenutzung, c.stillHeld);
        EXPECT_EQ(fresh.g().frmMain.Itempicture.visible(), c.stillHeld);
        EXPECT_EQ(fresh.g().state.bflag[c.flag], c.flagSet);
        EXPECT_EQ(fresh.g().state.bflag[77], c.followUpRan);
        // The quote is the used item's, also after it is gone from its slot.
        EXPECT_EQ(fresh.status(), c.stillHeld ? QString() : QString("Das hält!"));
    }
}

// A hold whose slot was emptied meanwhile has no name: nothing is quoted, nothing is used.
TEST_F(ItemUseTest, AHoldOnAnEmptiedSlotDoesNoHarm)
{
    start();
    carry({"Seil"});
    pickUpItem(g(), 1);
    clearInventory(g());

    sayQuote(g(), "");
    EXPECT_EQ(status(), "");
    useItem(g(), "", 1, 5, true, "bflg%77%True");
    EXPECT_FALSE(g().state.bflag[5]);
    EXPECT_FALSE(g().state.bflag[77]);
    EXPECT_TRUE(platform().boxes().empty());
}

TEST_F(ItemUseTest, DroppingLetsGoOfTheItemAndKeepsItInItsSlot)
{
    start();
    carry({"Seil"});
    pickUpItem(g(), 1);
    dropHeldItem(g());
    EXPECT_FALSE(g().frmMain.Itembenutzung);
    EXPECT_FALSE(g().frmMain.Itempicture.visible());
    EXPECT_EQ(g().state.inv[1], "Seil.jpg");
}

// Clicking an object with the key held (slot 1; the rope lies in slot 2): the place's "Itemsuche" decides,
// one "item" command per object, and only the last command of a sequence remarks on a wrong use.
TEST_F(ItemUseTest, ClickingAnObjectWithAHeldItem)
{
    struct Case {
        const char* name;
        QString itemsuche; // empty: the place has none
        int clicked;
        QString shown;
        bool used;         // the key was used: bflag(40) set
        bool stillHeld;
        QStringList after; // the inventory afterwards
        QString place;
    };
    const QString uses = "Mult2;item3%Schlüssel%40%True%lade04;item4%Seil%41%False%nix";
    const QString keyRemark = "Der Schlüssel passt hier nicht.";
    const QStringList both = {"Schlüssel.jpg", "Seil.jpg"};
    const Case kCases[] = {
        // The slot the hold names now holds the rope, so the last command remarks on the rope.
        {"sequence: the key's object uses it up, runs the follow-up, then the rope's remark", uses, 3, "Zu kurz.", true,
         false, {"Seil.jpg"}, "04"},
        {"sequence: the rope's object with the key held: nothing, no remark", uses, 4, "", false, true, both, "01"},
        {"sequence: another object: the remark, from the last command only", uses, 5, keyRemark, false, true, both,
         "01"},
        {"single command: its object uses the key and keeps it", "item3%Schlüssel%40%False%nix", 3, "Passt!", true,
         false, both, "01"},
        {"single command: any other object says the remark", "item3%Schlüssel%40%False%nix", 7, keyRemark, false,
         true, both, "01"},
        {"no Itemsuche: the remark, and the object's Aktion does not run", "", 5, keyRemark, false, true, both, "01"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        QString script = "[01]\r\nAktion3=bflg%77%True\r\nAktion5=bflg%77%True\r\n";
        if (!c.itemsuche.isEmpty())
            script += "Itemsuche=" + c.itemsuche + "\r\n";
        fresh.folder.write("data/skript.txt", script + "[04]\r\nOnload=cflg%9%+\r\n");
        fresh.folder.write("data/objekte/quotes.ini",
                           "[Sätze]\r\nSchlüssel=Passt!|Der Schlüssel passt hier nicht.\r\nSeil=Hält.|Zu kurz.\r\n");
        fresh.start();
        fresh.carry({"Schlüssel", "Seil"});
        pickUpItem(fresh.g(), 1);

        imageMouseDown(fresh.g(), c.clicked, MouseButton::Left);

        EXPECT_EQ(fresh.status(), c.shown);
        EXPECT_EQ(fresh.g().frmMain.Itembenutzung, c.stillHeld);
        EXPECT_EQ(fresh.g().frmMain.Itempicture.visible(), c.stillHeld);
        QStringList expected = c.after;
        while (expected.size() < 12)
            expected << QString();
        EXPECT_EQ(fresh.entries(), expected);
        EXPECT_EQ(fresh.g().state.bflag[40], c.used);
        EXPECT_FALSE(fresh.g().state.bflag[41]);
        EXPECT_FALSE(fresh.g().state.bflag[77]) << "no Aktion runs while an item is held";
        EXPECT_EQ(fresh.g().state.currentBild, c.place);
        EXPECT_TRUE(fresh.platform().boxes().empty()) << fresh.platform().boxTexts().join(" | ").toStdString();
    }
}

// The hold names a slot; once that slot is empty (developer reset, a script, a loaded save) the next click
// with it only lets go, whether or not the place has an "Itemsuche".
TEST_F(ItemUseTest, AClickWithAHoldOnAnEmptiedSlotLetsGoQuietly)
{
    for (const QString& itemsuche : {QString("item5%Seil%40%True%mesgBenutzt"), QString()}) {
        SCOPED_TRACE(itemsuche.toStdString());
        ItemWorld fresh;
        fresh.folder.write("data/skript.txt", "[01]\r\nAktion5=bflg%78%True\r\n" +
                                                  (itemsuche.isEmpty() ? QString() : "Itemsuche=" + itemsuche + "\r\n"));
        fresh.start();
        fresh.carry({"Seil"});
        pickUpItem(fresh.g(), 1);
        runScript(fresh.g(), "inv-Seil", 0);

        imageMouseDown(fresh.g(), 5, MouseButton::Left);
        EXPECT_FALSE(fresh.g().frmMain.Itembenutzung);
        EXPECT_FALSE(fresh.g().frmMain.Itempicture.visible());
        EXPECT_EQ(fresh.status(), "");
        EXPECT_FALSE(fresh.g().state.bflag[40]);
        EXPECT_FALSE(fresh.g().state.bflag[78]);
        EXPECT_TRUE(fresh.platform().boxes().empty());

        // The next click is an ordinary one again.
        imageMouseDown(fresh.g(), 5, MouseButton::Left);
        EXPECT_TRUE(fresh.g().state.bflag[78]);
    }
}

// Without a held item (an Aktion script, heldSlot 0) an "item" command names no slot and does nothing.
TEST_F(ItemUseTest, AnItemCommandWithoutAHeldItemDoesNothing)
{
    folder.write("data/skript.txt", "[01]\r\nAktion5=item5%Seil%40%True%mesgBenutzt\r\n");
    start();
    carry({"Seil"});
    imageMouseDown(g(), 5, MouseButton::Left);
    EXPECT_EQ(entries().first(), "Seil.jpg");
    EXPECT_FALSE(g().state.bflag[40]);
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(platform().boxes().empty());
}

} // namespace
