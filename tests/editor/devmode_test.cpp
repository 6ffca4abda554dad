// Developer mode: switching it off and on, the toolbar's resets, the bug-report panel with and without an
// address, the right click on the place area and "Aktion ausführen".
#include "editor/editorgame.h"

#include "editor/devmode.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "scene/scene.h"
#include "script/status.h"

using namespace editorgame;

namespace {

// Clicks through the developer toolbar, its panels and the popup menu of a running game, then
// reads the game state, the controls, the status line and the clipboard. Tests that need no script
// of their own share this place: Unload ties object 2 to uflag 801, Aktion1 sets bflag 7 so that a
// run of it can be seen, and object 2 has no Aktion entry. Every test builds its own EditorWorld,
// so nothing carries over from one to the next. The centring table checks rounding apart from the
// panels' contents.
const QStringList kPlace = {
    "[01]",
    "Unload=801%2",
    "Image1=" + image(10, 10, "a.png"),
    "Image2=" + image(10, 100, "b.png"),
    "Image3=" + image(10, 200, "c.png"),
    "Aktion1=bflg%7%True",
    "Aktion3=cflg%7%+",
};

TEST(DevMode, DevbuttonSwitchesOffThenOnAndLeavesTheToolbar)
{
    EditorWorld t(kPlace);
    Control& button = t.w().Devbutton;
    // The design spells the word differently from the captions set by a click, so the first
    // expected string is not the same as the one after switching on again.
    ASSERT_EQ(button.caption(), "Devlopermode: ON") << "the design caption counts as on";

    t.click(button);
    EXPECT_FALSE(t.g().state.devMode);
    EXPECT_EQ(button.caption(), "Developermode: OFF");
    // The press is expected to be taken in this mode too, so the missing popup is due to the mode
    // and not to a press that got lost.
    EXPECT_TRUE(t.platform().mouseDown(t.w().bild, MouseButton::Right, 30, 30));
    EXPECT_TRUE(t.platform().popups().empty()) << "no menu while developer mode is off";

    t.click(button);
    EXPECT_TRUE(t.g().state.devMode);
    EXPECT_EQ(button.caption(), "Developermode: ON");
    for (Control* c : {&t.w().varbutton, &t.w().invbutton, &t.w().achibutton, &t.w().codebutton, &t.w().bugbutton,
                       &button, &t.w().Label1, t.w().skinbutton(0)})
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    EXPECT_TRUE(t.platform().mouseDown(t.w().bild, MouseButton::Right, 30, 30));
    ASSERT_EQ(t.platform().popups().size(), 1u);
    EXPECT_EQ(t.platform().popups()[0].menu, "mnuCodemenü");
}

TEST(DevMode, AnOpenPanelStaysWhenDeveloperModeGoesOff)
{
    EditorWorld t(kPlace);
    t.click(t.w().codebutton);
    t.click(t.w().Devbutton);
    EXPECT_TRUE(t.w().Picture5.visible());
}

TEST(DevMode, VariablesResetOverWholeRangesAndTheObjectsOnScreenStay)
{
    EditorWorld t(kPlace);
    GameState& s = t.g().state;
    // The two ends and the middle of the range get a value, so a reset that starts or stops one
    // index off leaves something for the loop over 1 to 1000 to find.
    for (int i : {1, 500, 1000}) {
        s.bflag.set(i, true);
        s.aflag.set(i, true);
        s.cflag.set(i, -7);
    }
    // 800 and 900 are the ends of the range to be reset; 801 is the flag that the Unload entry of
    // kPlace names.
    s.uflag.set(800, true);
    s.uflag.set(900, true);
    s.uflag.set(801, true);
    loadBild(t.g(), "01");
    ASSERT_EQ(t.objects(), (std::vector<int>{1, 3})) << "uflag 801 keeps object 2 away";
    changeInventory(t.g(), true, "Stein");

    t.click(t.w().varbutton);
    for (int i = 1; i <= 1000; ++i) {
        ASSERT_FALSE(s.bflag[i]) << i;
        ASSERT_FALSE(s.aflag[i]) << i;
        ASSERT_EQ(s.cflag[i], 0) << i;
    }
    for (int i = 800; i <= 900; ++i)
        ASSERT_FALSE(s.uflag[i]) << i;
    EXPECT_EQ(t.status(), "Variablen wurden zurückgesetzt...");
    EXPECT_EQ(t.statusTime(), 3000);
    EXPECT_TRUE(t.focusIsTarget());
    EXPECT_EQ(s.inv[1], "Stein.jpg") << "the inventory is not touched";
    EXPECT_EQ(t.objects(), (std::vector<int>{1, 3})) << "the object stays away until the place loads again";

    // The flag is looked at when the place loads. Object 2 therefore comes back here and not at
    // the moment the button cleared uflag 801.
    loadBild(t.g(), "01");
    EXPECT_EQ(t.objects(), (std::vector<int>{1, 2, 3}));
}

TEST(DevMode, EmptyingTheInventoryClearsEverySlotAndTheNextPickUpFillsSlotOne)
{
    EditorWorld t(kPlace);
    // Twelve pick-ups fill the twelve slots of the skin, Seil for even i and Stein for odd i. The
    // last one, i = 11, puts Stein in slot 12.
    for (int i = 0; i < 12; ++i)
        changeInventory(t.g(), true, i % 2 ? "Stein" : "Seil");
    ASSERT_EQ(t.g().state.inv[12], "Stein.jpg");
    // An item is taken in hand before the inventory is emptied, to show that the button clears the
    // slots and leaves Itembenutzung and Itempicture alone.
    pickUpItem(t.g(), 3);
    ASSERT_TRUE(t.w().Itembenutzung);

    t.click(t.w().invbutton);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(t.g().state.inv[i], "") << i;
        Control* slot = t.w().skinpicturebox(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->picture().image.isNull()) << i;
        EXPECT_EQ(slot->toolTip(), "") << i;
    }
    EXPECT_EQ(t.status(), "Inventar wurde geleert...");
    EXPECT_EQ(t.statusTime(), 3000);
    EXPECT_TRUE(t.focusIsTarget());
    EXPECT_TRUE(t.w().Itembenutzung) << "a held item stays on the pointer";
    EXPECT_TRUE(t.w().Itempicture.visible());

