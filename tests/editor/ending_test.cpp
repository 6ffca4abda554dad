// The game's "ende" while it is edited: developer mode asks whether to leave the editor; "Nein" starts the
// game afresh (state reset, the skin of config.ini, the start script, place 01) and keeps the edit history,
// "Ja" ends the program. A player's "ende", and "ende" with developer mode switched off, end it at once.
#include "editor/editorgame.h"

#include "items/inventory.h"

using namespace editorgame;

namespace {

const QString kQuestion = QStringLiteral(
    "Das Spiel ist zu Ende: ein Skript hat „ende“ ausgeführt. Den Editor verlassen?\n\n„Nein“ beginnt das Spiel "
    "von vorn (Startskript, Ort 01, alle Merker und das Inventar zurückgesetzt); was sich rückgängig machen "
    "lässt, bleibt es.");

const QStringList kScript = {"[Start]", "Start=Mult2;bflg%1%True;cflg%2%5",
                             "[01]",    "Onload=cflg%3%+",
                             "Image1=" + image(10, 10, "a.png"), "Aktion1=lade02",
                             "[02]",    "Image1=" + image(10, 10, "b.png"),
                             "Aktion1=Mult3;bflg%7%True;skinzwei;ende"};

struct EndWorld : EditorWorld {
    explicit EndWorld(const QString& commandLine = QStringLiteral("developer")) : EditorWorld(kScript)
    {
        folder.write("skins/zwei.fim", itemgame::skinText(12, "Zwei"));
        if (commandLine != "developer") {
            test = std::make_unique<TestGame>(folder.path(), commandLine);
            platform().setScreenPixels(800, 600);
            EXPECT_TRUE(startGame(g(), &editorEvents()));
        }
    }
    // A left click on object n as the window reports it.
    void clickObject(int n)
    {
        Control& o = *w().skinimage(n);
        platform().mouseDown(o, MouseButton::Left, 15, 15);
        if (w().skinimage(n) == &o)
            platform().mouseUp(o, MouseButton::Left, 15, 15);
    }
    // Into place 02 with an item and a stored edit, then its object ends the game.
    void playToTheEnd(int answer)
    {
        changeInventory(g(), true, "Seil");
        clickObject(1);
        ASSERT_EQ(g().state.currentBild, "02");
        g().state.selectedImage = 1;
        choose("mnuAktionscode");
        w().Text1.setText("Mult4;bflg%7%True;inv+Stein;skinzwei;ende");
        store();
        platform().clearBoxes();
        platform().answerNext(answer);
        clickObject(1);
    }
};

TEST(DeveloperEnding, NeinStartsTheGameAfreshAndKeepsTheHistory)
{
    EndWorld t;
    t.playToTheEnd(MsgResult::No);
    const QByteArray edited = t.scriptBytes();
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    const HeadlessPlatform::ShownBox& box = t.platform().boxes()[0];
    EXPECT_EQ(box.text, kQuestion);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.title, "Spielende");

    EXPECT_FALSE(t.platform().ended());
    EXPECT_EQ(t.g().state.currentBild, "01");
    EXPECT_TRUE(t.g().state.bflag[1]) << "the start script ran again";
    EXPECT_EQ(t.g().state.cflag[2], 5);
    EXPECT_FALSE(t.g().state.bflag[7]) << "the flags were reset";
    EXPECT_EQ(t.g().state.cflag[3], 1) << "counted from 0 again by the first place's Onload";
    EXPECT_EQ(t.g().state.inv[1], "") << "the inventory is empty";
    EXPECT_EQ(t.g().state.inv[2], "");
    EXPECT_EQ(t.g().state.currentSkin, "haupt") << "the skin of config.ini";
    EXPECT_TRUE(t.g().state.devMode);

    t.undo();
    EXPECT_NE(t.scriptBytes(), edited) << "the edit made before the end is still in the history";
    EXPECT_EQ(t.entry("02", "Aktion1"), "Mult3;bflg%7%True;skinzwei;ende");
}

TEST(DeveloperEnding, JaEndsTheProgram)
{
    EndWorld t;
    t.playToTheEnd(MsgResult::Yes);
    EXPECT_EQ(t.platform().boxTexts(), QStringList{kQuestion});
    EXPECT_TRUE(t.platform().ended());
    EXPECT_EQ(t.platform().exitStatus(), 0);
}

TEST(DeveloperEnding, APlayersEndAndOneWithDeveloperModeOffAskNothing)
{
    {
        EndWorld t(QStringLiteral("spielen"));
        ASSERT_FALSE(t.g().state.devMode);
        t.clickObject(1);
        t.clickObject(1);
        EXPECT_TRUE(t.platform().boxes().empty()) << t.platform().boxTexts().join(" | ").toStdString();
        EXPECT_TRUE(t.platform().ended());
    }
    {
        EndWorld t;
        t.click(t.w().Devbutton);
        ASSERT_FALSE(t.g().state.devMode);
        t.clickObject(1);
        t.clickObject(1);
        EXPECT_TRUE(t.platform().boxes().empty());
        EXPECT_TRUE(t.platform().ended());
    }
}

TEST(DeveloperEnding, QuittingIsNoEndOfTheGameAndAsksWhatItAlwaysAsks)
{
    EndWorld t;
    t.platform().answerNext(MsgResult::No); // "Möchtest du vorher speichern?"
    t.pressOnWindow('Q', ShiftMask::Control);
    EXPECT_EQ(t.platform().boxTexts(), QStringList{"Möchtest du vorher speichern?"});
    EXPECT_TRUE(t.platform().ended());
}

} // namespace
