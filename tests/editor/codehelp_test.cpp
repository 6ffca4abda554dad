// The code box's help in the real flow of events: the panel opened in a script mode highlights what is typed,
// lists the checker's findings under the box after a pause in typing (each naming its command and field and
// knowing where it stands), puts the cursor on a finding that is clicked, completes on Ctrl+Space and shows
// the reference of the word under the cursor on F1. Modes that hold no script get none of it.
#include "editor/editorgame.h"

#include "editor/codehelp.h"
#include "language/commands.h"
#include "script/language.h"
#include "script/status.h"
#include "toolkit/events.h"

using namespace editorgame;

namespace {

const QStringList kScript = {
    "[01]",
    "Name=Lichtung",
    "Image1=" + image(10, 10, "a.png"),
    "Name1=Tür",
    "Aktion1=lade02",
    "Image2=" + image(10, 100, "b.png"),
    "[02]",
    "Name=Hütte",
    "Image1=" + image(10, 10, "a.png"),
    "[Sonderaktionen]",
    "Gruss=mesgHallo",
};

struct HelpWorld : EditorWorld {
    HelpWorld() : EditorWorld(kScript) {}

    // The direct-input panel, as codebutton opens it.
    void openDirect() { click(*w().find("codebutton", 1)); }
    // Typing as the window reports it: the box's new text and cursor, then its Change event.
    void type(const QString& text, std::optional<qsizetype> cursor = std::nullopt)
    {
        w().Text1.setText(text);
        w().Text1.setCursorPosition(cursor.value_or(text.size()));
        Event change;
        change.type = EventType::Change;
        platform().raiseEvent(w().Text1, change);
    }
    QStringList listed() { return w().Befundliste.listItems(); }
    void pressInBox(int keyCode, int shift = ShiftMask::None)
    {
        w().setFocus(&w().Text1);
        EXPECT_TRUE(platform().keyDown(w().Text1, keyCode, shift));
    }
};

struct FindingCase {
    const char* name;
    const char* typed;
    Severity severity;
    const char* field;   // the field's name, "" for the command as a whole
    qsizetype at;        // where the finding points in the text
    const char* message; // a part of the message
};

const FindingCase kTyped[] = {
    {"a misspelt word", "mseg Hallo", Severity::Error, "", 0, "Befehl „mseg Hallo“: Unbekannter Befehl"},
    {"a place without picture in a sequence", "Mult2;mesgA;lade99", Severity::Error, "Ort", 16,
     "Befehl „lade99“: Der Ort „99“ hat kein Bild"},
    {"a flag out of range", "bflg%2000%True", Severity::Error, "Merkernummer", 5, "Die Merkernummer 2000 liegt außerhalb"},
    {"a special script that is missing, in a branch", "wenn|bflag+|3|lade01|extrFehlt", Severity::Error,
     "Sonderaktion", 25, "Die Sonderaktion „Fehlt“ gibt es nicht"},
    {"a count beyond the commands", "Mult3;mesgA;mesgB", Severity::Error, "", 0, "„Mult3“ zählt 3 Befehle"},
    {"an interval step", "intr%5%mseg", Severity::Error, "", 7, "Befehl „mseg“: Unbekannter Befehl"},
    {"a truth value in small letters", "bflg%3%true", Severity::Warning, "Wert", 7, "Nur „True“ setzt den Merker"},
};

TEST(CodeHelp, FindingsOfTypedTextsNameTheirCommandAndFieldAndWhereTheyStand)
{
    HelpWorld t;
    t.openDirect();
    for (const FindingCase& c : kTyped) {
        SCOPED_TRACE(c.name);
        t.type(QString::fromUtf8(c.typed));
        t.platform().advance(400);
        const QStringList lines = t.listed();
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.message))) << lines[0].toStdString();
        const QString field = QString::fromUtf8(c.field);
        EXPECT_TRUE(lines[0].startsWith((c.severity == Severity::Error ? QStringLiteral("Fehler") : QStringLiteral("Warnung")) +
                                        (field.isEmpty() ? QStringLiteral(": ") : QStringLiteral(" – Feld ") + field + ": ")))
            << lines[0].toStdString();
        // A click on the finding puts the cursor where it points, in the box.
        t.w().Befundliste.setListIndex(0);
        t.click(t.w().Befundliste);
        EXPECT_EQ(t.w().Text1.cursorPosition(), c.at);
        EXPECT_EQ(t.w().focus(), &t.w().Text1);
    }
    t.type(QStringLiteral("Mult2;lade02;extrGruss"));
    t.platform().advance(400);
    EXPECT_EQ(t.listed(), QStringList()) << "a script without fault lists nothing";
}

// The check waits for a pause: each change starts it again, so a steady typist is never held up by it.
TEST(CodeHelp, TheCheckRunsAfterAPauseInTypingAndTheLooksAtOnce)
{
    HelpWorld t;
    t.openDirect();
    t.type(QStringLiteral("mseg"));
    EXPECT_FALSE(t.w().Text1.textSpans().isEmpty()) << "the looks follow every change at once";
    EXPECT_TRUE(t.w().Text1.textSpans().front().underline);
    t.platform().advance(200);
    t.type(QStringLiteral("msegX"));
    t.platform().advance(200);
    EXPECT_EQ(t.listed(), QStringList()) << "no check before the pause";
    t.platform().advance(150);
    EXPECT_EQ(t.listed().size(), 1);
}