    changeInventory(t.g(), true, "Schlüssel");
    EXPECT_EQ(t.g().state.inv[1], "Schlüssel.jpg");
    EXPECT_EQ(t.g().state.inv[2], "");
}

TEST(DevMode, TheBugPanelShowsTheAddressAndCopiesIt)
{
    EditorWorld t(kPlace);
    // The clipboard starts with other text, so the address found there later must come from
    // Command6.
    t.platform().setClipboardText("etwas anderes");
    const double top = t.w().Picture6.top();
    t.click(t.w().bugbutton);
    EXPECT_TRUE(t.w().Picture6.visible());
    EXPECT_EQ(t.w().Label8.caption(),
              "Bitte schreibt mir eine Email an 'fehler@fabelkraft.example' um mir alle Fehler/Ideen die euch "
              "auf-/einfallen mitzuteilen.\r\nWenn es möglich ist, schreibt mir eure Bildschirmauflösung dazu!\r\n"
              "[Wendrik]");
    EXPECT_EQ(t.w().Picture6.left(), 70) << "600 / 2 - 481 / 2 + 10 = 69.5, a half to the even neighbour";
    EXPECT_EQ(t.w().Picture6.top(), top);

    t.click(t.w().Command6);
    EXPECT_EQ(t.platform().clipboardText(), kAddress);
    EXPECT_EQ(t.status(), "Kopiert...");
    EXPECT_EQ(t.statusTime(), statusDisplayTime("Kopiert...", 0));
    EXPECT_TRUE(t.w().Picture6.visible());

    t.click(t.w().Command7);
    EXPECT_FALSE(t.w().Picture6.visible());
}

TEST(DevMode, WithoutAnAddressTheBugPanelSaysWhereToSetItAndCopiesNothing)
{
    // This options line takes the place of the default one, so config.ini has an [Optionen]
    // section without a BugReportEmail entry.
    EditorWorld t(kPlace, "MusicFade=False");
    t.platform().setClipboardText("etwas anderes");
    t.click(t.w().bugbutton);
    EXPECT_TRUE(t.w().Picture6.visible());
    const QString text = t.w().Label8.caption();
    EXPECT_TRUE(text.contains("keine Emailadresse")) << text.toStdString();
    EXPECT_TRUE(text.contains("config.ini") && text.contains("[Optionen]") && text.contains("BugReportEmail"));
    EXPECT_FALSE(text.contains('@'));
    EXPECT_FALSE(t.w().Command6.enabled());
    EXPECT_FALSE(t.platform().click(t.w().Command6)) << "a disabled button takes no click";
    // The same click is raised once more as a bare event, not through the platform's click, which
    // has just refused it. The clipboard must keep its text on this way too.
    Event click;
    click.type = EventType::Click;
    t.platform().raiseEvent(t.w().Command6, click);
    EXPECT_EQ(t.platform().clipboardText(), "etwas anderes");

    // Set while the game runs: the next opening finds it.
    t.folder.write("config.ini", "[Skin]\r\nSkin=haupt\r\n[optionen]\r\nbugreportemail = neu@spiel.example \r\n");
    // The panel is still open, and the click must read config.ini again all the same. Section and
    // key are now in lower case and the value has blanks around it; the caption must show the
    // address directly between its quotes, without them.
    t.click(t.w().bugbutton);
    EXPECT_TRUE(t.w().Label8.caption().contains("'neu@spiel.example'"));
    EXPECT_TRUE(t.w().Command6.enabled());
}

