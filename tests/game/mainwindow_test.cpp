// The main window as it stands before any skin: every fixed control in the window's order with its kind,
// container, place and size (in twips inside the two twip panels), tag, visibility, caption and font, the
// settings single controls have beyond that, the role of each, and the place of skin elements behind the fixed
// controls.
#include "game/mainwindow.h"

#include "app/skingame.h"
#include "skin/skinbuilder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using K = ControlKind;
using skintest::SkinGame;

// Marks a control without an index. It cannot be 0, because 0 is a real index, as with bugbutton
// or skinbutton.
constexpr int kNone = -1;
// Named so that the long rows below stay readable; for a timer the same column means running or
// stopped.
constexpr bool kShown = true, kHidden = false;

// Rows are filled by position, so a new field belongs at the end with a default, or the values of
// every row shift. A row that stops early takes the defaults for font name, size and boldness.
struct Expected {
    const char* name;
    int index;
    K kind;
    // Name of the panel the control lies in, or null when it lies directly in the window.
    const char* container;
    // Always written in pixels, also for controls inside the twip panels; the test converts them.
    // Timers have zeros here, which are not compared.
    double left, top, width, height; // pixels, as the design gives them
    const char* tag;
    bool shown; // timers: running
    // Null means the text is not checked, as for Label8 or the timers; an empty string demands
    // that it really is empty. For a text box this is its text instead of a caption.
    const char* caption;
    // The font most rows share. A row that names only another font, such as "MS Sans Serif", still
    // keeps size 8.25 and normal weight.
    const char* fontName = "Tahoma";
    double fontSize = 8.25;
    bool bold = false;
};

