// Start-up as the program runs it (startGame, at the event boundary): developer mode from the exact
// argument, the window built from the skin of config.ini and scaled once, the start script before place
// 01, and every fatal error of the window's build as one German message box followed by the end of the
// program with a non-zero status, where errors of the game itself are shown and the game goes on.
#include "app/startup.h"

#include "app/events.h"
#include "editor/editorevents.h"
#include "app/skingame.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using skintest::kBild;
using skintest::kForm;

using skintest::SkinGame;

// A whole small game: the skin "test" of design 300 by 400 with a status line and the achievement box, a
// start script and place 01 with one object.
class StartGame : public SkinGame {
public:
    // The game object exists before the skin, script and pictures are written; the files are read
    // when start() runs. A test can therefore still change them after construction. The default
    // start script sets cflag 9 to 1, which later tests read as proof that the script ran or did
    // not run.
    explicit StartGame(const QString& commandLine = {}, const QString& start = "cflg%9%1")
        : SkinGame(960, 540, commandLine)
    {
        folder.writePicture("data/achievements/box.jpg", 30, 8);
        folder.writePicture("data/vase.png", 30, 20);
        // The lines go into the "Objekte" section, but "[Achievement]" in the list opens a section
        // of its own. Label1 thus belongs to the objects and the entries from Picturebox on belong
        // to the achievement box.
        writeSkinWithObjects({"Label1=;180;0;20;400;Arial;8;False;0;255;True;0;0", "[Achievement]",
                              "Picturebox=10;10;box.jpg;200;50", "Icon=5;5;40;40", "Überschrift=50;5;140;20",
                              "Überschriftstyle=Arial;255;10", "Text=50;25;140;20", "Textstyle=Arial;0;8"});
        writeScript({"[Start]", "Start=" + start, "[01]", "Image1=0;0;True;10;20;1;1;False;vase.png;True;0"});
    }

    // Replaces the whole script, including the [Start] section from the constructor. A case that
    // wants a start script must write one again.
    void writeScript(const QStringList& lines) { folder.write("data/skript.txt", lines.join("\r\n") + "\r\n"); }
    // False means that the program was ended, either by a fatal error or by "ende" in the start
    // script; the exit status tells the two apart. An error of the game itself still gives true.
    bool start() { return startGame(g(), &editorEvents()); }
    // The texts of the shown boxes in one line, for failure messages; whether and how many boxes
    // appeared is checked on platform().boxes().
    QString boxes() const { return test->platform.boxTexts().join(" | "); }
};

// ---------------------------------------------------------------------------------------------------------
// Developer mode only for the whole argument "developer", with case.

struct ArgumentCase {
    const char* name;
    const char* commandLine;
    bool devMode;
};

// Each refused row would pass under a looser comparison: ignoring case lets in "Developer", a
// prefix test lets in "developers" and "developer x", and trimming lets in " developer".
const ArgumentCase kArguments[] = {
    {"developer", "developer", true},
    {"no argument", "", false},
    {"capital D", "Developer", false},
    {"all capitals", "DEVELOPER", false},
    {"a further argument", "developer x", false},
    {"a leading blank", " developer", false},
    {"a longer word", "developers", false},
};

class DeveloperArgument : public ::testing::TestWithParam<ArgumentCase> {};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArgumentCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

TEST_P(DeveloperArgument, SwitchesTheToolbar)
{
    const ArgumentCase& c = GetParam();
    // The command line has to be given here, because the base class hands it to the game while
    // constructing it.
    StartGame game(c.commandLine);

    ASSERT_TRUE(game.start()) << game.boxes().toStdString();

    MainWindow& w = game.w();
    EXPECT_EQ(game.g().state.devMode, c.devMode);
    // The whole row is compared with devMode, so the cases without the argument also prove that
    // these buttons are hidden. skinbutton is a control array whose element 0 is the template.
    const Control* toolbar[] = {w.skinbutton(0), &w.varbutton, &w.invbutton, &w.achibutton,
                                &w.bugbutton, &w.codebutton, &w.Devbutton};
    for (const Control* control : toolbar)
        EXPECT_EQ(control->visible(), c.devMode) << control->name().toStdString();
    EXPECT_EQ(w.Label1.visible(), c.devMode);
}

INSTANTIATE_TEST_SUITE_P(Startup, DeveloperArgument, ::testing::ValuesIn(kArguments), CaseName());

