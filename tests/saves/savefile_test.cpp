// Save slots: the slot file's sections, keys and bytes, the overwrite question, saves that cannot be
// written, quitting after a save, and loading every kind of state back.
#include "support/itemgame.h"

#include "data/conversions.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/textfile.h"
#include "items/itemuse.h"
#include "saves/savefile.h"
#include "script/interpreter.h"
#include "script/status.h"
#include "support/file_size_limit.h"

#include <functional>

using namespace itemgame;

namespace {

using SaveFileTest = ItemGame;

// The literals in this source are Unicode text, while a slot file is normally Windows-1252, so
// expected bytes have to be encoded before they are compared with the raw file.
QByteArray cp1252(const QString& text) { return encodeWindows1252(text); }

// Gives every flag, counter and inventory slot a value that differs from its empty state, so a key
// that saving forgets or loading leaves alone shows up. The place, the skin, the hint count and
// quitAfterSave are untouched; callers set those themselves.
void setEveryFlag(GameState& s)
{
    for (int i = 1; i <= 1000; ++i) {
        s.bflag.set(i, true);
        s.aflag.set(i, true);
        // Odd counters become negative and even ones large: 7 gives -7, 999 gives -999 and 1000
        // gives 30000. All results stay inside the 16-bit range, so the cast loses nothing.
        s.cflag.set(i, int16_t(i % 2 ? -i : i * 30));
    }
    // The uflag indexes run from 800 to 900, unlike the other arrays, which start at 1.
    for (int i = 800; i <= 900; ++i)
        s.uflag.set(i, true);
    // One name per slot, read with i - 1 because slots count from 1. The last one has an umlaut,
    // so the encoding of item names is exercised as well.
    const char* items[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "Seil", "Schlüssel"};
    for (int i = 1; i <= 12; ++i)
        s.inv.set(i, QString::fromUtf8(items[i - 1]) + ".jpg");
}

// The slot file as one profile write per key, in the order saving writes them, would leave it.
QByteArray profileWrites(const QString& file, const GameState& s)
{
    // Takes the index range from the array itself, so the same code serves bflag and aflag (from
    // 1) and uflag (from 800). A False flag gets no key, and a section without a True flag does
    // not appear at all.
    const auto flags = [&](const QString& section, const auto& array) {
        for (int i = array.first; i <= array.last; ++i) {
            if (array[i])
                writeIni(file, section, QString::number(i), QStringLiteral("1"));
        }
    };
    // The order of these calls fixes the order of the sections in the file: BFLAG, AFLAG, IFLAG,
    // UFLAG, CFLAG, Bild. The result is compared byte for byte, so moving a block breaks the
    // comparison even when the keys stay the same.
    flags("BFLAG", s.bflag);
    flags("AFLAG", s.aflag);
    for (int i = 1; i <= 12; ++i) {
        // Empty slots are skipped but the numbers are not closed up: with just slot 3 filled, the
        // section holds Inv3 and no Inv1 or Inv2.
        if (!s.inv[i].isEmpty())
            writeIni(file, "IFLAG", "Inv" + QString::number(i), s.inv[i]);
    }
    flags("UFLAG", s.uflag);
    for (int i = 1; i <= 1000; ++i) {
        // A counter at 0 is left out, which loses nothing because a missing counter loads as 0.
        if (s.cflag[i] != 0)
            writeIni(file, "CFLAG", QString::number(i), QString::number(s.cflag[i]));
    }
    // Both Bild keys are written without a condition, so an empty skin still leaves its key. This
    // also means the file exists by the time it is read back below, even for a fresh state. The
    // hint count has no write here, so a state compared with this result must have hintsShown at
    // 0.
    writeIni(file, "Bild", "Aktuell", s.currentBild);
    writeIni(file, "Bild", "Skin", s.currentSkin);
    return *readFileBytes(resolveGamePath(file));
}

// Pins the literal bytes of a small save: keys in ascending order, CRLF line ends, and no AFLAG or
// UFLAG section, since none of those flags is set.
TEST_F(SaveFileTest, TheExampleGameSavesExactlyTheseKeys)
{
    start();
    g().state.cflag.set(9, 0); // the count of Onload runs is not part of the example
    g().state.bflag.set(5, true);
    g().state.bflag.set(700, true);
    g().state.cflag.set(3, -2);
    carry({"Schlüssel", "Stein"});
    g().state.currentBild = "04";
    // The slot chooser is opened by hand so that the check below can see a successful save close
    // it.
    g().frmMain.Picture2.setVisible(true);

    saveGame(g(), 1);

    EXPECT_EQ(folder.readBytes("data/Spielstände/Save1.ini"),
              cp1252("[BFLAG]\r\n5=1\r\n700=1\r\n[IFLAG]\r\nInv1=Schlüssel.jpg\r\nInv2=Stein.jpg\r\n"
                     "[CFLAG]\r\n3=-2\r\n[Bild]\r\nAktuell=04\r\nSkin=haupt\r\n"));
    EXPECT_FALSE(g().frmMain.Picture2.visible());
    EXPECT_EQ(status(), "Gespeichert");
    EXPECT_EQ(statusTime(), 2000);
    // Slot 1 did not exist before, so there was nothing to ask about.
    EXPECT_TRUE(platform().boxes().empty());
}

// Compares two independent ways to the same bytes: saveFileBytes, which builds the whole file at
// once, and profileWrites, which goes key by key. A change to the format has to be made in both.
TEST_F(SaveFileTest, TheSlotFileIsWhatOneProfileWritePerKeyGives)
{
    struct Case {
        const char* name;
        std::function<void(GameState&)> set;
    };
    const Case kCases[] = {
        {"a fresh game: only Bild", [](GameState&) {}},
        {"every flag, counter and slot", setEveryFlag},
        {"the range ends and odd texts",
         [](GameState& s) {
             // The first and last valid indexes catch a loop that stops one short, and the two
             // counters hold the ends of the 16-bit range.
             s.bflag.set(1000, true);
             s.aflag.set(1, true);
             s.uflag.set(900, true);
             s.cflag.set(1000, -32768);
             s.cflag.set(1, 32767);
             // The euro sign exists in Windows-1252 but not in Latin-1, so encoding with the wrong
             // one of the two would show here. Slot 3 is filled behind two empty slots.
             s.inv.set(3, "Öl €.jpg");
             s.currentBild = "Höhle 2";
             s.currentSkin = "";
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // profileWrites adds to whatever Save1.ini already holds, so each case needs its own
        // folder; keys of an earlier case would otherwise remain. The placeholder file makes sure
        // that the data folder exists.
        GameFolder fresh;
        fresh.write("data/keep.txt", "");
        GameState state;
        state.currentBild = "01";
        state.currentSkin = "haupt";
        // Runs after the defaults for place and skin, so a case can replace them, as the last one
        // does with an empty skin.
        c.set(state);
        EXPECT_EQ(saveFileBytes(state), profileWrites(fresh.path() + "\\data\\Save1.ini", state));
    }
}

TEST_F(SaveFileTest, OverwritingAsksAndOnlyYesReplacesTheOldSlot)
{
    start();
    g().state.bflag.set(9, true);
    // Five items put Inv5 into the old slot. They are cleared before the second save, so a
    // leftover Inv5 would reveal that the new state was merged into the old file.
    carry({"A", "B", "C", "D", "E"});
    saveGame(g(), 3);
    const QByteArray old = folder.readBytes("data/Spielstände/Save3.ini");
    clearInventory(g());
    g().state.bflag.set(9, false);
    g().state.aflag.set(2, true);

    g().frmMain.Picture2.setVisible(true);
    // The first save left its success message in the status line. Blanking it lets the check after
    // the No answer prove that the refused save reported nothing.
    showStatus(g(), "", 1);
    // The question is asked inside saveGame, so the answer has to be queued before the call.
    platform().answerNext(MsgResult::No);
    saveGame(g(), 3);
    // A count of one also shows that the first save, into an empty slot, asked nothing. It is an
    // ASSERT because the next line indexes the first box.
    ASSERT_EQ(platform().boxes().size(), 1u);
    const auto& box = platform().boxes()[0];
    EXPECT_EQ(box.text, "Möchtest du diesen Spielstand wirklich überschreiben?");
    EXPECT_EQ(box.title, "Überschreiben");
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(folder.readBytes("data/Spielstände/Save3.ini"), old);
    EXPECT_TRUE(g().frmMain.Picture2.visible());
    EXPECT_EQ(status(), "");

    platform().answerNext(MsgResult::Yes);
    saveGame(g(), 3);
    // After Yes the file equals a complete new save of the current state. The two reads below name
    // the keys that must be gone: the flag switched off and the fifth item.
    EXPECT_EQ(folder.readBytes("data/Spielstände/Save3.ini"), saveFileBytes(g().state));
    EXPECT_EQ(readIni(saveSlotPath(g(), 3), "BFLAG", "9"), "");
    EXPECT_EQ(readIni(saveSlotPath(g(), 3), "IFLAG", "Inv5"), "");
    EXPECT_FALSE(g().frmMain.Picture2.visible());
}

// A save that cannot be written is never reported as done: the player sees why, the chooser stays open, an
// old slot stays byte for byte, and a quit waiting for the save does not end the game.
TEST_F(SaveFileTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldSlot)
{
    // before prepares the folder once the game has started, and save does the saving itself, so
    // that a case can wrap a condition around just that call.
    struct Case {
        const char* name;
        std::function<void(ItemWorld&)> before;
        std::function<void(ItemWorld&)> save;
        bool written;
        const char* reason; // part of the message when not written
    };
    const Case kCases[] = {
        {"a missing Spielstände folder is created", [](ItemWorld&) {},
         [](ItemWorld& t) { saveGame(t.g(), 2); }, true, ""},
        {"Spielstände is a file", [](ItemWorld& t) { t.folder.write("data/Spielstände", "kein Ordner"); },
         [](ItemWorld& t) { saveGame(t.g(), 2); }, false, "\\data\\Spielstände\\"},
        {"the disk fills up while the new slot is written",
         [](ItemWorld& t) {
             // With an old slot in place the save first asks whether to overwrite it, so a Yes is
             // queued; without it the save would not get as far as writing.
             t.folder.write("data/Spielstände/Save2.ini", "[Bild]\r\nAktuell=01\r\nSkin=haupt\r\n");
             t.platform().answerNext(MsgResult::Yes);
         },
         [](ItemWorld& t) {
             // The limit lasts until the end of this lambda and so covers the save alone. With
             // every flag set, the BFLAG section by itself takes more than 5000 bytes, so the
             // write stops partway.
             FileSizeLimit full(200);
             saveGame(t.g(), 2);
         },
         false, "Save2.ini"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        fresh.start();
        setEveryFlag(fresh.g().state);
        // Turns the outcome into something the test can catch: a finished save throws EndProgram,
        // while a failed one must return normally.
        fresh.g().state.quitAfterSave = true;
        c.before(fresh);
        // Taken after before has run, so it holds the old slot where the case made one. It stays
        // empty otherwise, and the checks below use that to tell the two situations apart.
        const QByteArray old = fresh.folder.exists("data/Spielstände/Save2.ini")
                                   ? fresh.folder.readBytes("data/Spielstände/Save2.ini")
                                   : QByteArray();
        fresh.g().frmMain.Picture2.setVisible(true);

        if (c.written) {
            // The exception comes after the work is done: the file is complete and the status line
            // already set when it is caught.
            EXPECT_THROW(c.save(fresh), EndProgram);
            EXPECT_EQ(fresh.folder.readBytes("data/Spielstände/Save2.ini"), saveFileBytes(fresh.g().state));
            EXPECT_EQ(fresh.status(), "Gespeichert");
            continue;
        }
        EXPECT_NO_THROW(c.save(fresh));
        ASSERT_FALSE(fresh.platform().boxes().empty());
        // The last box is the error. In the full-disk case the overwrite question stands before it
        // in the list.
        const auto& box = fresh.platform().boxes().back();
        EXPECT_TRUE(box.text.startsWith("Der Spielstand konnte nicht gespeichert werden: ")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.reason)) << box.text.toStdString();
        EXPECT_EQ(box.icon, MsgIcon::Error);
        EXPECT_NE(fresh.status(), "Gespeichert");
        EXPECT_TRUE(fresh.g().frmMain.Picture2.visible());
        if (!old.isEmpty()) {
            EXPECT_EQ(fresh.folder.readBytes("data/Spielstände/Save2.ini"), old);
        }
        // Hidden files are listed too, so a temporary file with a leading dot would count. One
        // file is expected where an old slot existed and none otherwise, including where
        // Spielstände is itself a file and has no entries.
        EXPECT_EQ(QDir(fresh.folder.realPath("data/Spielstände")).entryList(QDir::Files | QDir::Hidden).size(),
                  old.isEmpty() ? 0 : 1)
            << "nothing half-written is left beside the slot";
    }
}

TEST_F(SaveFileTest, ARoundTripBringsBackEveryKindOfState)
{
    // A second skin with its own caption makes it visible that loading rebuilt the window and did
    // not merely copy the skin's name into the state.
    folder.write("skins/zweit.fim", skinText(12, "Zweit"));
    start();
    GameState& s = g().state;
    s.bflag.set(1, true);
    s.bflag.set(1000, true);
    s.aflag.set(3, true);
    s.uflag.set(800, true);
    s.uflag.set(900, true);
    s.cflag.set(1, 32767);
    s.cflag.set(1000, -32768);
    s.cflag.set(500, 7);
    carry({"Schlüssel", "Seil", "Stein"});
    // Dropping the first of three items moves the others up, so Seil is now in slot 1 and Stein in
    // slot 2. Karte then goes to slot 5 and leaves 3 and 4 empty.
    removeInventorySlot(g(), 1); // items shown at their own size before saving
    s.inv.set(5, "Karte.jpg");    // and one behind a gap, as after a skin switch
    s.currentBild = "04";
    s.currentSkin = "zweit";
    saveGame(g(), 4);
    // This has to be a copy. s is a reference to the live state, which is changed and then loaded
    // over below.
    const GameState saved = s;

    // Play on: everything changes, then an item is held.
    s.bflag.clear();
    s.aflag.clear();
    s.uflag.clear();
    s.cflag.clear();
    // These two have no key in the slot, so loading must reset them and not just set what the file
    // names. The seven items carried next do the same for slots 3, 4, 6 and 7.
    s.bflag.set(2, true);
    s.cflag.set(2, 99);
    clearInventory(g());
    carry({"A", "B", "C", "D", "E", "F", "G"});
    s.currentSkin = "haupt";
    s.currentBild = "01";
    pickUpItem(g(), 2);
    g().frmMain.Picture2.setVisible(true);

    loadGame(g(), 4);

    for (int i = 1; i <= 1000; ++i) {
        ASSERT_EQ(s.bflag[i], saved.bflag[i]) << "bflag " << i;
        ASSERT_EQ(s.aflag[i], saved.aflag[i]) << "aflag " << i;
        // The loaded place's Onload counts its own run in cflag(9).
        ASSERT_EQ(s.cflag[i], saved.cflag[i] + (i == 9 ? 1 : 0)) << "cflag " << i;
    }
    for (int i = 800; i <= 900; ++i)
        ASSERT_EQ(s.uflag[i], saved.uflag[i]) << "uflag " << i;
    // The gap survives: Karte returns to slot 5 and does not move up to slot 3.
    EXPECT_EQ(entries(), QStringList({"Seil.jpg", "Stein.jpg", "", "", "Karte.jpg", "", "", "", "", "", "", ""}));
    EXPECT_EQ(slot(1).toolTip(), "Seil");
    EXPECT_EQ(shownAs(slot(1), "Seil"), Shown::Stretched);
    EXPECT_EQ(shownAs(slot(5), "Karte"), Shown::Stretched);
    EXPECT_EQ(slot(3).toolTip(), "");
    // Slot 3 showed item C just before the load, so its old picture has to be removed as well as
    // its name.
    EXPECT_EQ(shownAs(slot(3), "C"), Shown::Nothing);
    EXPECT_EQ(s.currentSkin, "zweit");
    EXPECT_EQ(g().frmMain.caption(), "Zweit");
    EXPECT_EQ(s.currentBild, "04");
    EXPECT_TRUE(g().frmMain.bild.picture().source.endsWith("04.jpg"));
    EXPECT_FALSE(g().frmMain.Picture2.visible());
    EXPECT_EQ(status(), "Spielstand Nummer 4 wurde geladen...");
    EXPECT_EQ(statusTime(), 3000);
    // Holding an item is not part of a slot file and outlasts the load. The tag still says slot 2,
    // which now contains Stein.
    EXPECT_TRUE(g().frmMain.Itembenutzung);
    EXPECT_EQ(g().frmMain.Itempicture.tag(), "2");
    EXPECT_EQ(folder.readBytes("data/Spielstände/Save4.ini"), saveFileBytes(saved)) << "loading changes no file";
}

// Loading rebuilds the skin, and the new slots are made after the held picture: the picture of an item held
// through a load must still pass over them, as it did before, and not vanish beneath the inventory.
TEST_F(SaveFileTest, AnItemHeldThroughALoadStaysInFrontOfTheNewSlots)
{
    folder.write("skins/zweit.fim", skinText(12, "Zweit"));
    start();
    carry({"Seil"});
    // Changes the name in the state without rebuilding the window, just so the slot records the
    // other skin. It is set back before the item is picked up, which leaves the rebuild to
    // loadGame.
    g().state.currentSkin = "zweit";
    saveGame(g(), 2);
    g().state.currentSkin = "haupt";
    pickUpItem(g(), 1);

    loadGame(g(), 2);

    ASSERT_EQ(g().frmMain.caption(), "Zweit") << "the skin was rebuilt";
    Control& held = g().frmMain.Itempicture;
    EXPECT_TRUE(g().frmMain.Itembenutzung);
    EXPECT_TRUE(held.visible());
    // The list runs from back to front, so its last entry is the control drawn above the others.
    const std::vector<Control*> order = g().frmMain.zOrder(nullptr);
    EXPECT_EQ(order.back(), &held) << "in front: " << order.back()->name().toStdString();
}

TEST_F(SaveFileTest, LoadingAHandMadeSlotFile)
{
    // file is the raw text of slot 6, and check looks at the world after that slot was loaded over
    // a fully set state.
    struct Case {
        const char* name;
        QString file;
        std::function<void(ItemWorld&)> check;
    };
    const Case kCases[] = {
        {"only Inv1 empties slots 2 to 12", "[IFLAG]\r\nInv1=Seil.jpg\r\n[Bild]\r\nAktuell=01\r\nSkin=haupt\r\n",
         [](ItemWorld& t) {
             EXPECT_EQ(t.entries(), QStringList({"Seil.jpg", "", "", "", "", "", "", "", "", "", "", ""}));
             EXPECT_EQ(t.slot(2).toolTip(), "");
             EXPECT_TRUE(t.slot(2).drawing().isNull());
         }},
        {"missing flags are False and missing counters 0", "[Bild]\r\nAktuell=01\r\nSkin=haupt\r\n",
         [](ItemWorld& t) {
             EXPECT_FALSE(t.g().state.bflag[10]);
             EXPECT_FALSE(t.g().state.aflag[10]);
             EXPECT_FALSE(t.g().state.uflag[810]);
             EXPECT_EQ(t.g().state.cflag[10], 0);
         }},
        {"any value makes a flag True, an empty one False",
         "[BFLAG]\r\n4=ja\r\n5=\r\n[UFLAG]\r\n850=0\r\n[Bild]\r\nAktuell=01\r\nSkin=haupt\r\n",
         [](ItemWorld& t) {
             // What counts is whether any text follows the equals sign, not what it says, so 850=0
             // is True and 5= is False.
             EXPECT_TRUE(t.g().state.bflag[4]);
             EXPECT_FALSE(t.g().state.bflag[5]);
             EXPECT_TRUE(t.g().state.uflag[850]);
         }},
        {"counters: whole numbers, the 16-bit ends, no number is 0",
         "[cflag]\r\n1=-3\r\n2=99999\r\n3=-99999\r\n4=abc\r\n5=" + numberToText(2.5) + // in the system's notation
             "\r\n[Bild]\r\nAktuell=01\r\nSkin=haupt\r\n",
         [](ItemWorld& t) {
             EXPECT_EQ(t.g().state.cflag[1], -3);
             // Numbers beyond 16 bits stop at the nearest end and do not wrap round: 99999 becomes
             // 32767 and -99999 becomes -32768. Text that is no number gives 0 without a message.
             EXPECT_EQ(t.g().state.cflag[2], 32767);
             EXPECT_EQ(t.g().state.cflag[3], -32768);
             EXPECT_EQ(t.g().state.cflag[4], 0);
             EXPECT_EQ(t.g().state.cflag[5], 2);
             EXPECT_TRUE(t.platform().boxes().empty());
         }},
        {"values as a profile read gives them: blanks, quotes, names in any case",
         "[iflag]\r\nINV1 = \"Seil.jpg\" \r\n[Bild]\r\naktuell= '04'\r\nSKIN=haupt\r\n",
         [](ItemWorld& t) {
             EXPECT_EQ(t.g().state.inv[1], "Seil.jpg");
             EXPECT_EQ(t.g().state.currentBild, "04");
         }},
        {"a section or key written twice: the first one counts",
         "[BFLAG]\r\n4=1\r\n4=\r\n[CFLAG]\r\n2=7\r\n[BFLAG]\r\n5=1\r\n[CFLAG]\r\n3=8\r\n"
         "[Bild]\r\nAktuell=01\r\nSkin=haupt\r\n",
         [](ItemWorld& t) {
             // The second 4= would clear the flag if later keys won. Flag 5 and counter 3 stand in
             // repeated sections, which are not read at all, so they stay False and 0.
             EXPECT_TRUE(t.g().state.bflag[4]);
             EXPECT_FALSE(t.g().state.bflag[5]);
             EXPECT_EQ(t.g().state.cflag[2], 7);
             EXPECT_EQ(t.g().state.cflag[3], 0);
         }},
        {"an item name longer than a profile read gives is cut to 254 characters",
         "[IFLAG]\r\nInv1=" + QString(300, u'x') + "\r\n[Bild]\r\nAktuell=01\r\nSkin=haupt\r\n",
         [](ItemWorld& t) { EXPECT_EQ(t.g().state.inv[1], QString(254, u'x')); }},
        {"no Skin keeps the skin in use", "[Bild]\r\nAktuell=04\r\n",
         [](ItemWorld& t) {
             EXPECT_EQ(t.g().state.currentSkin, "haupt");
             EXPECT_EQ(t.g().state.currentBild, "04");
             EXPECT_TRUE(t.platform().boxes().empty());
         }},
        {"no Aktuell keeps the place on screen", "[Bild]\r\nSkin=haupt\r\n",
         [](ItemWorld& t) {
             EXPECT_EQ(t.g().state.currentBild, "01");
             EXPECT_TRUE(t.g().frmMain.bild.picture().source.endsWith("01.jpg"));
             EXPECT_TRUE(t.platform().boxes().empty());
         }},
        {"a place whose picture has gone: its id all the same", "[Bild]\r\nAktuell=09\r\nSkin=haupt\r\n",
         [](ItemWorld& t) {
             // The state takes the id from the file even though no picture can be shown for it,
             // and the window keeps the picture of place 01.
             EXPECT_EQ(t.g().state.currentBild, "09");
             EXPECT_TRUE(t.g().frmMain.bild.picture().source.endsWith("01.jpg"));
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ItemWorld fresh;
        fresh.folder.write("data/Spielstände/Save6.ini", c.file);
        fresh.start();
        // Starting from a full state makes every missing key matter: a load that skipped absent
        // keys would leave the old value standing.
        setEveryFlag(fresh.g().state);
        loadGame(fresh.g(), 6);
        c.check(fresh);
        EXPECT_EQ(fresh.status(), "Spielstand Nummer 6 wurde geladen...");
    }
}

TEST_F(SaveFileTest, ASlotFileThatHasGoneChangesNothing)
{
    start();
    setEveryFlag(g().state);
    // The saved form serves as a fingerprint of the state, so one comparison covers flags,
    // counters, items, place and skin.
    const QByteArray before = saveFileBytes(g().state);
    g().frmMain.Picture2.setVisible(true);

    loadGame(g(), 7);
    EXPECT_EQ(saveFileBytes(g().state), before);
    ASSERT_EQ(platform().boxes().size(), 1u);
    EXPECT_EQ(platform().boxes()[0].text, "Der Spielstand Nummer 7 ist nicht mehr vorhanden.");
    EXPECT_TRUE(g().frmMain.Picture2.visible());
}

// A slot holds every value exactly: in UTF-8 where Windows-1252 lacks a character, in quotes where reading
// would drop the value's own quotes or blanks, and as plain Windows-1252 text everywhere else.
TEST_F(SaveFileTest, EveryValueComesBackExactly)
{
    struct Case {
        const char* name;
        const char* entry; // Inv1
        const char* place; // Aktuell
        // True where the file is expected to begin with the UTF-8 byte order mark.
        bool utf8;
    };
    // The fourth case is the subtle one. Encoded as Windows-1252, its first two characters are the
    // bytes CE A9, which are also the UTF-8 form of Ω, so a plain file could be read back as
    // Ωmega. Such text therefore has to be stored as marked UTF-8, although Windows-1252 has all
    // its characters.
    const Case cases[] = {
        {"umlauts Windows-1252 holds", "Schlüssel.jpg", "Hütte", false},
        {"a character Windows-1252 lacks", "Ωmega.jpg", "01", true},
        {"a character beyond 16 bits", "Stern😀.jpg", "01", true},
        {"Windows-1252 text that would read as UTF-8", "Î©mega.jpg", "01", true},
        {"a value in double quotes", "\"Brief\".jpg\"", "\"04\"", false},
        {"a value in single quotes", "'Brief'", "'04'", false},
        {"blanks around a value", " Ring.jpg  ", "\t01", false},
        {"a lone quote", "\"Ring.jpg", "04'", false},
    };
    start();
    // Each case gets a slot of its own, 1 to 8, so no overwrite question comes up. Inside this
    // test the variable hides the fixture's slot() function.
    int slot = 0;
    for (const Case& c : cases) {
        ++slot;
        clearInventory(g());
        g().state.inv.set(1, QString::fromUtf8(c.entry));
        g().state.currentBild = QString::fromUtf8(c.place);
        saveGame(g(), slot);
        const QByteArray bytes = folder.readBytes(QString("data/Spielstände/Save%1.ini").arg(slot));
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.utf8) << c.name;
        // Wipes both values, so that a match afterwards can come from nothing but the file.
        g().state.inv.set(1, QString());
        g().state.currentBild = "01";

        loadGame(g(), slot);
        EXPECT_EQ(g().state.inv[1], QString::fromUtf8(c.entry)) << c.name;
        EXPECT_EQ(g().state.currentBild, QString::fromUtf8(c.place)) << c.name;
        EXPECT_EQ(readIni(saveSlotPath(g(), slot), "IFLAG", "Inv1"), QString::fromUtf8(c.entry)) << c.name;
        platform().clearBoxes(); // places that do not exist are reported
    }
}

// An item given by a script of a UTF-8 file without a byte order mark is saved and loaded with its name.
TEST_F(SaveFileTest, AnItemFromAUtf8ScriptFileKeepsItsName)
{
    start();
    // The two escaped bytes are Ω in UTF-8, and the file has neither a byte order mark nor CRLF
    // line ends. The script's item name has no extension; the inventory entry checked below has
    // .jpg added.
    folder.writeBytes("data/skript.txt", "[Sonderaktionen]\nGeben=inv+\xCE\xA9mega\n");
    runScript(g(), "extrGeben", 0);
    ASSERT_EQ(g().state.inv[1], QString::fromUtf8("Ωmega.jpg"));
    saveGame(g(), 6);
    clearInventory(g());
    loadGame(g(), 6);
    EXPECT_EQ(g().state.inv[1], QString::fromUtf8("Ωmega.jpg"));
    EXPECT_EQ(slot(1).toolTip(), QString::fromUtf8("Ωmega"));
}

// A slot file saved as UTF-8 with a byte order mark (edited by hand) reads as a profile read would read it.
TEST_F(SaveFileTest, AUtf8SlotFileInAFolderOfOtherCaseLoads)
{
    // Folder and file name differ in case from the ones saving uses, so the slot is found here
    // only if the lookup ignores case, also for the umlaut.
    folder.writeBytes("data/SPIELSTÄNDE/save5.INI",
                      "\xEF\xBB\xBF[IFLAG]\r\nInv1=Schl\xC3\xBCssel.jpg\r\n[Bild]\r\nAktuell=04\r\nSkin=haupt\r\n");
    start();
    loadGame(g(), 5);
    EXPECT_EQ(g().state.inv[1], "Schlüssel.jpg");
    EXPECT_EQ(shownAs(slot(1), "Schlüssel"), Shown::Stretched);
    EXPECT_EQ(g().state.currentBild, "04");
    EXPECT_TRUE(platform().boxes().empty());
}

} // namespace

namespace {

// The hints a player was given stay with the run: a slot keeps their count after everything else (only when
// there were any), a load brings it back (a slot without it: none), and every key that the game's other
// readers of slot files look up reads exactly as in the slot without it.
TEST_F(SaveFileTest, TheHintCountComesBackAndOtherReadersNeverMeetIt)
{
    start();
    GameState& s = g().state;
    s.bflag.set(5, true);
    s.cflag.set(3, -2);
    carry({"Schlüssel"});
    s.currentBild = "04";
    // The two saves differ in nothing but the hint count, so any difference between the files
    // comes from it.
    s.hintsShown = 0;
    saveGame(g(), 1);
    s.hintsShown = 3;
    saveGame(g(), 2);
    const QByteArray without = folder.readBytes("data/Spielstände/Save1.ini");
    const QByteArray with = folder.readBytes("data/Spielstände/Save2.ini");
    // The new section comes last, and everything before it is unchanged byte for byte.
    EXPECT_EQ(with, without + cp1252("[Tipps]\r\nAnzahl=3\r\n"));

    const QString slot1 = saveSlotPath(g(), 1), slot2 = saveSlotPath(g(), 2);
    // Walks the keys of the slot without hints and looks each one up in the other, which is how
    // the remaining readers would meet the file.
    for (const QString& section : readIniSectionNames(slot1))
        for (const QString& key : readIniKeyNames(slot1, section))
            EXPECT_EQ(readIni(slot2, section, key), readIni(slot1, section, key)) << section.toStdString() << " " << key.toStdString();
    EXPECT_EQ(savedHintCount(slot1), 0);
    EXPECT_EQ(savedHintCount(slot2), 3);

    // 7 is in neither slot, so the checks below can tell a loaded count from one that was left
    // standing.
    s.hintsShown = 7;
    loadGame(g(), 2);
    EXPECT_EQ(s.hintsShown, 3);
    EXPECT_TRUE(s.bflag[5]);
    loadGame(g(), 1);
    // A slot without the section resets the count to 0; the 3 from the previous load must not
    // carry over.
    EXPECT_EQ(s.hintsShown, 0);
    EXPECT_EQ(s.cflag[3], -2);
}

} // namespace
