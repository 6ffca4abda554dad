// The save slot chooser and quitting: the slot and delete buttons' states in both modes, the panel's place
// over bild, deleting with its question, "abbrechen", the menu buttons, and every answer to the quit question,
// clicked as a player clicks them.
#include "support/itemgame.h"

#include "app/events.h"
#include "editor/editorevents.h"
#include "saves/chooser.h"
#include "saves/savefile.h"
#include "script/status.h"
#include "toolkit/events.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <set>

using namespace itemgame;

namespace {

struct ChooserWorld : ItemWorld {
    ChooserWorld()
    {
        start();
        wireEvents(g(), &editorEvents());
    }
    void saved(std::initializer_list<int> slotNumbers)
    {
        for (int n : slotNumbers)
            folder.write(QString("data/Spielstände/Save%1.ini").arg(n), "[Bild]\r\nAktuell=04\r\nSkin=haupt\r\n");
    }
    bool exists(int n) { return folder.exists(QString("data/Spielstände/Save%1.ini").arg(n)); }
    MainWindow& w() { return g().frmMain; }
    bool clickMenu(int n) { return platform().click(*w().skinbutton(n)); }
    bool clickSlot(int k) { return platform().click(w().Spielstand(k)); }
    bool clickDelete(int k) { return platform().click(w().Löschenbutton(k)); }
};

using ChooserTest = ::testing::Test;

// Bold marks an occupied slot in both modes; saving may choose any slot, loading only an occupied one; only
// occupied slots can be deleted.
TEST_F(ChooserTest, SlotButtonsShowWhichSlotsAreSaved)
{
    struct Case {
        const char* name;
        std::set<int> saved; // slot numbers 1 to 8
    };
    const Case kCases[] = {
        {"no save files", {}},
        {"slot 3 saved", {3}},
        {"the first and the last slot", {1, 8}},
        {"every slot", {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : kCases) {
        for (const bool saving : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (saving ? ", save mode" : ", load mode"));
            ChooserWorld t;
            for (int n : c.saved)
                t.saved({n});

            ASSERT_TRUE(t.clickMenu(saving ? 2 : 3));

            EXPECT_TRUE(t.w().Picture2.visible());
            EXPECT_EQ(t.w().Picture2.tag(), saving ? "Speichern" : "Laden");
            for (int k = 0; k < 8; ++k) {
                SCOPED_TRACE(k);
                const bool exists = c.saved.count(k + 1) > 0;
                EXPECT_EQ(t.w().Spielstand(k).font().bold, exists);
                EXPECT_EQ(t.w().Spielstand(k).enabled(), saving || exists);
                EXPECT_EQ(t.w().Löschenbutton(k).enabled(), exists);
            }
            EXPECT_TRUE(t.w().Spielstand(8).enabled());
            EXPECT_TRUE(t.platform().boxes().empty());
        }
    }
}

// A used slot's tool tip says when it was saved (German notation) and at which place; the captions stay.
TEST_F(ChooserTest, AUsedSlotsToolTipSaysWhenAndWhere)
{
    ChooserWorld t;
    t.saved({3});
    t.folder.write("data/Spielstände/Save6.ini", "[BFLAG]\r\n1=1\r\n");
    for (int n : {3, 6}) {
        QFile slot(t.folder.realPath(QString("data/Spielstände/Save%1.ini").arg(n)));
        ASSERT_TRUE(slot.open(QIODevice::ReadWrite));
        ASSERT_TRUE(slot.setFileTime(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)), QFileDevice::FileModificationTime));
    }
    for (int menu : {2, 3}) {
        ASSERT_TRUE(t.clickMenu(menu));
        EXPECT_EQ(t.w().Spielstand(2).toolTip(), "Gespeichert am 07.03.2025 um 14:05 Uhr, Ort 04");
        EXPECT_EQ(t.w().Spielstand(5).toolTip(), "Gespeichert am 07.03.2025 um 14:05 Uhr") << "no place saved";
        EXPECT_EQ(t.w().Spielstand(0).toolTip(), "") << "a free slot";
        EXPECT_EQ(t.w().Spielstand(2).caption(), "Spielstand 3");
        ASSERT_TRUE(t.clickSlot(8));
    }
    ASSERT_TRUE(t.clickMenu(3));
    t.platform().answerNext(MsgResult::Yes);
    ASSERT_TRUE(t.clickDelete(2));
    EXPECT_EQ(t.w().Spielstand(2).toolTip(), "") << "a deleted slot tells nothing any more";
}

