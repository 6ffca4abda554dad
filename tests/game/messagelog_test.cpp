// The message log: after a table of things the game does, the log holds exactly the texts it said (status
// texts, achievements, messages with only an OK button), one line each, the last 50 of them; L and Ctrl+L
// show it as a list, the newest last.
#include "app/events.h"
#include "editor/editorevents.h"
#include "script/interpreter.h"
#include "support/case_name.h"
#include "support/itemgame.h"
#include "toolkit/events.h"

using namespace itemgame;

namespace {

// Builds a game world holding two achievements, one with a text and one whose text field is empty.
// The picture and the table are written before start(), so the folder is complete when the game
// comes up.
struct LogWorld : ItemWorld {
    LogWorld()
    {
        folder.writePicture("data/achievements/w.png", 8, 8, Qt::green);
        folder.write("data/achievements/verweise.dat",
                     "[Achievements]\r\nWerfer=w.png;Meisterwerfer;Alle Fische sind fort.;3\r\n"
                     "Stumm=w.png;Ohne Worte;;4\r\n");
        start();
        wireEvents(g(), &editorEvents());
    }
    void run(const QString& script) { runScript(g(), script, 0); }
    // Raises a key press on the main form with no control as its target and hands back raise()'s
    // result, which the tests read as whether the key was taken.
    bool key(int keyCode, int shift = 0)
    {
        Event e;
        e.type = EventType::KeyDown;
        e.keyCode = keyCode;
        e.shift = shift;
        return g().frmMain.raise(nullptr, e);
    }
};

// One row of the table. act is a plain function pointer, so its lambdas cannot capture and reach
// everything through the LogWorld. lines is the whole expected log, compared for equality, so an
// empty list demands that nothing was logged.
struct LogCase {
    const char* name;
    void (*act)(LogWorld& t);
    QStringList lines;
};

const LogCase kLogCases[] = {
    {"a status text", [](LogWorld& t) { t.run("mesgDie Truhe ist zu."); }, {"Die Truhe ist zu."}},
    {"an empty status text says nothing", [](LogWorld& t) { t.run("mesg"); }, {}},
    {"texts in the order they came",
     [](LogWorld& t) { t.run("Mult2;mesgEins;mesgZwei"); }, {"Eins", "Zwei"}},
    {"a full bag", [](LogWorld& t) { t.carry(QStringList(13, "Stein")); }, {"Deine Taschen sind voll."}},
    {"an achievement with its heading and text", [](LogWorld& t) { t.run("achiWerfer"); },
     {"Achievement: Meisterwerfer – Alle Fische sind fort."}},
    {"an achievement without text", [](LogWorld& t) { t.run("achiStumm"); }, {"Achievement: Ohne Worte"}},
    {"a message box", [](LogWorld& t) { t.run("lade99"); }, {"Meldung: Bild 99 nicht gefunden."}},
    {"a question asks and tells nothing", [](LogWorld& t) {
         // The answer is queued before Escape is pressed, so it is there when the question comes
         // up.
         t.platform().answerNext(MsgResult::Cancel);
         t.key(KeyCode::Escape);
     }, {}},
    {"a message of several lines is one line",
     [](LogWorld& t) { t.g().platform.messageBox("Erste Zeile\r\nzweite Zeile"); }, {"Meldung: Erste Zeile zweite Zeile"}},
    {"the last 50 texts, the oldest first",
     [](LogWorld& t) {
         // Sixty texts overrun the limit of 50 by ten, so texts 1 to 10 drop out and "Text 11"
         // becomes the oldest line.
         for (int i = 1; i <= 60; ++i)
             t.run(QStringLiteral("mesgText %1").arg(i));
     },
     [] {
         // This lambda is called on the spot while the table is built and yields the 50 strings
         // "Text 11" to "Text 60".
         QStringList last;
         for (int i = 11; i <= 60; ++i)
             last << QStringLiteral("Text %1").arg(i);
         return last;
     }()},
};

class MessageLogContents : public ::testing::TestWithParam<LogCase> {};
// GoogleTest finds this through the argument's namespace and then prints a failing case by name
// instead of as raw bytes, so it must stay in the same namespace as LogCase.
void PrintTo(const LogCase& c, std::ostream* out) { *out << c.name; }

TEST_P(MessageLogContents, HoldsWhatTheGameSaid)
{
    const LogCase& c = GetParam();
    LogWorld t;
    // The log is compared as a whole afterwards, so a line left by the start would spoil each
    // case.
    ASSERT_TRUE(t.g().aids.log.lines().isEmpty()) << "the start said nothing";
    c.act(t);
    EXPECT_EQ(t.g().aids.log.lines(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(MessageLog, MessageLogContents, ::testing::ValuesIn(kLogCases), CaseName());

TEST(MessageLog, LAndCtrlLShowItAsAListTheNewestLast)
{
    LogWorld t;
    ASSERT_TRUE(t.key('L'));
    // lists() keeps adding up over the test, so the size guards the index used next and later
    // shows whether another list was opened.
    ASSERT_EQ(t.platform().lists().size(), 1u);
    EXPECT_EQ(t.platform().lists()[0].title, "Die letzten Meldungen");
    EXPECT_EQ(t.platform().lists()[0].items, QStringList({"Noch keine Meldungen."}));

    t.run("Mult2;mesgEins;achiWerfer");
    ASSERT_TRUE(t.key('L', ShiftMask::Control));
    ASSERT_EQ(t.platform().lists().size(), 2u);
    EXPECT_EQ(t.platform().lists()[1].items,
              QStringList({"Eins", "Achievement: Meisterwerfer – Alle Fische sind fort."}));

    // The same key is now raised on a focused text box. It must come back as not taken, and the
    // count of lists must stay at two.
    t.g().frmMain.setFocus(&t.g().frmMain.Text2);
    Event typed;
    typed.type = EventType::KeyDown;
    typed.keyCode = 'L';
    EXPECT_FALSE(t.g().frmMain.raise(&t.g().frmMain.Text2, typed)) << "a text box types L";
    EXPECT_EQ(t.platform().lists().size(), 2u);
}

} // namespace