// The window's design, row by row.
const Expected kDesign[] = {
    {"Devbutton", kNone, K::CommandButton, nullptr, 776, 2, 129, 17, "", kHidden, "Devlopermode: ON"},
    {"Itempicture", kNone, K::PictureBox, nullptr, 176, 32, 33, 17, "", kHidden, ""},
    {"Picture6", kNone, K::PictureBox, nullptr, 704, 352, 481, 209, "Noscale", kHidden, ""},
    {"Command7", kNone, K::CommandButton, "Picture6", 248, 184, 217, 17, "Noscale", kShown, "OK"},
    {"Command6", kNone, K::CommandButton, "Picture6", 16, 184, 217, 17, "Noscale", kShown, "Emailadresse kopieren"},
    {"Label8", kNone, K::Label, "Picture6", 16, 16, 449, 161, "Noscale", kShown, nullptr, "Comic Sans MS", 12},
    {"codebutton", 1, K::CommandButton, nullptr, 616, 2, 153, 17, "", kHidden, "Direkt Code Eingabe", "MS Sans Serif"},
    {"bugbutton", 0, K::CommandButton, nullptr, 912, 2, 137, 17, "", kHidden, "Bug Report (Email)", "MS Sans Serif"},
    {"Picture5", kNone, K::PictureBox, nullptr, 704, 136, 601, 161, "Noscale", kHidden, ""},
    {"Befundliste", kNone, K::ListBox, "Picture5", 8, 160, 577, 70, "Noscale", kHidden, ""},
    {"Command9", kNone, K::CommandButton, "Picture5", 488, 72, 97, 81, "", kShown, "Holen"},
    {"List1", kNone, K::ListBox, "Picture5", 8, 72, 481, 82, "", kShown, ""},
    {"Text2", kNone, K::TextBox, "Picture5", 40, 40, 257, 27, "", kShown, nullptr, "Tahoma", 12},
    {"Command8", kNone, K::CommandButton, "Picture5", 304, 40, 137, 25, "", kShown, "Code holen"},
    {"File1", kNone, K::FileListBox, "Picture5", 8, 72, 577, 84, "", kHidden, ""},
    {"Command5", kNone, K::CommandButton, "Picture5", 304, 40, 65, 25, "Noscale", kHidden, "Onload"},
    {"Command4", kNone, K::CommandButton, "Picture5", 376, 40, 65, 25, "Noscale", kHidden, "Unload"},
    {"Command3", kNone, K::CommandButton, "Picture5", 448, 40, 65, 25, "Noscale", kHidden, "Musik"},
    {"Command2", kNone, K::CommandButton, "Picture5", 520, 40, 65, 25, "Noscale", kShown, "schließen"},
    {"Command1", kNone, K::CommandButton, "Picture5", 520, 8, 65, 25, "Noscale", kShown, "eintragen"},
    {"Text1", kNone, K::TextBox, "Picture5", 8, 72, 577, 81, "Noscale", kShown, "[CODE]"},
    {"Label7", kNone, K::Label, "Picture5", 8, 48, 33, 17, "Noscale", kShown, "Code:"},
    {"Label6", kNone, K::Label, "Picture5", 144, 8, 369, 33, "Noscale", kShown, "Dateiname", "Tahoma", 12},
    {"Label5", kNone, K::Label, "Picture5", 8, 8, 129, 33, "Noscale", kShown, "Imagenummer", "Tahoma", 12},
    {"Fade", kNone, K::Timer, nullptr, 0, 0, 0, 0, "", kHidden, nullptr},
    {"Befundtimer", kNone, K::Timer, nullptr, 0, 0, 0, 0, "", kHidden, nullptr},
    {"achibutton", 1, K::CommandButton, nullptr, 448, 2, 161, 17, "", kHidden, "Achievement anzeigen", "MS Sans Serif"},
    {"intervaltimer", kNone, K::Timer, nullptr, 0, 0, 0, 0, "", kShown, nullptr},
    {"achievementtimer", kNone, K::Timer, nullptr, 0, 0, 0, 0, "", kShown, nullptr},
    {"invbutton", 0, K::CommandButton, nullptr, 280, 2, 161, 17, "", kHidden, "Inventar leeren", "MS Sans Serif"},
    {"varbutton", 1, K::CommandButton, nullptr, 112, 2, 161, 17, "", kHidden, "Variablen zurücksetzten",
     "MS Sans Serif"},
    {"Picture2", kNone, K::PictureBox, nullptr, 24, 136, 680, 423, "", kHidden, ""},
    {"Löschenbutton", 7, K::CommandButton, "Picture2", 536, 304, 57, 57, "", kShown, ""},
    {"Löschenbutton", 6, K::CommandButton, "Picture2", 536, 232, 57, 57, "", kShown, ""},
    {"Löschenbutton", 5, K::CommandButton, "Picture2", 536, 160, 57, 57, "", kShown, ""},
    {"Löschenbutton", 4, K::CommandButton, "Picture2", 536, 88, 57, 57, "", kShown, ""},
    {"Löschenbutton", 3, K::CommandButton, "Picture2", 264, 304, 57, 57, "", kShown, ""},
    {"Löschenbutton", 2, K::CommandButton, "Picture2", 264, 232, 57, 57, "", kShown, ""},
    {"Löschenbutton", 1, K::CommandButton, "Picture2", 264, 160, 57, 57, "", kShown, ""},
    {"Löschenbutton", 0, K::CommandButton, "Picture2", 264, 88, 57, 57, "", kShown, ""},
    {"Spielstand", 8, K::CommandButton, "Picture2", 56, 376, 537, 25, "", kShown, "abbrechen", "Tahoma", 11.25},
    {"Spielstand", 7, K::CommandButton, "Picture2", 328, 304, 208, 57, "", kShown, "Spielstand 8", "Tahoma", 15.75},
    {"Spielstand", 6, K::CommandButton, "Picture2", 328, 232, 208, 57, "", kShown, "Spielstand 7", "Tahoma", 15.75},
    {"Spielstand", 5, K::CommandButton, "Picture2", 328, 160, 208, 57, "", kShown, "Spielstand 6", "Tahoma", 15.75},
    {"Spielstand", 4, K::CommandButton, "Picture2", 328, 88, 208, 57, "", kShown, "Spielstand 5", "Tahoma", 15.75},
    {"Spielstand", 3, K::CommandButton, "Picture2", 56, 304, 208, 57, "", kShown, "Spielstand 4", "Tahoma", 15.75},
    {"Spielstand", 2, K::CommandButton, "Picture2", 56, 232, 208, 57, "", kShown, "Spielstand 3", "Tahoma", 15.75},
    {"Spielstand", 1, K::CommandButton, "Picture2", 56, 160, 208, 57, "", kShown, "Spielstand 2", "Tahoma", 15.75},
    {"Spielstand", 0, K::CommandButton, "Picture2", 56, 88, 208, 57, "", kShown, "Spielstand 1", "Tahoma", 15.75},
    {"Label2", kNone, K::Label, "Picture2", 88, 16, 473, 57, "", kShown, "Bitte Spielstand auswählen:", "Tahoma",
     27.75},
    {"Picture1", kNone, K::PictureBox, nullptr, 144, 56, 94, 73, "Noscale", kHidden, ""},
    {"cmdMove", 6, K::CommandButton, "Picture1", 58, 5, 25, 20, "Noscale", kShown, "ok"},
    {"cmdSpeed", kNone, K::TextBox, "Picture1", 8, 45, 25, 20, "Noscale", kShown, nullptr, "Times New Roman", 9, true},
    {"cmdMove", 5, K::CommandButton, "Picture1", 58, 45, 25, 20, "Noscale", kShown, "hid"},
    {"cmdInfo", kNone, K::TextBox, "Picture1", 8, 5, 25, 20, "Noscale", kShown, nullptr, "Times New Roman", 9, true},
    {"cmdMove", 4, K::CommandButton, "Picture1", 33, 45, 25, 20, "Noscale", kShown, "V"},
    {"cmdMove", 3, K::CommandButton, "Picture1", 58, 25, 25, 20, "Noscale", kShown, ">"},
    {"cmdMove", 2, K::CommandButton, "Picture1", 33, 5, 25, 20, "Noscale", kShown, "^"},
    {"cmdMove", 1, K::CommandButton, "Picture1", 8, 25, 25, 20, "Noscale", kShown, "<"},
    {"cmdMove", 0, K::CommandButton, "Picture1", 33, 25, 25, 20, "Noscale", kShown, "?"},
    {"Beobachtung", kNone, K::PictureBox, nullptr, 16, 40, 377, 441, "Noscale", kHidden, ""},
    {"Beobachtungstitel", kNone, K::Label, "Beobachtung", 8, 4, 357, 17, "Noscale", kShown, "Beobachtung (Strg+W; Doppelklick ändert)"},
    {"Beobachtungsliste", kNone, K::ListBox, "Beobachtung", 8, 24, 357, 208, "Noscale", kShown, ""},
    {"Spurtitel", kNone, K::Label, "Beobachtung", 8, 238, 357, 17, "Noscale", kShown, "Spur: die letzten 200 Zeilen"},
    {"Spurliste", kNone, K::ListBox, "Beobachtung", 8, 256, 357, 177, "Noscale", kShown, ""},
    {"skinbutton", 0, K::CommandButton, nullptr, 112, 2, 17, 17, "skinbase", kShown, "G", "MS Sans Serif"},
    {"Timer1", kNone, K::Timer, nullptr, 0, 0, 0, 0, "", kHidden, nullptr},
    {"skinpicturebox", 0, K::PictureBox, nullptr, 104, 0, 57, 17, "skinbase", kHidden, "", "MS Sans Serif"},
    {"Background", kNone, K::Image, nullptr, 232, 32, 49, 17, "Noscale", kHidden, ""},
    {"Label4", kNone, K::Label, nullptr, 512, 64, 209, 41, "Achi", kHidden, "Label4"},
    {"Label3", kNone, K::Label, nullptr, 512, 40, 209, 25, "Achi", kHidden, "Label3"},
    {"Picture4", kNone, K::Image, nullptr, 416, 40, 73, 65, "Achi", kHidden, ""},
    {"Picture3", kNone, K::Image, nullptr, 408, 32, 337, 81, "Achi", kHidden, ""},
    {"Player", kNone, K::MediaPlayer, nullptr, 312, 96, 24, 13, "", kHidden, ""},
    {"WindowsMediaPlayer1", kNone, K::MediaPlayer, nullptr, 320, 456, 384, 245, "", kHidden, ""},
    {"Label1", kNone, K::Label, nullptr, 5, 0, 118, 17, "", kHidden, "Y: 0; X: 0", "Tahoma", 9, true},
    {"skinimage", 0, K::Image, nullptr, 88, 0, 57, 17, "skinbase", kShown, ""},
    {"skinlabel", 0, K::Label, nullptr, 72, 0, 49, 17, "skinbase", kHidden, "skinlabel", "MS Sans Serif"},
    {"bild", kNone, K::Image, nullptr, 8, 32, 113, 89, "Bild", kShown, ""},
};