// A slot of a run in which the player took hints says how many.
TEST_F(ChooserTest, AUsedSlotsToolTipCountsTheHints)
{
    ChooserWorld t;
    for (const auto& [n, count] : {std::pair{1, "1"}, std::pair{2, "3"}, std::pair{3, "0"}})
        t.folder.write(QString("data/Spielstände/Save%1.ini").arg(n),
                       QString("[Bild]\r\nAktuell=04\r\nSkin=haupt\r\n[Tipps]\r\nAnzahl=%1\r\n").arg(count));
    ASSERT_TRUE(t.clickMenu(3));
    EXPECT_TRUE(t.w().Spielstand(0).toolTip().endsWith(", 1 Tipp")) << t.w().Spielstand(0).toolTip().toStdString();
    EXPECT_TRUE(t.w().Spielstand(1).toolTip().endsWith(", 3 Tipps")) << t.w().Spielstand(1).toolTip().toStdString();
    EXPECT_FALSE(t.w().Spielstand(2).toolTip().contains("Tipp")) << t.w().Spielstand(2).toolTip().toStdString();
    EXPECT_TRUE(t.w().Spielstand(2).toolTip().startsWith("Gespeichert am ")) << "the rest stays as it was";
}

// The place a slot was saved at goes by its name in the tool tip, as players call it.
TEST_F(ChooserTest, AUsedSlotsToolTipNamesThePlaceByItsName)
{
    ChooserWorld t;
    t.saved({3});
    t.folder.write("data/skript.txt", "[01]\r\n[04]\r\nName=Der Bergsee\r\n");
    ASSERT_TRUE(t.clickMenu(3));
    EXPECT_TRUE(t.w().Spielstand(2).toolTip().endsWith(" Uhr, Ort Der Bergsee")) << t.w().Spielstand(2).toolTip().toStdString();
}

TEST_F(ChooserTest, ThePanelIsCentredOverBild)
{
    struct Case {
        const char* name;
        double bildLeft, bildWidth;
        double left;
    };
    // Picture2 is 680 wide: left = whole(whole(width) / 2 - 340 + bild's left), halves to the even neighbour.
    const Case kCases[] = {
        {"an even width", 10, 800, 70},
        {"an odd width gives a half, to the even neighbour", 10, 801, 70},
        {"the same half upwards", 11, 801, 72},
        {"the width is rounded first", 0, 801.4, 60},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ChooserWorld t;
        t.w().bild.setLeft(c.bildLeft);
        t.w().bild.setWidth(c.bildWidth);
        Speicherwahlsichtbarmachen(t.g(), true);
        EXPECT_DOUBLE_EQ(t.w().Picture2.left(), c.left);
    }
}

TEST_F(ChooserTest, ASlotButtonSavesOrLoadsItsSlotByTheMode)
{
    ChooserWorld t;
    t.carry({"Seil"});
    ASSERT_TRUE(t.clickMenu(2));
    ASSERT_TRUE(t.clickSlot(4));
    EXPECT_TRUE(t.exists(5));
    EXPECT_FALSE(t.w().Picture2.visible());
    EXPECT_EQ(t.status(), "Gespeichert");

    clearInventory(t.g());
    ASSERT_TRUE(t.clickMenu(3));
    EXPECT_FALSE(t.clickSlot(3)) << "an empty slot cannot be loaded";
    ASSERT_TRUE(t.clickSlot(4));
    EXPECT_EQ(t.g().state.inv[1], "Seil.jpg");
    EXPECT_FALSE(t.w().Picture2.visible());
    EXPECT_EQ(t.status(), "Spielstand Nummer 5 wurde geladen...");
}

