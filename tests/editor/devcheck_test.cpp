// F9 in developer mode checks the game in the window: the report in a box, summary first, and whole in the
// clipboard; outside developer mode the key does nothing.
#include "app/events.h"
#include "language/commands.h"
#include "editor/editorevents.h"
#include "support/checkgame.h"
#include "support/headless_game.h"
#include "toolkit/events.h"

namespace {

using namespace checktest;

// Builds an F9 key press by hand, which both tests raise on the main window of a small game, one
// started in developer mode and one as a player. What the key did is then read from the boxes and
// the clipboard of the headless platform. Both tests clear the boxes once startGame has run, so
// that a box from the start is not counted.
Event f9()
{
    Event e;
    e.type = EventType::KeyDown;
    e.keyCode = 120;
    return e;
}

TEST(CheckKey, ShowsTheReportOfTheGameInTheWindow)
{
    // Split at the semicolons, Aktion1 has lade07 as its second field, and place 07 has no section
    // in this script; hence "Feld 2" in the report.
    CheckGame game({"[01]", "Image1=" + image(), "Aktion1=Mult2;lade07;ende"});
    TestGame test(game.folder.path(), "developer");
    ASSERT_TRUE(startGame(test.game, &editorEvents()));
    test.platform.clearBoxes();

    test.platform.raiseEvent(test.game.frmMain, f9());

    ASSERT_EQ(test.platform.boxes().size(), 1u);
    const HeadlessPlatform::ShownBox& box = test.platform.boxes().front();
    EXPECT_EQ(box.title, "Spielprüfung");
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_TRUE(box.text.startsWith("Ergebnis: 1 Fehler")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("\\data\\skript.txt [01] Aktion1, Feld 2")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("Durchspielen: ")) << box.text.toStdString();
    EXPECT_EQ(test.platform.clipboardText(), reportText(checkGame(gameCommands(), game.folder.path())));
}

TEST(CheckKey, IsNoKeyOfThePlayer)
{
    CheckGame game({"[01]", "Image1=" + image(), "Aktion1=lade07"});
    TestGame test(game.folder.path());
    ASSERT_TRUE(startGame(test.game, &editorEvents()));
    test.platform.clearBoxes();

    test.platform.raiseEvent(test.game.frmMain, f9());

    EXPECT_TRUE(test.platform.boxes().empty());
    EXPECT_TRUE(test.platform.clipboardText().isEmpty());
}

} // namespace