// Makes the members of a control array tell apart in messages and in the role test: the third
// Löschenbutton becomes "Löschenbutton(2)", while a control without an index keeps its bare name.
std::string nameOf(const Control& c)
{
    QString name = c.name();
    if (c.index())
        name += QString("(%1)").arg(*c.index());
    return name.toStdString();
}

TEST(MainWindow, HoldsEveryFixedControlInTheDesignsOrderAndState)
{
    MainWindow w;
    const std::vector<Control*> controls = w.controls();
    // Has to stop the test when the counts differ: the loop uses one index for both lists and
    // would otherwise read past the shorter table.
    ASSERT_EQ(controls.size(), std::size(kDesign));

    // Control and row are matched by position and not by name, so this also fixes the order. A
    // control inserted in the window needs its row at the same place in the table.
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& c = *controls[i];
        const Expected& e = kDesign[i];
        // Adds the row, counted from 0, and the name to every failure below, as the checks
        // themselves do not say which control they mean.
        SCOPED_TRACE(std::string("row ") + std::to_string(i) + ": " + e.name);
        EXPECT_EQ(c.name(), QString(e.name));
        // Translates the marker into an empty optional, so a control without an index and one with
        // index 0 are told apart.
        EXPECT_EQ(c.index(), e.index == kNone ? std::nullopt : std::optional<int>(e.index));
        EXPECT_EQ(c.kind(), e.kind);
        // A missing container and a null in the table both become an empty string, which lets one
        // comparison serve both cases and avoids reading a name through a null pointer.
        EXPECT_EQ(c.container() ? c.container()->name() : QString(), QString(e.container ? e.container : ""));
        EXPECT_EQ(c.tag(), QString(e.tag));
        // Timers have no look to compare. Their "shown" column is checked against enabled, and the
        // rest of the row is skipped.
        if (e.kind == K::Timer) {
            EXPECT_EQ(c.enabled(), e.shown);
            continue;
        }
        // The two twip panels measure what they hold in twips, 15 to the pixel.
        const bool twips = e.container && (QString(e.container) == "Picture2" || QString(e.container) == "Picture6");
        // Depends on the direct container only. Command7 in Picture6 has left 248 in the table and
        // must report 248 * 15 = 3720, while Picture6 itself lies in the window and keeps its 704
        // pixels.
        const double unit = twips ? 15 : 1;
        EXPECT_EQ(c.left(), e.left * unit);
        EXPECT_EQ(c.top(), e.top * unit);
        EXPECT_EQ(c.width(), e.width * unit);
        EXPECT_EQ(c.height(), e.height * unit);
        EXPECT_EQ(c.visible(), e.shown);
        // Without this test a null from the table would be compared as an empty text, and controls
        // whose text is deliberately left open would have to be empty.
        if (e.caption) {
            // Text boxes keep their content in text and the other kinds in caption, so Text1 is
            // compared by its "[CODE]" in the same column as a button's label.
            EXPECT_EQ(c.kind() == K::TextBox ? c.text() : c.caption(), QString(e.caption));
        }
        // Compares name, size and weight together; one differing part fails the row.
        EXPECT_EQ(c.font(), (FontSpec{e.fontName, e.fontSize, e.bold}));
    }
}

