// The hint key, pressed as a player presses it, on tiny games: the three hints from a table of states (the
// start, one step before the end, an item held, a place behind another, an interval that must run, an end
// that cannot be reached any more while an achievement is open, nothing left), walks folded into the step
// they lead to, the names and their fallbacks, a step once taken starting the next hint afresh, Tipps=0,
// the bound, the status line while the search runs, the count, and that neither the game in play nor its
// folder is touched.
#include "check/hintkey.h"

#include "app/keys.h"
#include "saves/chooser.h"
#include "support/checkgame.h"
#include "support/printqstring.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace checktest;

// The hut game: from the clearing (01) a way leads to the hut (02), where a key lies; the key opens the
// chest, and the open chest ends the game. A pebble lies in the hut too, and the well of the clearing grants
// an achievement; a key used on the well is lost in it for good. With names, every place and object has one;
// without, they are called as the player sees them: by the place's id and by the picture's name.
QStringList hutGame(bool names)
{
    QStringList lines{"[01]", "Image1=" + image("pfad.png"), "Aktion1=lade02", "Image2=" + image("brunnen.png", 10, 60),
                      "Aktion2=wenn|aflag-|1|achiWünscher|mesgDer Brunnen schweigt.",
                      "Itemsuche=item2%Schlüssel%9%True%mesgPlatsch! Der Schlüssel ist fort."};
    if (names)
        lines << "Name=Die Lichtung" << "Name1=Weg zur Hütte" << "Name2=Brunnen";
    lines << "[02]" << "Unload=801%3;802%4" << "Image1=" + image("tuer.png") << "Aktion1=lade01"
          << "Image2=" + image("truhe.png", 10, 60) << "Aktion2=wenn|bflag+|5|ende|mesgDie Truhe ist verschlossen."
          << "Image3=" + image("schluessel.png", 60, 10) << "Aktion3=Mult2;inv+Schlüssel;unlo%3%801"
          << "Image4=" + image("kiesel.png", 60, 60) << "Aktion4=Mult2;inv+Kiesel;unlo%4%802"
          << "Itemsuche=item2%Schlüssel%5%True%mesgDie Truhe springt auf.";
    if (names)
        lines << "Name=Die Hütte" << "Name1=Tür" << "Name2=Truhe" << "Name3=Schlüssel" << "Name4=Kiesel";
    return lines;
}

// Three places in a row: the clearing, the hut (whose first visit greets the player, a flag that a script
// tests) and the cellar below it, where the treasure ends the game.
const QStringList kCellarGame{
    "[01]", "Name=Die Lichtung", "Image1=" + image(), "Name1=Weg zur Hütte", "Aktion1=lade02",
    "[02]", "Name=Die Hütte", "Onload=wenn|bflag-|1|bflg%1%True|mesgWieder in der Hütte.",
    "Image1=" + image(), "Name1=Falltür", "Aktion1=lade03", "Image2=" + image("b.png", 10, 60), "Name2=Tür", "Aktion2=lade01",
    "[03]", "Name=Der Keller", "Image1=" + image(), "Name1=Schatz", "Aktion1=ende", "Image2=" + image("b.png", 10, 60),
    "Name2=Leiter", "Aktion2=lade02"};

// A well that fills after a while of its own: the interval's step sets the flag that lets the bucket end the
// game.
const QStringList kWellGame{
    "[01]", "Name=Der Brunnen", "Onload=intr%30%extrVoll", "Image1=" + image(), "Name1=Eimer",
    "Aktion1=wenn|bflag+|1|ende|mesgDer Brunnen ist noch leer.",
    "[Sonderaktionen]", "Voll=Mult2;bflg%1%True;int-"};

// What the player does before asking.
struct Move {
    enum class Kind { Click, Hold };
    Kind kind;
    int number; // the object clicked, the slot whose item is picked up
};
Move click(int object) { return {Move::Kind::Click, object}; }
Move hold(int slot) { return {Move::Kind::Hold, slot}; }

