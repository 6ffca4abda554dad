// Playing by itself: tiny games that can be finished, that have dead ends (an item used up on the wrong
// object, a door that locks for good), an achievement that can never be earned, endless loops of places;
// the walkthrough found replays in the game to its end; the game folder is never written to.
#include "app/events.h"
#include "language/commands.h"
#include "editor/editorevents.h"
#include "support/checkgame.h"
#include "game/game.h"
#include "scene/skinswitch.h"
#include "support/headless_game.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

namespace {

using namespace checktest;

// A game that uses every kind of command and can be finished: take the key (01, object 2), go to the hut
// (object 1), open its door with the key, go through it. The stone (object 3) thrown twice earns "Werfer";
// the pebble (object 4), taken once, has a script of its own; the hut's film switches to the skin "zwei".
const QStringList kFinishable{
    "[Start]", "Start=cflg%1%0",
    "[01]", "Hintergrundmusik=lied.mp3", "Onload=wenn|bflag-|1|extrBegrüßung|mesgWieder da.", "Unload=801%2;802%4",
    "Image1=" + image(), "Name1=Weg zur Hütte", "Aktion1=lade02",
    "Image2=" + image("b.png"), "Name2=Schlüssel", "Aktion2=Mult3;inv+Schlüssel;unlo%2%801;playklick",
    "Image3=" + image(), "Name3=Stein",
    "Aktion3=Mult2;cflg%1%+;wenn|cflag>1|1|extrWurf|mesgPlatsch.",
    "Image4=" + image(), "Name4=Kiesel", "Aktion4=Mult2;inv+Kiesel;unlo%4%802",
    "[02]", "Onload=intr%1%mesgTropf.%2%mesgTropf, tropf.",
    "Image1=" + image(), "Name1=Weg zurück", "Aktion1=Mult2;int-;lade01",
    "Image2=" + image("b.png"), "Name2=Tür", "Aktion2=wenn|bflag+|5|extrTürAuf|mesgDie Tür ist verschlossen.",
    "Image3=" + image(), "Name3=Film", "Aktion3=plvi#film#False#extrNachDemFilm",
    "Itemsuche=item2%Schlüssel%5%True%mesgDie Tür springt auf.",
    "[Sonderaktionen]", "Begrüßung=Mult2;bflg%1%True;txco0000FF", "Wurf=wenn|aflag-|1|achiWerfer|mesgSchon wieder.",
    "NachDemFilm=wenn|devmode||mesgEntwickler|skinzwei", "TürAuf=wenn|itmch|Kiesel|ende|Mult2;wait1;ende",
    "[Items]", "Kiesel=mesgEin glatter Kiesel."};

// Supplies what kFinishable refers to, so that a check of it can come out without findings.
// "Werfer" gets number 1 because the script tests aflag 1 before awarding it. The script names
// sound and film without their extensions, "klick" and "film", while the files carry them.
void makeFinishable(CheckGame& game)
{
    game.item("Schlüssel", "Er passt!|Er passt hier nicht.");
    game.item("Kiesel");
    game.achievement("Werfer", 1);
    game.write("skins/zwei.fim", skinLines("Zweite Skin"));
    game.write("data/Hintergrundmusik/lied.mp3", "mp3");
    game.write("data/sound/klick.wav", "wav");
    game.write("data/video/film.avi", "avi");
}

// Steps in the skin "test", where these games stay.
Step click(const QString& place, int object) { return Step{Step::Kind::Click, place, object, {}, 0, 0, false, "test"}; }
// Using an item needs its slot besides its name. In the ways expected here the key is the first
// item taken, so its slot is 1.
Step use(const QString& place, const QString& item, int slot, int object)
{
    return Step{Step::Kind::UseItem, place, object, item, slot, 0, false, "test"};
}

// The tests get their report through this call, except the one about the bound, which has to pass
// options of its own.
CheckReport explored(const CheckGame& game) { return game.check(true); }

TEST(Exploration, FindsTheShortestWayToTheEndAndToEveryAchievement)
{
    CheckGame game(kFinishable, {"01", "02"});
    makeFinishable(game);
    const CheckReport report = explored(game);
    const Exploration& e = report.exploration;

    EXPECT_TRUE(report.findings.isEmpty()) << describe(report.findings);
    EXPECT_TRUE(e.complete);
    EXPECT_TRUE(e.endReachable);
    // Object 2 gives the key and object 1 leads to the hut. The key used on the door sets bflag 5,
    // and the click on the open door then reaches "ende" whether or not the pebble was taken.
    // Stone, pebble and film are detours and must not appear.
    EXPECT_EQ(e.endWalkthrough, Walkthrough({click("01", 2), click("01", 1), use("02", "Schlüssel", 1, 2), click("02", 2)}));
    // The first throw raises cflag 1 to 1, which is not yet more than 1. The second makes it 2,
    // and "Wurf" awards the achievement because aflag 1 is still clear.
    EXPECT_EQ(e.achievementWalkthroughs.value("Werfer"), Walkthrough({click("01", 3), click("01", 3)}));
    EXPECT_TRUE(e.places.unreached.isEmpty() && e.items.unreached.isEmpty() && e.achievements.unreached.isEmpty());
    // Nothing in this game spoils the way to the end: the item search of the hut accepts the key
    // on the door alone, and both branches of "TürAuf" end the game.
    EXPECT_EQ(e.deadEndStates, 0);
}

// The comparison with an expected list shows that the search is right about its own model;
// replaying the steps in a real game shows that the model agrees with the game.
TEST(Exploration, TheWayToTheEndReplaysInTheGame)
{
    CheckGame game(kFinishable, {"01", "02"});
    makeFinishable(game);
    const Walkthrough way = explored(game).exploration.endWalkthrough;
    TestGame test(game.folder.path());
    replay(test, way);
    EXPECT_TRUE(test.platform.ended());
}

// Every file and folder with its size, time and contents: a write, even of a file removed again, changes it.
QMap<QString, QByteArray> folderState(const QString& path)
{
    QMap<QString, QByteArray> state;
    // Hidden entries are included so that a write to one is noticed, and ".." is left out because
    // changes outside the game folder must not count.
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    // The iterator lists what is inside the folder but not the folder itself. A file created and
    // removed directly in it would leave its trace in this time alone.
    state.insert(".", QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch()));
    while (it.hasNext()) {
        const QString file = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray what = QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ' + QByteArray::number(info.size());
        // Folders have no contents to read, so their time and size have to do.
        if (info.isFile()) {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            // The hash catches a file rewritten with other contents of the same length within the
            // resolution of the file time.
            what += ' ' + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
        }
        // Keys are relative to the folder, so an added, removed or renamed entry changes the set
        // of keys and makes the maps unequal.
        state.insert(QDir(path).relativeFilePath(file), what);
    }
    return state;
}