// The first three numbers are set on the controls before centring; left is the expected result.
struct CentreCase {
    const char* name;
    double bildLeft, bildWidth, panelWidth;
    double left;
};

class Centring : public ::testing::TestWithParam<CentreCase> {};

TEST_P(Centring, PutsThePanelInTheMiddleOfBild)
{
    const CentreCase& c = GetParam();
    EditorWorld t(kPlace);
    t.w().bild.setLeft(c.bildLeft);
    t.w().bild.setWidth(c.bildWidth);
    t.w().Picture6.setWidth(c.panelWidth);
    // Centring works across only, so the top is set to a value of its own and must come back
    // unchanged.
    t.w().Picture6.setTop(123);
    centreOverBild(t.g(), t.w().Picture6);
    EXPECT_EQ(t.w().Picture6.left(), c.left);
    EXPECT_EQ(t.w().Picture6.top(), 123);
}

const CentreCase kCentres[] = {
    {"whole numbers", 10, 600, 400, 110},
    {"69.5 rounds up to the even 70", 10, 600, 481, 70},
    {"70.5 rounds down to the even 70", 11, 600, 481, 70},
    {"the bild width is rounded first", 0, 601.4, 100, 250},
    {"the bild width rounds a half to even", 0, 600.5, 99, 250},
    {"a fractional left edge", 10.4, 600, 400, 110},
    {"a panel wider than bild", 10, 300, 500, -90},
};

INSTANTIATE_TEST_SUITE_P(DevMode, Centring, ::testing::ValuesIn(kCentres), CaseName());

TEST(DevMode, ARightClickOnBildDropsTheHeldItemInAnyMode)
{
    for (bool devMode : {true, false}) {
        EditorWorld t(kPlace);
        // The mode is changed directly in the state, because the game was started in developer
        // mode in both rounds.
        t.g().state.devMode = devMode;
        changeInventory(t.g(), true, "Stein");
        pickUpItem(t.g(), 1);
        ASSERT_TRUE(t.w().Itembenutzung);
        EXPECT_TRUE(t.platform().mouseDown(t.w().bild, MouseButton::Left, 30, 30));
        EXPECT_TRUE(t.w().Itembenutzung) << "only the right button counts";
        EXPECT_TRUE(t.platform().mouseDown(t.w().bild, MouseButton::Right, 30, 30));
        EXPECT_FALSE(t.w().Itembenutzung) << devMode;
        EXPECT_FALSE(t.w().Itempicture.visible()) << devMode;
        // One right press does both things in developer mode: it drops the item and opens the
        // menu. With the mode off the drop is all that remains.
        EXPECT_EQ(t.platform().popups().size(), devMode ? 1u : 0u);
    }
}

TEST(DevMode, AktionAusfuehrenRunsTheScriptEvenWithTheCodePanelOpen)
{
    EditorWorld t(kPlace);
    t.click(t.w().codebutton);
    ASSERT_TRUE(t.w().Picture5.visible());
    // In developer mode an object acts when the button comes up, so the press alone would not show
    // that the click is refused.
    EXPECT_TRUE(t.platform().mouseDown(*t.w().skinimage(1), MouseButton::Left, 15, 15));
    EXPECT_TRUE(t.platform().mouseUp(*t.w().skinimage(1), MouseButton::Left, 15, 15));
    EXPECT_FALSE(t.g().state.bflag[7]) << "a click on the object itself is refused";
    // Any box left by the refused click is removed, so the check below sees what the menu entry
    // caused and nothing else.
    t.platform().clearBoxes();

    t.chooseOnImage(1, "mnuAusführen");
    EXPECT_TRUE(t.g().state.bflag[7]);
    EXPECT_TRUE(t.platform().boxes().empty());

    changeInventory(t.g(), true, "Stein");
    pickUpItem(t.g(), 1);
    // The entry is chosen without a new right click, since a right press on bild would drop the
    // held item before the script ran.
    t.choose("mnuAusführen");
    EXPECT_TRUE(t.w().Itembenutzung) << "no item handling: the hold stays";
}

TEST(DevMode, AktionAusfuehrenOnAnObjectWithoutScriptRunsTheEmptyScript)
{
    EditorWorld t(kPlace);
    t.chooseOnImage(2, "mnuAusführen");
    // Developer mode names the entry the empty script came from.
    EXPECT_EQ(t.platform().boxTexts(),
              QStringList{"Kein Skript vorhanden\r\n(Datei \\data\\skript.txt, Abschnitt [01], Eintrag Aktion2)"});
}

} // namespace