TEST_F(ChooserTest, DeletingAsksAndRefreshesTheChooserInItsMode)
{
    struct Case {
        const char* name;
        bool saving;
        int answer;
        bool deleted;
    };
    const Case kCases[] = {
        {"load mode, Yes", false, MsgResult::Yes, true},
        {"load mode, No", false, MsgResult::No, false},
        {"save mode, Yes", true, MsgResult::Yes, true},
        {"save mode, No", true, MsgResult::No, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ChooserWorld t;
        t.saved({3, 6});
        ASSERT_TRUE(t.clickMenu(c.saving ? 2 : 3));
        t.platform().answerNext(c.answer);

        ASSERT_TRUE(t.clickDelete(2));

        ASSERT_EQ(t.platform().boxes().size(), 1u);
        const auto& box = t.platform().boxes()[0];
        EXPECT_EQ(box.text, "Möchtest du diesen Spielstand wirklich löschen?");
        EXPECT_EQ(box.title, "Löschen");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(t.exists(3), !c.deleted);
        EXPECT_TRUE(t.exists(6));
        EXPECT_TRUE(t.w().Picture2.visible());
        EXPECT_EQ(t.w().Picture2.tag(), c.saving ? "Speichern" : "Laden");
        EXPECT_EQ(t.w().Spielstand(2).font().bold, !c.deleted);
        EXPECT_EQ(t.w().Spielstand(2).enabled(), c.saving || !c.deleted);
        EXPECT_EQ(t.w().Löschenbutton(2).enabled(), !c.deleted);
        EXPECT_TRUE(t.w().Spielstand(5).font().bold);
    }
}

TEST_F(ChooserTest, AbbrechenOnlyHidesThePanel)
{
    ChooserWorld t;
    t.saved({1});
    const QByteArray slot = t.folder.readBytes("data/Spielstände/Save1.ini");
    for (int menu : {2, 3}) {
        ASSERT_TRUE(t.clickMenu(menu));
        ASSERT_TRUE(t.clickSlot(8));
        EXPECT_FALSE(t.w().Picture2.visible());
    }
    EXPECT_EQ(t.folder.readBytes("data/Spielstände/Save1.ini"), slot);
    EXPECT_EQ(t.g().state.currentBild, "01");
    EXPECT_TRUE(t.platform().boxes().empty());
}

TEST_F(ChooserTest, MenuButtonsOtherThanTheFirstThreeDoNothing)
{
    ChooserWorld t;
    for (int n : {0, 4, 99})
        skinButtonClicked(t.g(), n);
    EXPECT_FALSE(t.w().Picture2.visible());
    EXPECT_TRUE(t.platform().boxes().empty());
    EXPECT_FALSE(t.platform().ended());
}

// The "Beenden" button and closing the window through the window system (its close button, Alt+F4) ask the
// same question, with the same answers.
TEST_F(ChooserTest, TheQuitQuestion)
{
    struct Case {
        const char* name;
        int answer;
        bool ended;
        bool chooserShown;
    };
    const Case kCases[] = {
        {"Cancel: the game goes on", MsgResult::Cancel, false, false},
        {"No: the game ends at once, unsaved", MsgResult::No, true, false},
        {"Yes: the chooser in save mode", MsgResult::Yes, false, true},
    };
    for (const Case& c : kCases) {
        for (const bool byClosing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byClosing ? ", the window closed" : ", the Beenden button"));
            ChooserWorld t;
            t.platform().answerNext(c.answer);

            if (byClosing) {
                Event close;
                close.type = EventType::CloseRequest;
                t.platform().raiseEvent(t.w(), close);
            } else {
                ASSERT_TRUE(t.clickMenu(1));
            }

            ASSERT_EQ(t.platform().boxes().size(), 1u) << "no question beyond the first";
            const auto& box = t.platform().boxes()[0];
            EXPECT_EQ(box.text, "Möchtest du vorher speichern?");
            EXPECT_EQ(box.title, "Beenden");
            EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(t.platform().ended(), c.ended);
            EXPECT_EQ(t.g().state.quitAfterSave, c.answer == MsgResult::Yes);
            EXPECT_EQ(t.w().Picture2.visible(), c.chooserShown);
            if (c.chooserShown) {
                EXPECT_EQ(t.w().Picture2.tag(), "Speichern");
            }
            EXPECT_FALSE(QDir(t.folder.realPath("data/Spielstände")).exists());
        }
    }
}