struct HintGame {
    explicit HintGame(const QStringList& script, const QStringList& places = {"01", "02"}) : check(script, places)
    {
        for (const char* picture : {"pfad", "brunnen", "tuer", "truhe", "schluessel", "kiesel"})
            check.folder.writePicture(QString("data/aktionen/%1.png").arg(picture), 10, 10, Qt::blue);
        check.item("Schlüssel", "Er passt!|Er passt hier nicht.");
        check.item("Kiesel", "Hübsch.|Nichts geschieht.");
        check.achievement("Wünscher", 1);
        test = std::make_unique<TestGame>(check.folder.path());
    }

    Game& g() { return test->game; }
    HeadlessPlatform& platform() { return test->platform; }

    void start() { ASSERT_TRUE(startGame(g(), &editorEvents())); }
    void play(const std::vector<Move>& moves)
    {
        MainWindow& w = g().frmMain;
        for (const Move& m : moves) {
            if (m.kind == Move::Kind::Click) {
                ASSERT_NE(w.skinimage(m.number), nullptr) << "object " << m.number;
                ASSERT_TRUE(platform().mouseDown(*w.skinimage(m.number), MouseButton::Left, 1, 1)) << m.number;
            } else {
                ASSERT_TRUE(platform().doubleClick(*w.skinpicturebox(m.number))) << "slot " << m.number;
            }
        }
    }
    void pressF1(Control* focus = nullptr)
    {
        Event key;
        key.type = EventType::KeyDown;
        key.keyCode = KeyCode::F1;
        if (focus)
            platform().raiseEvent(*focus, key);
        else
            platform().raiseEvent(g().frmMain, key);
    }
    // Waits (in real time: the search runs on its own thread) until the answer is there, then lets the
    // key's timer tick once to show it.
    void awaitAnswer()
    {
        QElapsedTimer clock;
        clock.start();
        while (hintPending(g()) && !hintAnswerWaiting(g()) && clock.elapsed() < 60000)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(hintAnswerWaiting(g())) << "no answer within a minute";
        platform().advance(100);
        ASSERT_FALSE(hintPending(g()));
    }
    // F1, and the text of the box that answers.
    QString ask()
    {
        const size_t before = platform().boxes().size();
        pressF1();
        awaitAnswer();
        if (platform().boxes().size() != before + 1)
            return QStringLiteral("(no box)");
        const HeadlessPlatform::ShownBox& box = platform().boxes().back();
        return box.title == u"Tipp" ? box.text : QStringLiteral("(a box titled ") + box.title + u')';
    }
    QStringList askThrice() { return {ask(), ask(), ask()}; }
    QString statusLine() { return g().frmMain.skinlabel(1)->caption(); }

    CheckGame check;
    std::unique_ptr<TestGame> test;
};

struct StateCase {
    const char* name;
    QStringList script;
    QStringList places;
    std::vector<Move> moves;
    QStringList hints; // the first, second and third ask
};

const QString kNoEnd = QStringLiteral("Von hier aus lässt sich das Spiel nicht mehr beenden. Lade einen früheren Spielstand.");

