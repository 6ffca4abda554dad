// Completion on the demo game: at a command's word the words of the language with what they do, and in each
// kind of field the values the demo has, with their names or uses; what was typed narrows the choices, and
// a choice replaces the whole word or field.
#include "check/gamefiles.h"
#include "editor/completion.h"
#include "language/commands.h"
#include "script/language.h"
#include "support/printqstring.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below: a script, a cursor and a place go in, and the exact choices with the
// stretch they replace are expected back.
struct CompletionCase {
    const char* name;
    const char* script;
    // Counted in QString characters, as start and length are; a negative value becomes the size of
    // the converted script.
    int cursor; // -1: at the end
    // Matters where the choices depend on the place: the row for "item" needs "02", the other rows
    // leave it empty.
    const char* place;
    // Compared as a whole list, so a missing, additional or reordered choice fails the row.
    QStringList texts;      // the choices' texts, in order
    const char* firstLabel; // the first choice's label
    // Counted from the beginning of the whole script, not of the command: in "Mult2;lade01;in" the
    // two commands before take 6 + 7 characters, so "in" has start 13 and length 2. With nothing
    // typed in the field yet, length is 0 and the choice is inserted.
    qsizetype start, length; // what a choice replaces
};

// The expected values mirror the demo game's files and the descriptions in the command table, so a
// change to either may need one here. In the row with cursor 2 in "bflg%3%True", the two
// characters before the cursor narrow the choices, yet the length is 4: the rest of the word
// behind the cursor is replaced too.
const CompletionCase kCases[] = {
    {"words that begin so", "me", -1, "", {"mesg"}, "mesg – zeigt den Text in der Statuszeile", 0, 2},
    {"a word in capitals", "LA", -1, "", {"lade"}, "lade – wechselt zu dem Ort", 0, 2},
    {"place ids with their names", "lade", -1, "", {"01", "02", "03", "04", "05"}, "01 – Die Waldlichtung", 4, 0},
    {"place ids narrowed by what was typed", "lade0", -1, "", {"01", "02", "03", "04", "05"}, "01 – Die Waldlichtung", 4, 1},
    {"a place id in a branch", "wenn|bflag+|3|lade", -1, "", {"01", "02", "03", "04", "05"}, "01 – Die Waldlichtung", 18, 0},
    {"special scripts with their code", "extrKerze", -1, "", {"KerzeAn", "KerzeAus"},
     "KerzeAn – Mult6;bflg%4%True;unlo%3%805;relo%804;bflg%9%True…", 4, 5},
    {"items", "inv+", -1, "", {"Karte", "Pilz", "Schlüssel"}, "Karte – Item", 4, 0},
    {"the item of a condition", "wenn|itmch|P", -1, "", {"Pilz"}, "Pilz – Item", 11, 1},
    {"flags with their uses", "bflg%", -1, "", {"1", "2", "3", "4", "5", "6", "8", "9"},
     "1 – gesetzt in [Sonderaktionen] LichtungBegrüßung, geprüft in [01] Onload", 5, 0},
    {"counters with their uses", "cflg%", -1, "", {"1", "2", "7"}, "1 – gesetzt, erhöht", 5, 0},
    {"achievement flags", "wenn|aflag+|", -1, "", {"1", "2", "3"}, "1 – Achievement Schatzsucher", 12, 0},
    {"Image flags", "relo%80", -1, "", {"801", "802", "803", "804", "805", "806", "807"},
     "801 – gesetzt in [Sonderaktionen] PilzPflücken", 5, 2},
    {"sounds", "play", -1, "", {"pilz", "platsch", "truhe"}, "pilz – Sound", 4, 0},
    {"videos", "plvi#", -1, "", {"kristall"}, "kristall – Video", 5, 0},
    {"skins", "skin", -1, "", {"kristall", "wald"}, "kristall – Skin", 4, 0},
    {"achievements, in the order of their file", "achi", -1, "", {"Schatzsucher", "Rätsellöser", "Meisterwerfer"},
     "Schatzsucher – Achievement", 4, 0},
    {"truth values", "bflg%3%", -1, "", {"True", "False"}, "True – ja", 7, 0},
    {"counter values", "cflg%7%", -1, "", {"+", "-"}, "+ – um eins erhöhen", 7, 0},
    {"conditions", "wenn|c", -1, "", {"cflag<", "cflag=", "cflag>"},
     "cflag< – Ja-Zweig, wenn der Zähler kleiner, gleich oder größer als die Zahl ist; „nix“ im Nein-Zweig heißt nichts", 5, 1},
    {"the objects of the place", "item", -1, "02", {"1", "2", "3", "4", "5"}, "1 – Tür", 4, 0},
    {"a word in the middle of a field list", "bflg%3%True", 2, "", {"bflg"}, "bflg – setzt den Merker mit True, jeder andere Wert löscht ihn", 0, 4},
    {"the next command of a sequence", "Mult2;lade01;in", -1, "", {"intr", "int-", "inv+", "inv-"},
     "intr – startet eine Intervall-Liste: nach den ersten Sekunden läuft Schritt für Schritt ein Skript; eine Zahl "
     "dazwischen gilt als neue Wartezeit", 13, 2},
    {"a text has nothing to offer", "mesgHal", -1, "", {}, "", 0, 0},
};

TEST(Completion, EachKindOfFieldOffersWhatTheDemoHas)
{
    // Loaded once and shared by all rows.
    const GameFiles demo(QStringLiteral(FABELKRAFT_DEMO_GAME));
    for (const CompletionCase& c : kCases) {
        // Names the row in each failure message, since all rows run in one test.
        SCOPED_TRACE(c.name);
        const QString script = QString::fromUtf8(c.script);
        const TextChoices offered = completionsAt(gameCommands(), demo, script, c.cursor < 0 ? script.size() : c.cursor,
                                                  CompletionPlace{QString::fromUtf8(c.place)});
        QStringList texts;
        for (const TextChoice& choice : offered.choices)
            texts << choice.text;
        EXPECT_EQ(texts, c.texts);
        // An empty list has no front() to look at. If choices were expected, the comparison above
        // has already failed the row; start and length go unchecked here.
        if (offered.choices.isEmpty())
            continue;
        EXPECT_EQ(offered.choices.front().label, QString::fromUtf8(c.firstLabel));
        EXPECT_EQ(offered.start, c.start);
        EXPECT_EQ(offered.length, c.length);
    }
}

TEST(Completion, AnEmptyScriptOffersEveryWordAndTheSequence)
{
    const GameFiles demo(QStringLiteral(FABELKRAFT_DEMO_GAME));
    const TextChoices offered = completionsAt(gameCommands(), demo, QString(), 0, {});
    QStringList texts;
    for (const TextChoice& choice : offered.choices)
        texts << choice.text;
    // Taken from the language itself, so a new command needs no change here, but the choices must
    // keep the order of words().
    QStringList expected = gameCommands().words();
    // The sequence is added by hand and has to come last, after all the words.
    expected << "Mult";
    EXPECT_EQ(texts, expected);
}

} // namespace
