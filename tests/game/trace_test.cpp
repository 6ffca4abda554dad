// The trace: a click, an item use and an interval step each start a script that says what started it, every
// command follows with its fields as the command table names them, and every change of a flag, counter,
// Image flag or inventory slot follows as it happens, nested scripts indented. The lines go to the logging
// category "fabelkraft.trace" when it is switched on, and developer mode keeps the last 200.
#include "editor/editorgame.h"

#include "game/trace.h"
#include "script/interpreter.h"

#include <QLoggingCategory>

using namespace editorgame;

namespace {

// Object 1 covers a flag change and a nested script, since extrNimm runs the Nimm entry. Object 2
// has both a click script and an item script, so the trace shows which of the two ran.
const QStringList kScript = {
    "[01]",
    "Image1=" + image(10, 10, "a.png"),
    "Aktion1=Mult2;bflg%3%True;extrNimm",
    "Image2=" + image(10, 100, "b.png"),
    "Aktion2=mesgNichts",
    "Itemsuche=item2%Seil%5%True%mesgGut",
    "[Sonderaktionen]",
    "Nimm=inv+Seil",
};

// Clears the trace once the world is set up, so a test sees just the lines it causes itself.
struct TraceWorld : EditorWorld {
    TraceWorld() : EditorWorld(kScript) { g().trace.lines.clear(); }
    QStringList lines() const { return test->game.trace.last(); }
};

// Joins the lines into one string, so a mismatch is printed as readable text with a line-by-line
// difference.
std::string shown(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

// The order matters: each command line comes before the change it makes, and what extrNimm starts
// is indented by two spaces. Mult2 shows up in the script line but gets no command line of its
// own.
TEST(Trace, AClickTellsTheObjectItsCommandsAndWhatTheyChanged)
{
    TraceWorld t;
    t.clickObject(1);
    EXPECT_EQ(shown(t.lines()), shown({
                                    "Skript (Klick auf Objekt 1 am Ort 01 (Aktion1)): Mult2;bflg%3%True;extrNimm",
                                    "Befehl bflg%3%True: Merkernummer „3“, Wert „True“",
                                    "Merker 3: False → True",
                                    "Befehl extrNimm: Sonderaktion „Nimm“",
                                    "  Skript (Sonderaktion Nimm): inv+Seil",
                                    "  Befehl inv+Seil: Item „Seil“",
                                    "  Inventar: Seil in Platz 1",
                                }));
}

TEST(Trace, AnItemUseTellsTheItemTheObjectAndTheFollowUp)
{
    TraceWorld t;
    // The item has to be carried and then picked up by a double click before it can be used. The
    // bag starts empty, so it lands in slot 1. The lines of this preparation are cleared before
    // the click on object 2.
    runScript(t.g(), QStringLiteral("inv+Seil"), 0);
    ASSERT_TRUE(t.platform().doubleClick(*t.w().skinpicturebox(1)));
    t.g().trace.lines.clear();
    // With the item in hand the click runs the Itemsuche entry and not Aktion2, so "Nichts" never
    // appears. The item leaves its slot before flag 5 is set, and the follow-up script comes last
    // and indented.
    t.clickObject(2);
    EXPECT_EQ(shown(t.lines()),
              shown({
                  "Skript (Item Seil auf Objekt 2 am Ort 01 (Itemsuche)): item2%Seil%5%True%mesgGut",
                  "Befehl item2%Seil%5%True%mesgGut: Objektnummer „2“, Item „Seil“, Merkernummer „5“, Verbrauchen "
                  "„True“, Folgeskript „mesgGut“",
                  "Inventar: Seil aus Platz 1 genommen",
                  "Merker 5: False → True",
                  "  Skript (Folgeskript von Item Seil): mesgGut",
                  "  Befehl mesgGut: Text „Gut“",
              }));
}

TEST(Trace, AnIntervalStepTellsItsNumber)
{
    TraceWorld t;
    runScript(t.g(), QStringLiteral("intr%1%cflg%7%+"), 0);
    // Drops the lines of the script that set the interval up, so the first line after advancing
    // the clock by 1000 ms must be the step's own.
    t.g().trace.lines.clear();
    t.platform().advance(1000);
    const QStringList lines = t.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "Skript (Intervallschritt 1): cflg");
}

TEST(Trace, ChangesTellWhatWasAndWhatIsAndCountersTheirValues)
{
    TraceWorld t;
    // Six commands give five change lines. Counter 7 goes from 0 to 5 and then to 4, flag 3 is
    // already False and is reported as staying so, object flag 812 is set and reset, and the
    // unknown achievement adds no change line.
    runScript(t.g(), QStringLiteral("Mult6;cflg%7%5;cflg%7%-;bflg%3%False;unlo%1%812;relo%812;achiNichtDa"), 0);
    QStringList changes;
    // Keeps whatever is neither a script nor a command line. This works on unindented lines only;
    // a nested script's lines start with spaces and would slip through.
    for (const QString& line : t.lines())
        if (!line.startsWith("Skript") && !line.startsWith("Befehl"))
            changes << line;
    EXPECT_EQ(shown(changes), shown({"Zähler 7: 0 → 5", "Zähler 7: 5 → 4", "Merker 3 bleibt False",
                                     "Objekt-Merker 812: False → True", "Objekt-Merker 812: True → False"}));
}

TEST(Trace, DeveloperModeKeepsTheLast200Lines)
{
    TraceWorld t;
    // Each run adds a script line and a command line, so 150 runs make 300 lines. The first 100
    // fall out, and the newest must still be at the end.
    for (int i = 0; i < 150; ++i)
        runScript(t.g(), QStringLiteral("mesg%1").arg(i), 0);
    const QStringList lines = t.lines();
    EXPECT_EQ(lines.size(), TraceLog::kKept);
    EXPECT_EQ(lines.back(), "Befehl mesg149: Text „149“");
}

// Qt's rules switch the category on, as for any Qt program; the lines then reach the message handler.
TEST(Trace, TheLoggingCategoryCarriesTheLinesWhenSwitchedOn)
{
    TraceWorld t;
    // The message handler is a plain function pointer, so its lambda cannot capture and needs a
    // static list. Clearing it keeps a repeated run of the test from seeing old lines.
    static QStringList logged;
    logged.clear();
    // The handler is process-wide, so the previous one is kept and put back before the final
    // check. Messages of other categories are dropped meanwhile.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (QByteArray(context.category) == "fabelkraft.trace")
            logged << text;
    });
    EXPECT_FALSE(lcTrace().isDebugEnabled()) << "off unless switched on";
    switchTraceOn();
    runScript(t.g(), QStringLiteral("bflg%4%True"), 0);
    // Empty rules switch the category off again, so the second script must add nothing: the
    // expected text ends with flag 4 becoming True.
    QLoggingCategory::setFilterRules(QString());
    runScript(t.g(), QStringLiteral("bflg%4%False"), 0);
    qInstallMessageHandler(previous);
    EXPECT_EQ(shown(logged), shown({"Skript (ohne Eintrag): bflg%4%True", "Befehl bflg%4%True: Merkernummer „4“, Wert „True“",
                                    "Merker 4: False → True"}));
}

TEST(Trace, TheArgumentIsTakenOffTheCommandLine)
{
    // The argument is found at either position and removed, leaving the rest as it was. Only the
    // exact word counts, so "--tracer" stays in the list and yields false.
    struct Case {
        QStringList given, left;
        bool trace;
    };
    const Case cases[] = {
        {{"developer", "--trace"}, {"developer"}, true},
        {{"--trace", "developer"}, {"developer"}, true},
        {{"developer"}, {"developer"}, false},
        {{"--tracer"}, {"--tracer"}, false},
    };
    for (const Case& c : cases) {
        // takeTraceArgument changes the list it is given, so it works on a copy and the case keeps
        // its original for the failure message.
        QStringList arguments = c.given;
        EXPECT_EQ(takeTraceArgument(arguments), c.trace) << c.given.join(' ').toStdString();
        EXPECT_EQ(arguments, c.left);
    }
}

} // namespace