// Element 0 is visible in developer mode and can be clicked like a button of the skin. The test
// rules out the visible results: a message box, Picture2 opening, and the end of the program.
TEST(Startup, TheTemplateButtonShownInDeveloperModeDoesNothing)
{
    StartGame game("developer");
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.w().skinbutton(0)->visible());
    EXPECT_EQ(game.w().skinbutton(0)->caption(), "G");

    EXPECT_TRUE(game.platform().click(*game.w().skinbutton(0)));

    EXPECT_TRUE(game.platform().boxes().empty()) << game.boxes().toStdString();
    EXPECT_FALSE(game.w().Picture2.visible());
    EXPECT_FALSE(game.platform().ended());
}

// ---------------------------------------------------------------------------------------------------------
// The sequence.

TEST(Startup, BuildsScalesAndShowsTheWindowThenPlace01)
{
    StartGame game;
    // Both flags are set before the start so that clearing them can be observed; the checks for
    // false below would prove little on flags nobody had set.
    game.g().state.bflag.set(1, true);
    game.g().state.bflag.set(1000, true);

    ASSERT_TRUE(game.start()) << game.boxes().toStdString();

    Game& g = game.g();
    MainWindow& w = game.w();
    EXPECT_TRUE(game.platform().boxes().empty()) << game.boxes().toStdString();
    EXPECT_FALSE(game.platform().ended());
    EXPECT_EQ(g.state.currentSkin, "test");
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Testspiel");
    // The window takes the whole screen of 960 by 540, not the design size. The difference in
    // proportion is made up by the shift of its contents.
    EXPECT_EQ(w.width(), 960);
    EXPECT_EQ(w.height(), 540);
    // The Bild entry, scaled once: factor 1.8, shift 120.
    EXPECT_FLOAT_EQ(w.vergrößerungsfaktor, 1.8f);
    // The factor is the smaller of 540 / 300 = 1.8 and 960 / 400 = 2.4. The design is then 400 *
    // 1.8 = 720 wide, leaving (960 - 720) / 2 = 120 on the left. Bild=20;0;200;400 gives top 20 *
    // 1.8 = 36 and height 200 * 1.8 = 360. Scaling twice would make the width 1296.
    EXPECT_FLOAT_EQ(w.bild.left(), 120);
    EXPECT_FLOAT_EQ(w.bild.top(), 36);
    EXPECT_FLOAT_EQ(w.bild.width(), 720);
    EXPECT_FLOAT_EQ(w.bild.height(), 360);
    // 180 * 1.8 = 324 with no shift added, because the design fills the full height: 300 * 1.8 =
    // 540.
    EXPECT_FLOAT_EQ(w.skinlabel(1)->top(), 324);
    // The box was styled at design size before the scaling multiplied the fonts.
    EXPECT_NEAR(w.Label3.font().size, 10 * 1.8, 1e-4);
    EXPECT_EQ(w.Label3.foreColor(), 255);
    EXPECT_TRUE(w.Player.loop());
    EXPECT_FALSE(g.state.bflag[1]);
    EXPECT_FALSE(g.state.bflag[1000]);
    EXPECT_EQ(g.state.cflag[9], 1) << "the start script ran";
    // Place 01 with its object, scaled around bild's corner.
    EXPECT_EQ(g.state.currentBild, "01");
    // Stops here when the object was not loaded, since the next checks dereference the pointer.
    ASSERT_NE(w.skinimage(1), nullptr);
    // The left edge is the fifth field of Image1, 20, and the fourth field, 10, is the top. The
    // result is 156.
    EXPECT_FLOAT_EQ(w.skinimage(1)->left(), 120 + 20 * 1.8f);
    EXPECT_TRUE(w.skinimage(1)->visible());
}

// Each "wenn" writes 1 if its flag is still set and 2 if it was cleared, so a script that did not
// run cannot pass for cleared flags. The start script also sets bflag 7, which the Onload of place
// 01 turns into 5; loaded before the script, the place would write 6.
TEST(Startup, TheStartScriptSeesClearedFlagsAndRunsBeforePlace01)
{
    StartGame game;
    game.writeScript({"[Start]",
                      "Start=Mult3;wenn|bflag+|1000|cflg%1%1|cflg%1%2;wenn|bflag+|1|cflg%2%1|cflg%2%2;bflg%7%True",
                      "[01]", "Onload=wenn|bflag+|7|cflg%3%5|cflg%3%6"});
    game.g().state.bflag.set(1, true);
    game.g().state.bflag.set(1000, true);

    ASSERT_TRUE(game.start()) << game.boxes().toStdString();

    EXPECT_EQ(game.g().state.cflag[1], 2);
    EXPECT_EQ(game.g().state.cflag[2], 2);
    EXPECT_EQ(game.g().state.cflag[3], 5) << "place 01 was loaded after the start script";
}