const StateCase kStates[] = {
    {"the start", hutGame(true), {"01", "02"}, {},
     {"Im Ort „Die Hütte“ gibt es noch etwas zu tun.", "Sieh dir „Schlüssel“ genauer an.",
      "Geh über „Weg zur Hütte“ zum Ort „Die Hütte“. Klicke dort auf „Schlüssel“."}},
    {"the start, without names", hutGame(false), {"01", "02"}, {},
     {"Im Ort „02“ gibt es noch etwas zu tun.", "Sieh dir „schluessel“ genauer an.",
      "Geh über „pfad“ zum Ort „02“. Klicke dort auf „schluessel“."}},
    {"one step before the end", hutGame(true), {"01", "02"}, {click(1), click(3), hold(1), click(2)},
     {"Im Ort „Die Hütte“ gibt es noch etwas zu tun.", "Sieh dir „Truhe“ genauer an.", "Klicke auf „Truhe“."}},
    {"the item the step needs held", hutGame(true), {"01", "02"}, {click(1), click(3), hold(1)},
     {"Im Ort „Die Hütte“ gibt es noch etwas zu tun.", "Sieh dir „Truhe“ genauer an.",
      "Benutze „Schlüssel“ mit „Truhe“."}},
    {"another item held", hutGame(true), {"01", "02"}, {click(1), click(3), click(4), hold(2)},
     {"Im Ort „Die Hütte“ gibt es noch etwas zu tun.", "Sieh dir „Truhe“ genauer an.",
      "Lass „Kiesel“ erst los (rechte Maustaste). Benutze „Schlüssel“ mit „Truhe“."}},
    {"an item to use, without names", hutGame(false), {"01", "02"}, {click(1), click(3), click(1)},
     {"Im Ort „02“ gibt es noch etwas zu tun.", "Sieh dir „truhe“ genauer an.",
      "Geh über „pfad“ zum Ort „02“. Benutze dort „Schlüssel“ mit „truhe“."}},
    {"a place only reachable through another", kCellarGame, {"01", "02", "03"}, {},
     {"Im Ort „Der Keller“ gibt es noch etwas zu tun.", "Sieh dir „Schatz“ genauer an.",
      "Geh über „Weg zur Hütte“ und „Falltür“ zum Ort „Der Keller“. Klicke dort auf „Schatz“."}},
    {"an interval that must run", kWellGame, {"01"}, {},
     {"Im Ort „Der Brunnen“ gibt es noch etwas zu tun.",
      "Hab Geduld: Im Ort „Der Brunnen“ geschieht gleich etwas von selbst.",
      "Warte einen Moment, ohne etwas anzuklicken."}},
    {"an end out of reach, an achievement open", hutGame(true), {"01", "02"},
     {click(1), click(3), click(1), hold(1), click(2)},
     {"Im Ort „Die Lichtung“ gibt es noch etwas zu tun.", "Sieh dir „Brunnen“ genauer an.",
      "Klicke auf „Brunnen“."}},
    {"nothing left", hutGame(true), {"01", "02"}, {click(1), click(3), click(1), hold(1), click(2), click(2)},
     {kNoEnd, kNoEnd, kNoEnd}},
};

class HintStates : public ::testing::TestWithParam<StateCase> {};
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

TEST_P(HintStates, TellTheNextStepMorePlainlyAtEachAsk)
{
    const StateCase& c = GetParam();
    HintGame t(c.script, c.places);
    t.start();
    t.play(c.moves);
    ASSERT_FALSE(t.platform().ended());
    t.platform().clearBoxes();
    EXPECT_EQ(t.askThrice(), c.hints);
}

INSTANTIATE_TEST_SUITE_P(States, HintStates, ::testing::ValuesIn(kStates), CaseName());

} // namespace