// Covers what the table has no column for. A setting that differs for a few controls only is
// listed here with those controls, so that the rows above stay short.
TEST(MainWindow, SingleControlsHaveTheirDesignSettings)
{
    MainWindow w;
    EXPECT_EQ(w.caption(), "Fabelkraft");
    EXPECT_EQ(w.width(), 1366);
    EXPECT_EQ(w.height(), 768);
    EXPECT_EQ(w.font(), (FontSpec{"Tahoma", 8.25, false}));
    // A system colour is a number with the top bit set and the colour's index in the low byte,
    // here 0x0D. The literal does not fit a signed 32-bit number, so the cast turns it into the
    // negative value that backColor returns.
    EXPECT_EQ(w.backColor(), int32_t(0x8000000D)) << "the system's highlight colour";
    // Building the window does not show it.
    EXPECT_FALSE(w.visible());

    // These two are the panels the table test multiplies by 15. Changing the unit of a panel means
    // changing that condition too, or the positions of its controls no longer match.
    EXPECT_EQ(w.Picture2.innerUnit(), Unit::Twip);
    EXPECT_EQ(w.Picture6.innerUnit(), Unit::Twip);
    EXPECT_EQ(w.Picture5.innerUnit(), Unit::Pixel);
    EXPECT_EQ(w.Picture1.innerUnit(), Unit::Pixel);
    EXPECT_EQ(w.Itempicture.innerUnit(), Unit::Pixel);
    EXPECT_EQ(w.Itempicture.borderStyle(), 0);

    EXPECT_EQ(w.Fade.interval(), 5);
    // This timer and the next are enabled in the table but have the interval 0, so neither has a
    // period yet.
    EXPECT_EQ(w.intervaltimer.interval(), 0);
    EXPECT_EQ(w.achievementtimer.interval(), 0);
    EXPECT_EQ(w.File1.filePattern(), "*.mp3");
    EXPECT_TRUE(w.Text1.multiLine());
    // A braced list in a loop needs elements of a single type, which holds because all these
    // members are plain controls. cmdSpeed is a text box too but is not in the list, so nothing is
    // fixed for it here.
    for (const Control* c : {&w.Text1, &w.Text2, &w.List1, &w.File1, &w.cmdInfo}) {
        EXPECT_EQ(c->borderStyle(), 1) << nameOf(*c);
        EXPECT_EQ(c->backColor(), int32_t(0x80000005)) << nameOf(*c) << ": the system's window colour";
    }

    for (const Control* c : {&w.Label2, &w.cmdSpeed, &w.cmdInfo, &w.Label3, &w.Label4})
        EXPECT_TRUE(c->centred()) << nameOf(*c);
    for (const Control* c : {&w.Label3, &w.Label4, &w.Label1})
        EXPECT_TRUE(c->transparent()) << nameOf(*c);
    for (const Control* c : {&w.Background, &w.Picture3, &w.Picture4, &w.bild})
        EXPECT_TRUE(c->stretch()) << nameOf(*c);
    // Differs from the fixed images just checked, which stretch their picture to their own size.
    // The element with index 0 must also be without a picture.
    EXPECT_FALSE(w.skinimage(0)->stretch()) << "new images take their picture's natural size";
    EXPECT_TRUE(w.skinimage(0)->picture().isEmpty());

    // Eight buttons for eight saved games. Spielstand has a ninth entry, index 8, which cancels
    // the choice and therefore has no delete button beside it.
    for (int k = 0; k < 8; ++k) {
        // Right after construction none of them can be pressed and none has a caption, although
        // the table lists them as visible within their hidden panel.
        EXPECT_FALSE(w.Löschenbutton(k).enabled()) << k;
        EXPECT_TRUE(w.Löschenbutton(k).caption().isEmpty()) << k;
    }

    EXPECT_EQ(w.bild.pointer().shape, Pointer::Shape::Cross);
    EXPECT_EQ(w.bild.borderStyle(), 1);
}