TEST(Exploration, NeverWritesIntoTheGameFolder)
{
    CheckGame game(kFinishable, {"01", "02"});
    makeFinishable(game);
    // A saved game lies there before the first snapshot, so overwriting or deleting it would show
    // as well.
    game.write("data/Spielstände/Save1.ini", "[Bild]\r\nAktuell=02\r\nSkin=zwei\r\n");
    // Taken after the last file of the setup is written; anything written later would look like a
    // write by the search.
    const QMap<QString, QByteArray> before = folderState(game.folder.path());

    const CheckReport report = explored(game);
    // A search that stopped early might not have reached the film in the hut, whose script
    // switches the skin, and the comparison would then prove less.
    ASSERT_TRUE(report.exploration.complete);
    EXPECT_EQ(folderState(game.folder.path()), before);

    // The game itself writes there when it switches skins, as the exploration did: the comparison sees it.
    TestGame test(game.folder.path());
    ASSERT_TRUE(startGame(test.game, &editorEvents()));
    switchSkin(test.game, "zwei");
    EXPECT_NE(folderState(game.folder.path()), before);
}

struct DeadEndCase {
    const char* name;
    QStringList script;
    Walkthrough way; // the way into the first dead end
};

// In the first game the key used on object 2 sets bflag 4 and is gone, while the door at object 3
// waits for bflag 5, which needs the key. In the second, object 1 sets bflag 9, nothing clears it,
// and the gate opens only while it is clear. Both games can be won by another order of clicks, and
// the way listed is the shortest into the trap.
const DeadEndCase kDeadEnds[] = {
    {"the key used up on the wrong object",
     {"[01]", "Unload=801%1", "Image1=" + image(), "Aktion1=Mult2;inv+Schlüssel;unlo%1%801",
      "Image2=" + image(), "Aktion2=mesgEin tiefes Loch.", "Image3=" + image("b.png"),
      "Aktion3=wenn|bflag+|5|lade02|mesgVerschlossen.",
      "Itemsuche=Mult2;item2%Schlüssel%4%True%mesgWeg ist er.;item3%Schlüssel%5%True%mesgOffen.",
      "[02]", "Image1=" + image(), "Aktion1=ende"},
     {click("01", 1), use("01", "Schlüssel", 1, 2)}},
    {"a door that locks for good",
     {"[01]", "Image1=" + image(), "Aktion1=bflg%9%True", "Image2=" + image("b.png"),
      "Aktion2=wenn|bflag-|9|lade02|mesgDas Tor ist für immer zu.", "[02]", "Image1=" + image(), "Aktion1=ende"},
     {click("01", 1)}},
};