namespace {

// Which clicks count as walks and are folded into the step they lead to: the third hint from the start says
// what the first real step is.
TEST(HintWalks, AreFoldedIntoTheStepTheyLeadTo)
{
    struct Case {
        const char* name;
        QStringList script;
        QString third;
    };
    const QStringList end{"[02]", "Name=Das Ufer", "Image1=" + image(), "Name1=Steg", "Aktion1=ende"};
    const Case kCases[] = {
        {"a way to another place", QStringList{"[01]", "Image1=" + image(), "Name1=Pfad", "Aktion1=lade02"} + end,
         "Geh über „Pfad“ zum Ort „Das Ufer“. Klicke dort auf „Steg“."},
        {"a way that greets on arrival",
         QStringList{"[01]", "Image1=" + image(), "Name1=Pfad", "Aktion1=Mult2;bflg%4%True;lade02"} + end +
             QStringList{"Onload=wenn|bflag+|4|mesgDa bist du.|mesgHallo."},
         "Geh über „Pfad“ zum Ort „Das Ufer“. Klicke dort auf „Steg“."},
        {"a click that gives an item on the way",
         QStringList{"[01]", "Image1=" + image(), "Name1=Pfad", "Aktion1=Mult2;inv+Kiesel;lade02"} + end,
         "Klicke auf „Pfad“."},
        {"an achievement won on arrival",
         QStringList{"[01]", "Image1=" + image(), "Name1=Pfad", "Aktion1=Mult2;achiWünscher;lade02"} + end,
         "Klicke auf „Pfad“."},
        {"an item used that takes the player elsewhere",
         QStringList{"[Start]", "Start=inv+Kiesel", "[01]", "Image1=" + image(), "Name1=Boot", "Aktion1=mesgWohin?",
                     "Itemsuche=item1%Kiesel%3%False%lade02"} + end,
         "Benutze „Kiesel“ mit „Boot“."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HintGame t(c.script);
        t.start();
        EXPECT_EQ(t.askThrice().value(2), c.third);
    }
}

// Asked again before the step was taken, the same step is told more plainly, up to the action, also after a
// walk on the way; once taken, the next step starts again with its place, even when it is the same click.
TEST(HintKey, TellsTheSameStepMorePlainlyUntilItIsTaken)
{
    HintGame t(hutGame(true));
    t.start();
    EXPECT_EQ(t.ask(), "Im Ort „Die Hütte“ gibt es noch etwas zu tun.");
    EXPECT_EQ(t.ask(), "Sieh dir „Schlüssel“ genauer an.");
    t.play({click(1)}); // to the hut: not yet the step
    EXPECT_EQ(t.ask(), "Klicke auf „Schlüssel“.");
    EXPECT_EQ(t.ask(), "Klicke auf „Schlüssel“.") << "the third hint is as plain as it gets";
    t.play({click(3)}); // the key taken
    EXPECT_EQ(t.ask(), "Im Ort „Die Hütte“ gibt es noch etwas zu tun.");
    EXPECT_EQ(t.ask(), "Sieh dir „Truhe“ genauer an.");
    EXPECT_EQ(t.g().state.hintsShown, 6);

    // A stone thrown three times ends the game: each throw is the same click, and each starts afresh.
    HintGame stone({"[01]", "Name=Der See", "Image1=" + image(), "Name1=Stein", "Aktion1=wenn|cflag>1|1|ende|cflg%1%+"}, {"01"});
    stone.start();
    EXPECT_EQ(stone.ask(), "Im Ort „Der See“ gibt es noch etwas zu tun.");
    EXPECT_EQ(stone.ask(), "Sieh dir „Stein“ genauer an.");
    stone.play({click(1)});
    EXPECT_EQ(stone.ask(), "Im Ort „Der See“ gibt es noch etwas zu tun.");
}

TEST(HintKey, TippsZeroShowsTheTableOfKeysInstead)
{
    struct Case {
        const char* setting;
        bool hints;
    };
    for (const Case& c : {Case{"Tipps=0", false}, Case{"Tipps=1", true}, Case{"", true}}) {
        SCOPED_TRACE(c.setting);
        HintGame t(hutGame(true));
        t.check.write("config.ini", QString("[Skin]\r\nSkin=test\r\n[Optionen]\r\n%1\r\n").arg(c.setting));
        t.start();
        EXPECT_EQ(hintsEnabled(t.g()), c.hints);
        if (c.hints) {
            EXPECT_EQ(t.ask(), "Im Ort „Die Hütte“ gibt es noch etwas zu tun.");
            continue;
        }
        t.pressF1();
        EXPECT_FALSE(hintPending(t.g()));
        ASSERT_EQ(t.platform().boxes().size(), 1u);
        EXPECT_EQ(t.platform().boxes()[0].title, "Tasten");
        EXPECT_EQ(t.platform().boxes()[0].text, playerKeysText());
        EXPECT_TRUE(playerKeysText().contains("F1: ")) << playerKeysText().toStdString();
        EXPECT_EQ(t.g().state.hintsShown, 0);
    }
}

// A search that hits its bound says so, and gives no hint to count.
TEST(HintKey, SaysSoWhenTheSearchHitsItsBound)
{
    HintGame t(kCellarGame, {"01", "02", "03"});
    t.start();
    setHintBounds(t.g(), HintBounds{2, 20});
    EXPECT_EQ(t.ask(), "Dafür fällt mir gerade kein Tipp ein.");
    EXPECT_EQ(t.g().state.hintsShown, 0);
    setHintBounds(t.g(), HintBounds{});
    EXPECT_EQ(t.ask(), "Im Ort „Der Keller“ gibt es noch etwas zu tun.");
}

// While the search runs the game goes on; after half a second the status line says that it thinks, and the
// answer, for the state in which the player asked, takes the words away again. F1 meanwhile starts no second
// search.
TEST(HintKey, TheGameGoesOnWhileItThinks)
{
    HintGame t(hutGame(true));
    t.start();
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    int searches = 0;
    setHintSearch(t.g(), [&](const CommandTable& commands, const QString& folder, const Snapshot& from) {
        std::unique_lock<std::mutex> lock(mutex);
        ++searches;
        opened.wait(lock, [&] { return open; });
        return findHintWay(commands, folder, from);
    });
    t.platform().advance(10000); // the greeting has left the status line
    t.pressF1();
    EXPECT_TRUE(hintPending(t.g()));
    t.platform().advance(400);
    EXPECT_EQ(t.statusLine(), "");
    t.platform().advance(100);
    EXPECT_EQ(t.statusLine(), " Ich denke nach…");
    t.play({click(1)});
    EXPECT_EQ(t.g().state.currentBild, "02") << "the game goes on";
    t.pressF1();
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
    }
    opened.notify_all();
    t.awaitAnswer();
    EXPECT_EQ(searches, 1);
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_EQ(t.platform().boxes()[0].text, "Im Ort „Die Hütte“ gibt es noch etwas zu tun.");
    EXPECT_EQ(t.statusLine(), "");
}

// Every file and folder with its time and contents.
QMap<QString, QByteArray> folderState(const QString& path)
{
    QMap<QString, QByteArray> state;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QByteArray what = QByteArray::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
        if (it.fileInfo().isFile()) {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            what += ' ' + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
        }
        state.insert(QDir(path).relativeFilePath(file), what);
    }
    return state;
}