// A deliberate end also makes start() return false, but with exit status 0 and without a box,
// unlike the fatal cases further down.
TEST(Startup, EndInTheStartScriptEndsTheProgramBeforeAnyPlace)
{
    StartGame game({}, "ende");

    EXPECT_FALSE(game.start());

    EXPECT_TRUE(game.platform().ended());
    EXPECT_EQ(game.platform().exitStatus(), 0);
    EXPECT_TRUE(game.g().state.currentBild.isEmpty());
    EXPECT_TRUE(game.platform().boxes().empty()) << game.boxes().toStdString();
}

TEST(Startup, AMissingPictureOfPlace01IsReportedAndTheGameGoesOn)
{
    StartGame game;
    // The constructor wrote this picture, so it has to be removed after construction and before
    // start().
    QFile::remove(game.folder.realPath("data/bilder/01.jpg"));

    EXPECT_TRUE(game.start());

    EXPECT_FALSE(game.platform().ended());
    EXPECT_EQ(game.platform().boxes().size(), 1u) << game.boxes().toStdString();
    EXPECT_TRUE(game.w().visible());
    // A place whose picture cannot be loaded does not become the current one, although start()
    // returns true and the window is shown.
    EXPECT_TRUE(game.g().state.currentBild.isEmpty());
}

TEST(Startup, ABrokenObjectOfPlace01IsAGameErrorNotAFatalOne)
{
    StartGame game;
    // "oben" stands in the fourth field, where a number belongs; the box has to name exactly this
    // entry and field.
    game.writeScript({"[01]", "Image1=0;0;True;oben;20;1;1;False;vase.png;True;0"});

    EXPECT_TRUE(game.start());

    EXPECT_FALSE(game.platform().ended());
    ASSERT_EQ(game.platform().boxes().size(), 1u);
    EXPECT_TRUE(game.platform().boxes()[0].text.contains("Eintrag Image1, Feld 4")) << game.boxes().toStdString();
    // These words are part of the sentence that closes a fatal message, so their absence shows
    // that the error took the path of game errors.
    EXPECT_FALSE(game.platform().boxes()[0].text.contains("nicht gestartet"));
}

// ---------------------------------------------------------------------------------------------------------
// Fatal errors: one message box that names the file, the entry and the field, then the end.

struct FatalCase {
    const char* name;
    // Damages the finished game folder before start() runs. It is a plain function pointer, so the
    // lambdas in the table cannot capture anything.
    void (*spoil)(StartGame& game);
    // Pieces that must all occur in the text of the single box, in whatever order.
    QStringList says;
};

// Writes a skin with nothing but its Form section. The default for bild is valid, so a case that
// spoils the Form entry fails for that reason alone; cases about Bild pass kForm and their own
// entry.
void writeForm(StartGame& game, const QString& form, const QString& bild = kBild)
{
    game.writeSkin({"[Form]", form, bild});
}