class DeadEnds : public ::testing::TestWithParam<DeadEndCase> {};
void PrintTo(const DeadEndCase& c, std::ostream* out) { *out << c.name; }

TEST_P(DeadEnds, AreFoundWithTheirWayThere)
{
    const DeadEndCase& c = GetParam();
    CheckGame game(c.script, {"01", "02"});
    // The second script does not hand out the key. That does no harm, because the test looks for
    // one finding among others and not for an exact list.
    game.item("Schlüssel", "Passt.|Passt nicht.");
    const CheckReport report = explored(game);
    const Exploration& e = report.exploration;

    ASSERT_TRUE(e.complete);
    // A dead end is a state from which the end is out of reach, so it is reported even though the
    // game as a whole can be finished.
    EXPECT_TRUE(e.endReachable);
    // Guards the calls of front() below.
    ASSERT_FALSE(e.deadEnds.isEmpty());
    EXPECT_EQ(e.deadEnds.front().walkthrough, c.way);
    EXPECT_EQ(e.deadEnds.front().place, "01");
    // The warning has to carry the same walkthrough as the exploration, so that its reader can
    // play into the trap.
    const auto warned = std::find_if(report.findings.begin(), report.findings.end(), [&](const Finding& f) {
        return f.severity == Severity::Warning && f.section == "01" && f.message.startsWith("Sackgasse") &&
               f.walkthrough == c.way;
    });
    EXPECT_NE(warned, report.findings.end()) << describe(report.findings);
    // A dead end is a warning, and warnings leave the exit status at 0; the endless loop further
    // down is an error and gives 1.
    EXPECT_EQ(report.exitStatus(), 0) << describe(report.findings);
}

INSTANTIATE_TEST_SUITE_P(Exploration, DeadEnds, ::testing::ValuesIn(kDeadEnds), CaseName());

TEST(Exploration, NamesAnAchievementThatCanNeverBeEarned)
{
    // The script writes no other value than 1 to cflag 1 and touches no other cflag, so the
    // condition of object 2 cannot come true however often it is clicked.
    CheckGame game({"[01]", "Image1=" + image(), "Aktion1=achiLeicht", "Image2=" + image(),
                    "Aktion2=wenn|cflag>5|1|achiNie|cflg%1%1", "Image3=" + image(), "Aktion3=ende"});
    game.achievement("Leicht", 1);
    game.achievement("Nie", 2);
    const CheckReport report = explored(game);

    EXPECT_EQ(report.exploration.achievements.reached, QStringList{"Leicht"});
    EXPECT_EQ(report.exploration.achievements.unreached, QStringList{"Nie"});
    // The finding belongs to the entry of the achievement in verweise.dat, not to the script line
    // that would award it.
    const auto warned = std::find_if(report.findings.begin(), report.findings.end(), [](const Finding& f) {
        return f.file == "\\data\\achievements\\verweise.dat" && f.section == "Achievements" && f.entry == "Nie" &&
               f.severity == Severity::Warning;
    });
    EXPECT_NE(warned, report.findings.end()) << describe(report.findings);
}