// The search plays a game of its own in a copy: the game in play and its folder stay exactly as they were,
// also where the way there switches the skin (which writes into the game folder it runs in).
TEST(HintKey, TouchesNeitherTheGameInPlayNorItsFolder)
{
    HintGame t({"[01]", "Name=Die Lichtung", "Image1=" + image(), "Name1=Zauberstab", "Aktion1=Mult2;skinzwei;lade02",
                "[02]", "Image1=" + image(), "Aktion1=ende"});
    t.check.write("skins/zwei.fim", skinLines("Zweite Skin"));
    t.start();
    t.play({});
    const Snapshot before = capture(t.g());
    const QMap<QString, QByteArray> files = folderState(t.check.folder.path());
    EXPECT_EQ(t.askThrice().value(2), "Geh über „Zauberstab“ zum Ort „02“. Klicke dort auf „a“.");
    EXPECT_TRUE(capture(t.g()) == before);
    EXPECT_EQ(t.g().state.currentSkin, "test");
    EXPECT_EQ(folderState(t.check.folder.path()), files);
}

// F1 belongs to the code box where its focus is, and does nothing under the open chooser or while a video
// plays.
TEST(HintKey, LeavesTheCodeBoxTheChooserAndVideosAlone)
{
    for (const char* where : {"the code box", "the chooser", "a video"}) {
        SCOPED_TRACE(where);
        HintGame t(hutGame(true));
        t.start();
        MainWindow& w = t.g().frmMain;
        Control* focus = nullptr;
        if (QString(where) == "the code box")
            focus = &w.Text1;
        else if (QString(where) == "the chooser")
            Speicherwahlsichtbarmachen(t.g(), true);
        else
            w.WindowsMediaPlayer1.setVisible(true);
        t.platform().clearBoxes();
        t.pressF1(focus);
        EXPECT_FALSE(hintPending(t.g()));
        for (const HeadlessPlatform::ShownBox& box : t.platform().boxes())
            EXPECT_NE(box.title, "Tipp");
    }
}

} // namespace
