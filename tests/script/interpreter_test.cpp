// The interpreter: command sequences and their count, the skip of a full bag, nesting and re-entry, the two
// message boxes, "extr", "wait" and "ende", and what a script that fails or starts itself without end leaves
// of the game. "play" commands are the trace of what ran (PlaceGame::played).
#include "support/locale_scope.h"
#include "support/printqstring.h"
#include "script/interpreter.h"

#include "app/events.h"
#include "support/placegame.h"
#include "scene/scene.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

const QString kMissing = QStringLiteral("Kein Skript vorhanden");
const QString kInvalidTitle = QStringLiteral("Ungültige Anweisung im Ablaufskript");

QString invalid(const QString& command)
{
    return "Fehler in Befehl:\r\n '" + command +
           "' \r\nÜberprüfen sie diese Zeile oder wenden sie sich an den Spiele-Ersteller.";
}

void fillBag(Game& g)
{
    for (int slot = 1; slot <= 12; ++slot)
        g.state.inv.set(slot, QString("Ding%1.jpg").arg(slot));
}

// The special scripts that the sequence cases start.
const QStringList kSpecials = {
    "[Sonderaktionen]",
    "Innen=Mult2;playb;playc",
    "Lang=Mult3;playb;playc;playd",
    "Voll=Mult3;playb;inv+Seil;playc",
    "Zweig=wenn|bflag-|1|Mult2;playb;playc|playx",
};

// ---------------------------------------------------------------------------------------------------------
// Sequences: which commands run, and which boxes they meet on the way.

struct SequenceCase {
    const char* name;
    QString script;
    QStringList played;
    QStringList boxes;
    bool fullBag = false;
};