TEST(Exploration, AnEndlessLoopOfPlacesWithoutWayOutIsAnError)
{
    // Object 2 of place 02 holds the one "ende", but it waits for bflag 3, which nothing in the
    // script sets.
    CheckGame game({"[01]", "Image1=" + image(), "Aktion1=lade02", "[02]", "Image1=" + image(), "Aktion1=lade01",
                    "Image2=" + image("b.png"), "Aktion2=wenn|bflag+|3|ende|mesgNoch nicht."},
                   {"01", "02"});
    const CheckReport report = explored(game);

    EXPECT_TRUE(report.exploration.complete);
    // One state for each place: going back and forth changes no flag, so a place met again counts
    // as the same state and the search finishes despite the loop.
    EXPECT_EQ(report.exploration.states, 2);
    EXPECT_FALSE(report.exploration.endReachable);
    // The error is expected at the action that holds the unreachable "ende", the spot where an
    // author would look first.
    const auto error = std::find_if(report.findings.begin(), report.findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error && f.section == "02" && f.entry == "Aktion2" && f.message.contains("nicht beenden");
    });
    EXPECT_NE(error, report.findings.end()) << describe(report.findings);
    EXPECT_EQ(report.exitStatus(), 1);
}

TEST(Exploration, PlacesWhoseOnloadsLoadEachOtherAreMetWhilePlaying)
{
    CheckGame game({"[01]", "Onload=lade02", "Image1=" + image(), "Aktion1=ende", "[02]", "Onload=lade01", "Image1=" + image(),
                    "Aktion1=ende"},
                   {"01", "02"});
    const CheckReport report = explored(game);

    // Asking for a walkthrough as well makes sure that the finding comes from playing, since it
    // has to tell the steps that lead into the loop.
    const auto met = std::find_if(report.findings.begin(), report.findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error && f.entry == "Onload" && f.message.contains("ohne Ende selbst") && f.walkthrough;
    });
    EXPECT_NE(met, report.findings.end()) << describe(report.findings);
}

TEST(Exploration, AFaultTheStaticChecksFoundIsNotReportedAgainWhenPlayingMeetsIt)
{
    // Place 02 has two pictures that do not exist and an unknown command between two separators.
    // The search enters the place and meets these faults a second time.
    CheckGame game({"[01]", "Image1=" + image(), "Name1=Weg", "Aktion1=lade02", "[02]", "Image1=" + image("weg.png"),
                    "Name1=Weg", "Aktion1=ende", "Image2=" + image("fort.png"), "Name2=Fort", "Aktion2=ende",
                    "Image3=" + image(), "Name3=Befehl", "Aktion3=Mult2;xyzw;ende"},
                   {"01", "02"});
    const CheckReport report = explored(game);

    EXPECT_TRUE(report.exploration.endReachable);
    QStringList where;
    for (const Finding& f : report.findings)
        where << f.section + " " + f.entry;
    // The whole list is compared, with its order and length, so a repeated finding fails the test
    // just as a lost one does.
    EXPECT_EQ(where, QStringList({"02 Image1", "02 Image2", "02 Aktion3"})) << describe(report.findings);
}

TEST(Exploration, StopsAtItsBoundAndSaysSo)
{
    CheckGame game(kFinishable, {"01", "02"});
    makeFinishable(game);
    CheckOptions options;
    // Well below what this game needs, so the search has to stop in the middle.
    options.maxStates = 3;
    const CheckReport report = checkGame(gameCommands(), game.folder.path(), options);
    const Exploration& e = report.exploration;

    EXPECT_FALSE(e.complete);
    // The bound is exact: the third state is still counted and no fourth is added.
    EXPECT_EQ(e.states, 3);
    EXPECT_EQ(e.stoppedBy, "states");
    // The text report must tell its reader that the result is partial, and at which bound.
    EXPECT_TRUE(reportText(report).contains("abgebrochen an der Grenze von 3 Zuständen")) << reportText(report).toStdString();
    // What a partial search did not reach may still be reachable: no warnings about it, no error for the end.
    EXPECT_EQ(report.errors(), 0) << describe(report.findings);
    EXPECT_TRUE(std::none_of(report.findings.begin(), report.findings.end(),
                             [](const Finding& f) { return f.message.contains("nie erreicht"); }));
}

} // namespace