// Fields are counted from 1: in "Bild=20;0;;400;1;0;0" the empty one is field 3. A 0 in a picture
// or pointer field names no file, so the other rows need none. Where a file is missing or
// unusable, the message must name both the skin file and that file.
const FatalCase kFatalCases[] = {
    {"no config.ini", [](StartGame& g) { QFile::remove(g.folder.realPath("config.ini")); }, {"\\config.ini"}},
    {"config.ini names no skin", [](StartGame& g) { g.folder.write("config.ini", "[Skin]\r\n"); },
     {"\\config.ini", "Abschnitt Skin", "Eintrag Skin"}},
    {"the skin names no file", [](StartGame& g) { g.folder.write("config.ini", "[Skin]\r\nSkin=fehlt\r\n"); },
     {"\\skins\\fehlt.fim"}},
    {"no Bild entry", [](StartGame& g) { g.writeSkin({"[Form]", kForm}); }, {"\\skins\\test.fim", "Bild"}},
    {"a Bild field that is empty", [](StartGame& g) { writeForm(g, kForm, "Bild=20;0;;400;1;0;0"); },
     {"\\skins\\test.fim", "Eintrag Bild, Feld 3"}},
    {"a Bild field that is no number", [](StartGame& g) { writeForm(g, kForm, "Bild=20;links;200;400;1;0;0"); },
     {"\\skins\\test.fim", "Eintrag Bild, Feld 2", "links"}},
    {"a Bild pointer that is missing", [](StartGame& g) { writeForm(g, kForm, "Bild=20;0;200;400;1;0;lupe.cur"); },
     {"\\skins\\test.fim", "Eintrag Bild, Feld 7", "\\skins\\lupe.cur"}},
    {"no Form entry", [](StartGame& g) { g.writeSkin({"[Form]", kBild}); },
     {"\\skins\\test.fim", "Eintrag Form", "Feld 2"}},
    {"a design height that is no number", [](StartGame& g) { writeForm(g, "Form=T;hoch;400;0;Arial;8;False;0;0"); },
     {"\\skins\\test.fim", "Feld 2 des Eintrags Form", "hoch"}},
    {"a design width that is no number", [](StartGame& g) { writeForm(g, "Form=T;300;breit;0;Arial;8;False;0;0"); },
     {"\\skins\\test.fim", "Feld 3 des Eintrags Form", "breit"}},
    {"a design height of 0", [](StartGame& g) { writeForm(g, "Form=T;0;400;0;Arial;8;False;0;0"); },
     {"\\skins\\test.fim", "Feld 2 des Eintrags Form", "größer als 0"}},
    {"a background that is missing", [](StartGame& g) { writeForm(g, "Form=T;300;400;0;Arial;8;False;bg.jpg;0"); },
     {"\\skins\\test.fim", "Eintrag Form, Feld 8", "\\skins\\bg.jpg"}},
    {"a window pointer that is no cursor",
     [](StartGame& g) {
         // The file exists but its contents are no cursor, so this row covers a failure in reading
         // it, not in finding it.
         g.folder.writeBytes("skins/zeiger.cur", "kaputt");
         writeForm(g, "Form=T;300;400;0;Arial;8;False;0;zeiger.cur");
     },
     {"\\skins\\test.fim", "Eintrag Form, Feld 9", "\\skins\\zeiger.cur"}},
    {"a button field that is no number",
     [](StartGame& g) { g.writeSkinWithObjects({"Button1=Los;10;20;hoch;50;Arial;8;False;True;0"}); },
     {"\\skins\\test.fim", "Eintrag Button1, Feld 4", "hoch"}},
    {"a label border style of 5",
     [](StartGame& g) { g.writeSkinWithObjects({"Label1=;180;0;20;400;Arial;8;False;0;255;True;0;5"}); },
     {"\\skins\\test.fim", "Eintrag Label1, Feld 13"}},
    {"an achievement field that is no number",
     [](StartGame& g) { g.writeSkinWithObjects({"[Achievement]", "Icon=5;fünf;40;40"}); },
     {"\\skins\\test.fim", "Achievement", "Eintrag Icon, Feld 2"}},
};

class FatalStartup : public ::testing::TestWithParam<FatalCase> {};
void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.name; }

TEST_P(FatalStartup, ShowsOneMessageAndEndsWithAFailureStatus)
{
    const FatalCase& c = GetParam();
    StartGame game;
    // Has to come before start(), which reads the files.
    c.spoil(game);

    EXPECT_FALSE(game.start());

    const auto& boxes = game.platform().boxes();
    // Exactly one box: an error must not be reported again on its way out. The assertion also
    // guards the access to boxes[0].
    ASSERT_EQ(boxes.size(), 1u) << game.boxes().toStdString();
    const HeadlessPlatform::ShownBox& box = boxes[0];
    EXPECT_EQ(box.title, "Fabelkraft");
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    for (const QString& part : c.says)
        EXPECT_TRUE(box.text.contains(part)) << "missing \"" << part.toStdString() << "\" in " << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("Das Spiel kann nicht gestartet werden.")) << box.text.toStdString();
    EXPECT_TRUE(game.platform().ended());
    EXPECT_NE(game.platform().exitStatus(), 0);
    // Nothing of the game ran.
    EXPECT_EQ(game.g().state.cflag[9], 0);
    EXPECT_TRUE(game.g().state.currentBild.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Startup, FatalStartup, ::testing::ValuesIn(kFatalCases), CaseName());

} // namespace