TEST(CodeHelp, OnlyModesThatHoldAScriptGetHelpAndThePanelGrowsForTheFindings)
{
    HelpWorld t;
    t.chooseOnImage(1, "mnuImagecode");
    EXPECT_EQ(t.w().eintragenFunktion, CodePanelMode::Imagecode);
    t.type(QStringLiteral("mseg"));
    t.platform().advance(400);
    EXPECT_TRUE(t.w().Text1.textSpans().isEmpty());
    EXPECT_FALSE(t.w().Befundliste.visible());
    EXPECT_EQ(t.w().Picture5.height(), 161);

    t.chooseOnImage(1, "mnuAktionscode");
    EXPECT_EQ(t.w().Text1.text(), "lade02");
    t.platform().advance(400);
    EXPECT_TRUE(t.w().Befundliste.visible());
    EXPECT_GT(t.w().Picture5.height(), t.w().Befundliste.top() + t.w().Befundliste.height())
        << "the list lies inside the panel";
    EXPECT_FALSE(t.w().Text1.textSpans().isEmpty()) << "the stored script is drawn as it opens";
    t.type(QStringLiteral("item1%Seil%3%True%nix"));
    t.platform().advance(400);
    ASSERT_EQ(t.listed().size(), 1) << "an Aktion is no Itemsuche: " << t.listed().join('\n').toStdString();
    EXPECT_TRUE(t.listed()[0].contains("wirkt nur in der Itemsuche"));

    t.click(t.w().Command2); // schließen
    EXPECT_EQ(t.w().Picture5.height(), 161);
}

TEST(CodeHelp, CtrlSpaceCompletesAWordAndThenItsField)
{
    HelpWorld t;
    t.openDirect();
    t.type(QStringLiteral("la"));
    t.pressInBox(KeyCode::Space, ShiftMask::Control);
    EXPECT_EQ(t.w().Text1.text(), "lade") << "the only word that fits is put in at once";
    EXPECT_EQ(t.w().Text1.cursorPosition(), 4);
    t.pressInBox(KeyCode::Space, ShiftMask::Control);
    const TextChoices offered = t.w().Text1.choices();
    ASSERT_EQ(offered.choices.size(), 2);
    EXPECT_EQ(offered.choices[1].label, "02 – Hütte");
    t.w().Text1.chooseChoice(1);
    EXPECT_EQ(t.w().Text1.text(), "lade02");
    EXPECT_TRUE(t.w().Text1.choices().choices.isEmpty());
    EXPECT_EQ(t.w().Text1.textSpans().back().start, 4) << "a choice is followed as typing is";
    t.platform().advance(400);
    EXPECT_EQ(t.listed(), QStringList());

    t.type(QStringLiteral("lade02;"), 7);
    t.type(QStringLiteral("qq"));
    t.pressInBox(KeyCode::Space, ShiftMask::Control);
    EXPECT_TRUE(t.w().Text1.choices().choices.isEmpty());
    EXPECT_EQ(t.status(), "Hier passt nichts zum Ergänzen.");
}

struct ReferenceCase {
    const char* name;
    const char* script;
    qsizetype cursor;
    const char* shows; // the start of the box's text
};

const ReferenceCase kReferences[] = {
    {"a word", "lade02", 2, "ladeOrt\n\nwechselt zu dem Ort\n\nFelder: Ort: Abschnitt des Ortes"},
    {"a word in a branch", "wenn|bflag+|3|extrGruss|mesgNein", 16, "extrSonderaktion\n\nführt das Skript"},
    {"a condition", "wenn|bflag+|3|extrGruss|mesgNein", 7, "Bedingung bflag mit +, -\n\nJa-Zweig, wenn der Merker"},
    {"a sequence head", "Mult2;mesgA;mesgB", 2, "Mult<n>;Befehl;Befehl;…"},
    {"a word the language lacks", "mseg", 1, "„mseg“ ist kein Befehl der Skriptsprache."},
};

TEST(CodeHelp, F1ShowsTheReferenceOfTheWordAtTheCursor)
{
    HelpWorld t;
    t.openDirect();
    for (const ReferenceCase& c : kReferences) {
        SCOPED_TRACE(c.name);
        t.type(QString::fromUtf8(c.script), c.cursor);
        t.platform().clearBoxes();
        t.pressInBox(KeyCode::F1);
        ASSERT_EQ(t.platform().boxes().size(), 1u);
        EXPECT_EQ(t.platform().boxes()[0].title, "Skriptsprache");
        EXPECT_TRUE(t.platform().boxes()[0].text.startsWith(QString::fromUtf8(c.shows)))
            << t.platform().boxes()[0].text.toStdString();
    }
    // F1 elsewhere is not the code box's.
    t.platform().clearBoxes();
    t.w().setFocus(t.w().skinbutton(0));
    t.platform().keyDown(*t.w().skinbutton(0), KeyCode::F1);
    for (const auto& box : t.platform().boxes())
        EXPECT_NE(box.title, "Skriptsprache");
}

// The reference is the command table's own row: its form, fields, summary and example.
TEST(CodeHelp, TheReferenceIsTheRowOfTheTable)
{
    for (const Command& row : gameCommands().rows) {
        const QString shown = referenceOfWord(gameCommands(), row.name().toUpper());
        EXPECT_TRUE(shown.startsWith(row.form() + "\n\n")) << row.name().toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf16(row.summary.data(), row.summary.size())));
        EXPECT_TRUE(shown.endsWith("Beispiel: " + QString::fromUtf16(row.example.data(), row.example.size())));
        if (!row.fields.empty()) {
            EXPECT_TRUE(shown.contains("Felder: " + row.fieldList()));
        }
    }
}

} // namespace