// Roles serve as distinct descriptions, so a new fixed control needs a role that is neither empty
// nor already taken by another one.
TEST(MainWindow, EveryFixedControlHasARoleOfItsOwn)
{
    MainWindow w;
    // Maps each role to the name of the control that had it first, so a clash can name both.
    std::map<QString, std::string> holders;
    for (const Control* c : w.controls()) {
        const QString role = MainWindow::role(*c);
        EXPECT_FALSE(role.isEmpty()) << nameOf(*c);
        // emplace leaves an existing entry alone and reports that through its second result. On a
        // clash `held` therefore points to the first control with this role and `fresh` is false.
        const auto [held, fresh] = holders.emplace(role, nameOf(*c));
        EXPECT_TRUE(fresh) << nameOf(*c) << " has the role of " << held->second << ": " << role.toStdString();
    }

    struct RoleCase { const Control* control; const char* role; };
    // Samples where the index matters: Löschenbutton(2) belongs to saved game 3, as indexes start
    // at 0 and the numbers shown at 1, and Spielstand(8) is the cancel button and not a ninth
    // saved game.
    const RoleCase cases[] = {
        {&w.Picture5, "Codefenster"},
        {&w.Command1, "Code eintragen oder ausführen"},
        {&w.codebutton, "Code direkt eingeben"},
        {&w.Löschenbutton(2), "Spielstand 3 löschen"},
        {&w.Spielstand(8), "Spielstandauswahl abbrechen"},
        {w.skinimage(0), "Vorlage der Skin- und Ortsimages"},
    };
    for (const RoleCase& c : cases)
        EXPECT_EQ(MainWindow::role(*c.control), QString(c.role)) << nameOf(*c.control);

    // Shares its name with skinimage(0), which does have a role, so the index has to count as well
    // as the name.
    EXPECT_TRUE(MainWindow::role(w.load("skinimage", 1)).isEmpty()) << "an element the skin loads is no fixed control";
}