// While the chooser is open it is all the player can use: the menu buttons, the inventory and the place do
// nothing, so an open save chooser never turns into a load chooser half-way; its own buttons work, and the
// game's timers go on.
TEST_F(ChooserTest, TheOpenChooserIsModal)
{
    ChooserWorld t;
    t.saved({4});
    t.carry({"Seil"});
    ASSERT_TRUE(t.clickMenu(2));
    showStatus(t.g(), QStringLiteral("Hallo"), 1);

    EXPECT_TRUE(t.clickMenu(3));
    EXPECT_TRUE(t.clickMenu(1));
    EXPECT_TRUE(t.platform().doubleClick(t.slot(1)));
    EXPECT_TRUE(t.platform().mouseDown(t.w().bild, MouseButton::Right, 10, 10));
    EXPECT_EQ(t.w().Picture2.tag(), "Speichern");
    EXPECT_TRUE(t.platform().boxes().empty()) << "no quit question under the chooser";
    EXPECT_FALSE(t.w().Itembenutzung) << "no item picked up under the chooser";
    t.platform().advance(1000);
    EXPECT_EQ(t.status(), "") << "the status line's timer still runs";

    t.platform().answerNext(MsgResult::No);
    ASSERT_TRUE(t.clickDelete(3));
    EXPECT_EQ(t.platform().boxes().size(), 1u) << "the chooser's own delete button asks";
    ASSERT_TRUE(t.clickSlot(8));
    EXPECT_FALSE(t.w().Picture2.visible());
    ASSERT_TRUE(t.clickMenu(3));
    EXPECT_EQ(t.w().Picture2.tag(), "Laden") << "once closed, the menu answers again";
}

// Yes to the quit question opens the chooser in save mode: the save made there ends the program once the slot
// is written; an overwrite declined on the way ends nothing.
TEST_F(ChooserTest, AfterYesToQuittingTheSaveEndsTheGame)
{
    ChooserWorld t;
    t.saved({2});
    t.carry({"Seil"});
    t.platform().answerNext(MsgResult::Yes);
    ASSERT_TRUE(t.clickMenu(1));

    t.platform().answerNext(MsgResult::No);
    ASSERT_TRUE(t.clickSlot(1));
    EXPECT_FALSE(t.platform().ended());
    EXPECT_TRUE(t.w().Picture2.visible());

    ASSERT_TRUE(t.clickSlot(6));
    EXPECT_TRUE(t.platform().ended());
    EXPECT_EQ(t.platform().exitStatus(), 0);
    EXPECT_EQ(t.folder.readBytes("data/Spielstände/Save7.ini"), saveFileBytes(t.g().state));
}

// "abbrechen" in the chooser that the quit question opened takes the quit back: the game goes on, and the
// next save, whenever it comes, only saves.
TEST_F(ChooserTest, CancellingTheQuitChooserCancelsTheQuit)
{
    ChooserWorld t;
    t.platform().answerNext(MsgResult::Yes);
    ASSERT_TRUE(t.clickMenu(1));
    ASSERT_TRUE(t.clickSlot(8));
    EXPECT_FALSE(t.platform().ended());
    EXPECT_FALSE(t.g().state.quitAfterSave);

    t.carry({"Seil"});
    ASSERT_TRUE(t.clickMenu(2));
    ASSERT_TRUE(t.clickSlot(6));
    EXPECT_TRUE(t.exists(7));
    EXPECT_EQ(t.status(), "Gespeichert");
    EXPECT_FALSE(t.platform().ended());
    EXPECT_EQ(t.platform().boxes().size(), 1u) << "only the quit question";
}

// The chooser goes away with the keyboard focus in it (the player tabbed to a slot): the focus goes to the
// window, never on to the next button of the window, where a Space would ask to quit or open the chooser.
TEST_F(ChooserTest, ClosingLeavesTheFocusWithNoButton)
{
    struct Case {
        const char* name;
        bool saving;
        int clicked;
    };
    const Case kCases[] = {{"a save", true, 2}, {"a load", false, 0}, {"abbrechen", true, 8}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ChooserWorld t;
        t.saved({1});
        ASSERT_TRUE(t.clickMenu(c.saving ? 2 : 3));
        t.w().setFocus(&t.w().Löschenbutton(0));
        ASSERT_TRUE(t.clickSlot(c.clicked));
        EXPECT_FALSE(t.w().Picture2.visible());
        EXPECT_EQ(t.w().focus(), nullptr);
    }
}

} // namespace