const SequenceCase kSequences[] = {
    {"a sequence runs its commands in order", "Mult3;playa;playb;playc", {"a", "b", "c"}, {}},
    {"the count is the header's last character", "Mult12;playa;playb;playc", {"a", "b"}, {}},
    {"a count above the commands meets the missing script", "Mult5;playa;playb", {"a", "b"}, {kMissing}},
    {"an empty command stops the sequence there", "Mult3;playa;;playc", {"a"}, {kMissing}},
    {"Mult0 runs only the first command", "Mult0;playa;playb", {"a"}, {}},
    {"mult in small letters takes fields but no count", "mult3;playa;playb;playc", {"a"}, {}},
    {"MULT in capitals takes fields but no count", "MULT2;playa;playb", {"a"}, {}},
    {"command words in any case", "Mult2;PLAYa;pLaYb", {"a", "b"}, {}},
    {"an unknown word is reported and the sequence goes on", "Mult3;playa;xyzw;playc", {"a", "c"}, {invalid("xyzw")}},
    {"the box names the command as it stood", "Mult2;Xyzw mit Text;playb", {"b"}, {invalid("Xyzw mit Text")}},
    {"a word shorter than four letters", "pla", {}, {invalid("pla")}},
    {"a blank before the word", " playa", {}, {invalid(" playa")}},
    {"nix is no command", "nix", {}, {invalid("nix")}},
    {"the empty script", "", {}, {kMissing}},
    {"a script that is no sequence is one command, semicolons and all", "playa;playb", {"a;playb"}, {}},
    {"a header that does not end in a digit runs nothing", "Multx;playa", {}, {invalid("Multx")}},
    {"a nested script runs to its end before the next command", "Mult3;playa;extrInnen;playd",
     {"a", "b", "c", "d"}, {}},
    {"a nested sequence keeps its own count", "Mult2;extrLang;playz", {"b", "c", "d", "z"}, {}},
    {"a branch that is a sequence runs completely first", "Mult2;extrZweig;playd", {"b", "c", "d"}, {}},
    {"special script names match without regard to case", "extrINNEN", {"b", "c"}, {}},
    {"a special script without entry stops only itself", "Mult2;extrFehlt;playb", {"b"}, {kMissing}},
    {"a place name that leads out of the folder is a missing place", "Mult2;lade..\\..\\data\\bilder\\01;playb",
     {"b"}, {"Bild ..\\..\\data\\bilder\\01 nicht gefunden."}},
    // "inv+" with a full bag leaves out the next command.
    {"full bag: the next command is left out and the third runs", "Mult3;inv+Seil;playx;playy", {"y"}, {}, true},
    {"full bag in the last command ends the sequence", "Mult2;playx;inv+Seil", {"x"}, {}, true},
    {"full bag: a left-out inv+ asks for nothing", "Mult4;inv+Seil;inv+Stein;playx;playy", {"x", "y"}, {}, true},
    {"a bag with room leaves nothing out", "Mult3;inv+Seil;playx;playy", {"x", "y"}, {}, false},
    {"the skip belongs to the nested sequence", "Mult3;playa;extrVoll;playd", {"a", "b", "d"}, {}, true},
    // A skip over the empty field behind the last command must not wrap round to the header and the
    // first commands again.
    {"full bag: past its last field a sequence meets only empty commands", "Mult6;playa;inv+Seil", {"a"}, {kMissing},
     true},
};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class Sequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, RunsTheCommandsTheRulesSay)
{
    const SequenceCase& c = GetParam();
    PlaceGame game(kSpecials);
    game.folder.writePicture("data/objekte/Seil.jpg", 16, 16); // the item the cases put in
    if (c.fullBag)
        fillBag(game.g());
    const QString script = c.script;

    runScript(game.g(), script, 0);

    EXPECT_EQ(game.played(), c.played);
    EXPECT_EQ(game.platform().boxTexts(), c.boxes);
    EXPECT_EQ(script, c.script) << "the caller's text is not changed";
    if (c.fullBag) {
        EXPECT_EQ(game.status(), "Deine Taschen sind voll.");
        EXPECT_EQ(game.g().frmMain.Timer1.interval(), 2000);
    }
    if (c.script.contains("inv+") && !c.fullBag) {
        EXPECT_EQ(game.g().state.inv[1], "Seil.jpg");
    }
    EXPECT_EQ(game.g().scriptDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(Interpreter, Sequence, ::testing::ValuesIn(kSequences), CaseName());

TEST(Interpreter, TheTwoBoxesHaveTheirTitlesIconsAndButtons)
{
    PlaceGame game({});
    runScript(game.g(), "Mult2;MeSgHallo;xyzw", 0);
    runScript(game.g(), "Mult3;playa;;playc", 0);

    EXPECT_EQ(game.status(), "Hallo");
    const auto& boxes = game.platform().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, invalid("xyzw"));
    EXPECT_EQ(boxes[0].title, kInvalidTitle);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(boxes[1].text, kMissing);
    EXPECT_EQ(boxes[1].title, "Fabelkraft");
    EXPECT_EQ(boxes[1].icon, MsgIcon::None);
    EXPECT_EQ(boxes[1].buttons, MsgButtons::Ok);
}

TEST(Interpreter, TheSecondTextReplacesTheFirstAtOnce)
{
    PlaceGame game({});
    runScript(game.g(), "Mult2;mesgA;mesgBeta", 0);
    EXPECT_EQ(game.status(), "Beta");
    EXPECT_EQ(game.g().frmMain.Timer1.interval(), 1250) << "the time of the second text";
}

// A place loaded in the middle of a sequence runs its own Onload script first; the rest of the sequence
// then works on the new place.
TEST(Interpreter, ASequenceGoesOnWithThePlaceItLoaded)
{
    PlaceGame game({"[01]", "Image1=" + image(0, 0, "a.png"), //
                    "[02]", "Onload=playonload", "Image1=" + image(0, 0, "a.png"), "Image2=" + image(0, 0, "b.png")});
    loadBild(game.g(), "01");

    runScript(game.g(), "Mult4;playa;lade02;unlo%1%801;playd", 0);

    EXPECT_EQ(game.played(), (QStringList{"a", "onload", "d"}));
    EXPECT_EQ(game.g().state.currentBild, "02");
    EXPECT_EQ(game.objects(), std::vector<int>{2});
    EXPECT_TRUE(game.platform().boxes().empty());
}

// While a place change fades its music, pending events run: an interval step starts a second script in the
// middle of the first, and each keeps its own place in its own sequence.
TEST(Interpreter, AScriptStartedWhileAnotherWaitsKeepsItsOwnSequence)
{
    PlaceGame game({"[01]", "Hintergrundmusik=wald.mp3", "[02]", "Hintergrundmusik=meer.mp3"});
    game.folder.write("config.ini", "[Optionen]\r\nMusicFade=True\r\n");
    loadBild(game.g(), "01");
    const GermanLocale german;
    runScript(game.g(), "intr%0,2%Mult2;playb;playc", 0);

    runScript(game.g(), "Mult3;playa;lade02;playd", 0);

    EXPECT_EQ(game.played(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(game.g().state.currentBild, "02");
    EXPECT_TRUE(game.platform().boxes().empty()) << game.platform().boxTexts().join(" | ").toStdString();
}

// ---------------------------------------------------------------------------------------------------------
// "wait": the program stands still; what fell due meanwhile runs after it.

TEST(Interpreter, WaitSleepsTheRoundedMillisecondsOfTheLocale)
{
    struct Case {
        const char* command;
        int sleep;
    };
    const Case kCases[] = {{"wait1,5", 1500}, {"wait2", 2000}, {"wait0,0015", 2}, {"wait0,0025", 2}, {"wait0", 0}};
    const GermanLocale german;
    for (const Case& c : kCases) {
        PlaceGame game({});
        runScript(game.g(), c.command, 0);
        EXPECT_EQ(game.platform().sleeps(), std::vector<int>{c.sleep}) << c.command;
        EXPECT_TRUE(game.platform().boxes().empty()) << c.command;
    }
}

TEST(Interpreter, ATextShownBeforeAWaitStaysUntilTheWaitIsOver)
{
    PlaceGame game({});
    runScript(game.g(), "Mult3;mesgHallo;wait5;playnachher", 0);
    EXPECT_EQ(game.platform().now(), 5000);
    EXPECT_EQ(game.status(), "Hallo") << "nothing ran during the wait";
    EXPECT_EQ(game.played(), QStringList{"nachher"});

    game.platform().advance(0);
    EXPECT_EQ(game.status(), "") << "the tick that fell due clears it right after";
}

TEST(Interpreter, ABadTimeInWaitIsReportedAndChangesNothing)
{
    for (const char* command : {"wait-1", "waitlange", "wait", "wait-0,5"}) {
        const GermanLocale german;
        PlaceGame game({});
        runScript(game.g(), QString("Mult2;%1;playb").arg(command), 0);
        EXPECT_TRUE(game.platform().sleeps().empty()) << command;
        EXPECT_EQ(game.platform().now(), 0) << command;
        EXPECT_EQ(game.platform().boxTexts(), QStringList{invalid(command)}) << command;
        EXPECT_EQ(game.played(), QStringList{"b"}) << command << ": the sequence goes on";
    }
}

// ---------------------------------------------------------------------------------------------------------
// "ende" ends the program at once, from however deep it is called.

TEST(Interpreter, EndeEndsTheProgramAtOnce)
{
    struct Case {
        const char* name;
        QString script;
        QStringList played;
    };
    const Case kCases[] = {
        {"in the middle of a sequence", "Mult3;playa;ende;playc", {"a"}},
        {"with text behind the word", "Mult2;EndeGut alles gut;playc", {}},
        {"from a special script in an Onload script", "Mult2;lade02;playz", {"y"}},
    };
    for (const Case& c : kCases) {
        PlaceGame game({"[02]", "Onload=Mult2;extrSchluss;playx", "Image1=" + image(0, 0, "a.png"),
                        "[Sonderaktionen]", "Schluss=Mult2;playy;ende"});
        const bool goesOn = atBoundary(game.g(), [&] { runScript(game.g(), c.script, 0); });
        EXPECT_FALSE(goesOn) << c.name;
        EXPECT_TRUE(game.platform().ended()) << c.name;
        EXPECT_EQ(game.platform().exitStatus(), 0) << c.name;
        EXPECT_EQ(game.played(), c.played) << c.name;
        EXPECT_TRUE(game.platform().boxes().empty()) << c.name << ": nothing is asked";
        EXPECT_EQ(game.g().scriptDepth, 0) << c.name;
    }
}

// The game ended while a script waited under a message box (a timer's "ende", the window closed): the rest
// of the script does not run, and the first end's status stands.
TEST(Interpreter, AnEndWhileABoxIsUpStopsTheScriptThatWaits)
{
    PlaceGame game({});
    game.platform().whileNextBoxShows([&] { game.platform().endProgram(3); });
    const bool goesOn = atBoundary(game.g(), [&] { runScript(game.g(), "Mult3;playa;xyzw;playc", 0); });
    EXPECT_FALSE(goesOn);
    EXPECT_EQ(game.played(), QStringList({"a"}));
    EXPECT_EQ(game.platform().exitStatus(), 3);
    EXPECT_EQ(game.g().scriptDepth, 0);
}

// ---------------------------------------------------------------------------------------------------------
// An error during play: one German message that says where to look, the action stops, the game goes on.

const QStringList kBrokenGame = {
    "[01]",
    "Image1=" + image(0, 0, "a.png"),
    "Image2=" + image(100, 100, "b.png"),
    "Aktion2=playweiter",
    "[03]",
    "Onload=Mult2;bflg%x%True;playnie",
    "Image1=" + image(0, 0, "a.png"),
    "Image2=" + image(100, 100, "b.png"),
    "Aktion2=playweiter",
    "[04]",
    "Onload=lade04",
    "Image1=" + image(0, 0, "a.png"),
    "Image2=" + image(100, 100, "b.png"),
    "Aktion2=playweiter",
    "[Sonderaktionen]",
    "Kaputt=cflg%sieben%1",
    "Nochmal=extrNochmal",
    "Hin=wenn|bflag-|1|extrHer|playx",
    "Her=wenn|bflag-|1|extrHin|playy",
};

struct FailureCase {
    const char* name;
    QString aktion; // Aktion1 of place 01, the object the player clicks
    QStringList mentioned;
    QString place;  // the place on screen afterwards
};

const FailureCase kFailures[] = {
    {"a field that does not convert", "Mult2;bflg%zwölf%True;playnie",
     {"bflg%zwölf%True", "zwölf", "[01]", "Aktion1", "\\data\\skript.txt"}, "01"},
    {"a counter raised past the 16-bit range", "Mult2;cflg%7%+;playnie",
     {"cflg%7%+", "32767", "[01]", "Aktion1", "\\data\\skript.txt"}, "01"},
    {"a counter set past the 16-bit range", "Mult2;cflg%7%40000;playnie", {"cflg%7%40000", "[01]", "Aktion1"}, "01"},
    {"a broken command in a special script", "Mult2;extrKaputt;playnie",
     {"cflg%sieben%1", "[Sonderaktionen]", "Kaputt", "\\data\\skript.txt"}, "01"},
    {"a broken command in an Onload script", "Mult2;lade03;playnie", {"bflg%x%True", "[03]", "Onload"}, "03"},
    // Scripts that start themselves without end are stopped before the stack is gone.
    {"a special script whose extr names itself", "extrNochmal",
     {"ruft sich ohne Ende selbst auf", "[Sonderaktionen]", "Nochmal"}, "01"},
    {"an Onload script that loads its own place", "Mult2;lade04;playnie",
     {"ruft sich ohne Ende selbst auf", "lade04", "[04]", "Onload"}, "04"},
    {"branches that call each other", "extrHin", {"ruft sich ohne Ende selbst auf", "[Sonderaktionen]"}, "01"},
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailureDuringPlay : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureDuringPlay, IsShownOnceAndTheGameGoesOn)
{
    const FailureCase& c = GetParam();
    QStringList lines = kBrokenGame;
    lines.insert(1, "Aktion1=" + c.aktion);
    // A screen twice the design size, so that an object scaled twice would show it.
    PlaceGame game(lines, {"01", "02", "03", "04"}, 1280, 960);
    game.g().frmMain.bild.setGeometry(0, 0, 1280, 960);
    game.g().state.cflag.set(7, 32767);
    loadBild(game.g(), "01");

    ASSERT_TRUE(game.platform().mouseDown(*game.g().frmMain.skinimage(1), MouseButton::Left, 0, 0));

    const auto& boxes = game.platform().boxes();
    ASSERT_EQ(boxes.size(), 1u) << game.platform().boxTexts().join(" | ").toStdString();
    for (const QString& text : c.mentioned)
        EXPECT_TRUE(boxes[0].text.contains(text)) << text.toStdString() << " in " << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(boxes[0].title, "Fabelkraft");
    EXPECT_FALSE(game.played().contains("nie")) << "the action stops";
    EXPECT_FALSE(game.platform().ended());
    EXPECT_EQ(game.g().scriptDepth, 0);
    EXPECT_EQ(game.g().state.cflag.get(7), 32767);

    // The place on screen stays playable.
    EXPECT_EQ(game.g().state.currentBild, c.place);
    Control* next = game.g().frmMain.skinimage(2);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->visible());
    EXPECT_EQ(next->width(), 40) << "scaled once";
    ASSERT_TRUE(game.platform().mouseDown(*next, MouseButton::Left, 0, 0));
    EXPECT_EQ(game.played().last(), "weiter");
    EXPECT_EQ(game.platform().boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Interpreter, FailureDuringPlay, ::testing::ValuesIn(kFailures), CaseName());

// Scripts have no loops: an author counts by letting a special script call itself. A count of six hundred
// (two nested scripts per step: the special script and its branch, 1200 levels, as deep as every build's
// stack allows) runs to its end; only a script that starts itself without end is stopped.
TEST(Interpreter, AScriptMayCallItselfOverAThousandLevelsDeep)
{
    PlaceGame game({"[Sonderaktionen]", "Zaehlen=Mult2;cflg%7%+;wenn|cflag<600|7|extrZaehlen|playfertig"});
    runScript(game.g(), "extrZaehlen", 0);
    EXPECT_EQ(game.g().state.cflag.get(7), 600);
    EXPECT_EQ(game.played(), QStringList{"fertig"});
    EXPECT_TRUE(game.platform().boxes().empty()) << game.platform().boxTexts().join(" | ").toStdString();
    EXPECT_EQ(game.g().scriptDepth, 0);
}

// ---------------------------------------------------------------------------------------------------------
// The messages that do not say where a script stands keep their texts and titles for players; in developer
// mode a second line names the entry the running script was read from.

struct PlaceLineCase {
    const char* name;
    QString aktion1;  // the script of Image 1
    int clicked;      // the Image clicked; 0: the script runs as direct input instead
    QString text;     // the box's text for players
    QString title;
    QString entry;    // "Abschnitt [01], Eintrag Aktion1" of the second line; "" for none
};

const PlaceLineCase kPlaceLines[] = {
    {"an invalid command", "xyzw", 1, invalid("xyzw"), kInvalidTitle, "Abschnitt [01], Eintrag Aktion1"},
    {"a place without picture", "lade99", 1, "Bild 99 nicht gefunden.", "Error", "Abschnitt [01], Eintrag Aktion1"},
    {"an Image without Aktion", "playa", 2, kMissing, "Fabelkraft", "Abschnitt [01], Eintrag Aktion2"},
    {"a missing script behind a sequence", "Mult2;playa", 1, kMissing, "Fabelkraft", "Abschnitt [01], Eintrag Aktion1"},
    {"a branch of a special script stands in its entry", "extrZweig", 1, invalid("xyzw"), kInvalidTitle,
     "Abschnitt [Sonderaktionen], Eintrag Zweig"},
    {"direct input has no entry", "", 0, invalid("xyzw"), kInvalidTitle, ""},
};

class PlaceLine : public ::testing::TestWithParam<PlaceLineCase> {};
void PrintTo(const PlaceLineCase& c, std::ostream* out) { *out << c.name; }

TEST_P(PlaceLine, OnlyInDeveloperMode)
{
    const PlaceLineCase& c = GetParam();
    for (const bool devMode : {false, true}) {
        SCOPED_TRACE(devMode ? "developer mode" : "playing");
        PlaceGame game({"[01]", "Image1=" + image(0, 0, "a.png"), "Aktion1=" + c.aktion1,
                        "Image2=" + image(0, 100, "a.png"), "[Sonderaktionen]", "Zweig=wenn|bflag-|1|xyzw|playx"});
        game.g().state.devMode = devMode;
        loadBild(game.g(), "01");

        if (c.clicked) {
            // A click as the window reports it: in developer mode the action runs when the button comes up.
            Control& object = *game.g().frmMain.skinimage(c.clicked);
            ASSERT_TRUE(game.platform().mouseDown(object, MouseButton::Left, 1, 1));
            ASSERT_TRUE(game.platform().mouseUp(object, MouseButton::Left, 1, 1));
        }
        else
            runScript(game.g(), "xyzw", 0);

        ASSERT_EQ(game.platform().boxes().size(), 1u) << game.platform().boxTexts().join(" | ").toStdString();
        const auto& box = game.platform().boxes()[0];
        const QString line = devMode && !c.entry.isEmpty() ? "\r\n(Datei \\data\\skript.txt, " + c.entry + ")" : "";
        EXPECT_EQ(box.text, c.text + line);
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(game.g().scriptOrigin, nullptr) << "no script runs any more";
    }
}

INSTANTIATE_TEST_SUITE_P(Interpreter, PlaceLine, ::testing::ValuesIn(kPlaceLines), CaseName());

} // namespace