TEST(MainWindow, SkinElementsFollowTheFixedControlsInTheOrderOfTheirCreation)
{
    SkinGame game;
    // Taken before the skin is loaded, so it counts the fixed controls alone and is also the
    // position where the first skin element must appear.
    const size_t fixed = game.w().controls().size();
    // One element of each kind, each numbered 1 within its kind. The order of these lines is the
    // order expected in the window afterwards.
    game.writeSkinWithObjects({"Button1=A;1;1;1;1;Arial;8;False;True;0",
                               "Label1=B;1;1;1;1;Arial;8;False;0;0;True;0;0",
                               "Image1=0;0;True;1;1;1;1;False;0;True;0",
                               "PictureBox1=1;0;True;1;1;1;1;True;False;0;0;True;0"});
    loadSkinFile(game.g(), skintest::kSkinName, 0, true, false);

    // Fetched again after loading, since the list is a copy and an earlier one would not contain
    // the new elements.
    const std::vector<Control*> controls = game.w().controls();
    // Guards the indexing below, which reads up to fixed + 3.
    ASSERT_EQ(controls.size(), fixed + 4);
    // The last row of the design is still the last fixed control, so the skin's elements were
    // appended and not put in between.
    EXPECT_EQ(controls[fixed - 1]->name(), "bild");
    const char* created[] = {"skinbutton", "skinlabel", "skinimage", "skinpicturebox"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(controls[fixed + i]->name(), QString(created[i]));
        // Index 0 of each kind already belongs to a fixed control of the design, so the first
        // element a skin brings gets 1.
        EXPECT_EQ(controls[fixed + i]->index(), 1);
    }
}

} // namespace
