// The code box's map of a script: each piece of a line with its look, read from the command table as the
// interpreter takes the line apart, into nested scripts; unknown words and fields of the wrong kind are
// marked, and they alone are drawn with the wavy line.
#include "editor/codehelp.h"
#include "editor/scriptmap.h"
#include "language/commands.h"
#include "support/printqstring.h"
#include "toolkit/control.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using L = Look;
using Pieces = std::vector<std::pair<QString, Look>>;

// One row of the table. A piece carries its text and look but no offset, so the row says which
// pieces come in which order; exact positions are left to the tests further down.
struct MapCase {
    const char* name;
    const char* script;
    // Holds what the map returns, which need not cover the whole script: in "Mult2;mesgA;lade01"
    // the free text "A" after mesg has no piece. An empty script expects an empty list.
    Pieces pieces;
};

// The look depends on where a word stands, not on its spelling alone: "nix" is a Value as the
// follow-up of an item use or in a cflag condition's branch, but Unknown in a bflag condition's
// branch, and "#" separates the fields of plvi but is the wrong kind as a sign after bflag. After
// the unknown condition xflag its sign and operand get no piece, while both branches are still
// mapped.
const MapCase kLines[] = {
    {"a place id", "lade02", {{"lade", L::Word}, {"02", L::Place}}},
    {"an unknown word", "mseg Hallo", {{"mseg", L::Unknown}}},
    {"a word in capitals", "LADE01", {{"LADE", L::Word}, {"01", L::Place}}},
    {"a flag that is no number", "bflg%x%True",
     {{"bflg", L::Word}, {"%", L::Separator}, {"x", L::WrongKind}, {"%", L::Separator}, {"True", L::Value}}},
    {"a sequence with its ;", "Mult2;mesgA;lade01",
     {{"Mult", L::Word}, {"2", L::Number}, {";", L::Separator}, {"mesg", L::Word}, {";", L::Separator},
      {"lade", L::Word}, {"01", L::Place}}},
    {"a sequence head without its count", "Mult;mesgA", {{"Mult", L::WrongKind}, {";", L::Separator}, {"mesg", L::Word}}},
    {"a word inside a sequence", "Mult2;mesgA;xyzw", {{"Mult", L::Word}, {"2", L::Number}, {";", L::Separator},
                                                     {"mesg", L::Word}, {";", L::Separator}, {"xyzw", L::Unknown}}},
    {"a video with #", "plvi#kristall#True#kein",
     {{"plvi", L::Word}, {"#", L::Separator}, {"kristall", L::Name}, {"#", L::Separator}, {"True", L::Value},
      {"#", L::Separator}, {"kein", L::Value}}},
    {"a condition with | and nested scripts", "wenn|cflag>3|7|extrA|nix",
     {{"wenn", L::Word}, {"|", L::Separator}, {"cflag", L::Word}, {">", L::Separator}, {"3", L::Number},
      {"|", L::Separator}, {"7", L::Number}, {"|", L::Separator}, {"extr", L::Word}, {"A", L::Name},
      {"|", L::Separator}, {"nix", L::Value}}},
    {"nix is a word the language lacks in a flag condition's branch", "wenn|bflag+|1|nix|mesgB",
     {{"wenn", L::Word}, {"|", L::Separator}, {"bflag", L::Word}, {"+", L::Separator}, {"|", L::Separator},
      {"1", L::Number}, {"|", L::Separator}, {"nix", L::Unknown}, {"|", L::Separator}, {"mesg", L::Word}}},
    {"a condition the game lacks", "wenn|xflag+|1|mesgA|mesgB",
     {{"wenn", L::Word}, {"|", L::Separator}, {"xflag", L::Unknown}, {"|", L::Separator}, {"|", L::Separator},
      {"mesg", L::Word}, {"|", L::Separator}, {"mesg", L::Word}}},
    {"a sign the condition lacks", "wenn|bflag#|1|mesgA|mesgB",
     {{"wenn", L::Word}, {"|", L::Separator}, {"bflag", L::Word}, {"#", L::WrongKind}, {"|", L::Separator},
      {"1", L::Number}, {"|", L::Separator}, {"mesg", L::Word}, {"|", L::Separator}, {"mesg", L::Word}}},
    {"an item's name as the operand of itmch", "wenn|itmch|Seil|mesgA|mesgB",
     {{"wenn", L::Word}, {"|", L::Separator}, {"itmch", L::Word}, {"|", L::Separator}, {"Seil", L::Name},
      {"|", L::Separator}, {"mesg", L::Word}, {"|", L::Separator}, {"mesg", L::Word}}},
    {"an interval list of times and steps", "intr%20%mesgA%5%lade03",
     {{"intr", L::Word}, {"%", L::Separator}, {"20", L::Number}, {"%", L::Separator}, {"mesg", L::Word},
      {"%", L::Separator}, {"5", L::Number}, {"%", L::Separator}, {"lade", L::Word}, {"03", L::Place}}},
    {"an item use with wrong kinds", "item2%Seil%x%Ja%nix",
     {{"item", L::Word}, {"2", L::Number}, {"%", L::Separator}, {"Seil", L::Name}, {"%", L::Separator},
      {"x", L::WrongKind}, {"%", L::Separator}, {"Ja", L::WrongKind}, {"%", L::Separator}, {"nix", L::Value}}},
    {"a counter raised", "cflg%7%+",
     {{"cflg", L::Word}, {"%", L::Separator}, {"7", L::Number}, {"%", L::Separator}, {"+", L::Number}}},
    {"a counter value of the wrong kind", "cflg%7%viel",
     {{"cflg", L::Word}, {"%", L::Separator}, {"7", L::Number}, {"%", L::Separator}, {"viel", L::WrongKind}}},
    {"a time that is no number", "waitzwei", {{"wait", L::Word}, {"zwei", L::WrongKind}}},
    {"a colour that is no hex number", "txcoZZ", {{"txco", L::Word}, {"ZZ", L::WrongKind}}},
    {"a place id that leaves the folder", "lade..\\x", {{"lade", L::Word}, {"..\\x", L::WrongKind}}},
    {"a text is drawn as it is", "mesgHallo | Welt", {{"mesg", L::Word}}},
    {"an empty script", "", {}},
};

// Cuts every token back out of the script by its start and length, so a wrong offset shows up as a
// wrong text. "lade02" gives "lade" from 0 with length 4 and "02" from 4 with length 2.
Pieces piecesOf(const QString& script)
{
    Pieces pieces;
    // The loop runs over a data member of the returned map, which keeps that temporary alive until
    // the loop ends. If tokens became a function, the map would have to be held in a variable
    // first.
    for (const ScriptToken& t : mapScript(gameCommands(), script).tokens)
        pieces.emplace_back(script.mid(t.start, t.length), t.look);
    return pieces;
}

// Turns the pieces into one line of text, so that a failed comparison prints both sides in
// readable form: "lade02" becomes "[lade Word] [02 Place] ".
std::string shown(const Pieces& pieces)
{
    // Indexed with the numeric value of the look, so the names must keep the order of the enum. A
    // look added there needs its name here too, or the lookup below runs past the array.
    static const char* kLooks[] = {"Word", "Number", "Separator", "Place", "Name", "Value", "Unknown", "WrongKind"};
    std::string out;
    for (const auto& [text, look] : pieces)
        out += "[" + text.toStdString() + " " + kLooks[int(look)] + "] ";
    return out;
}

TEST(ScriptMap, EachPieceOfALineHasItsLook)
{
    // Each script is compared as a whole, so a missing, extra or swapped piece fails just like a
    // wrong look.
    for (const MapCase& c : kLines)
        EXPECT_EQ(shown(piecesOf(QString::fromUtf8(c.script))), shown(c.pieces)) << c.name;
}

TEST(ScriptMap, PiecesStandInTheOrderOfTheTextWithoutOverlapping)
{
    for (const MapCase& c : kLines) {
        qsizetype end = 0;
        for (const ScriptToken& t : mapScript(gameCommands(), QString::fromUtf8(c.script)).tokens) {
            // Greater or equal, because gaps are allowed where a free text has no token. Only a
            // token that starts before the previous one has ended fails; for "lade02" the end
            // moves from 0 to 4 to 6.
            EXPECT_GE(t.start, end) << c.name;
            end = t.start + t.length;
        }
    }
}

// A field is known by its kind, where it stands, also inside a branch; the operand of a condition by the
// condition's kind.
TEST(ScriptMap, FieldsKnowTheirKindAndPlace)
{
    const QString script = QStringLiteral("wenn|bflag+|12|lade03|mesgNein");
    const ScriptMap map = mapScript(gameCommands(), script);
    std::vector<std::pair<QString, FieldKind>> fields;
    for (const FieldPlace& f : map.fields)
        fields.emplace_back(script.mid(f.start, f.length), f.kind);
    // A field that is itself a script stands before the field inside it: "lade03" first, then its
    // "03". Command words are no fields and do not appear.
    const std::vector<std::pair<QString, FieldKind>> expected = {
        {"bflag+", FieldKind::Condition}, {"12", FieldKind::Flag}, {"lade03", FieldKind::Script},
        {"03", FieldKind::PlaceId}, {"mesgNein", FieldKind::Script}, {"Nein", FieldKind::Text}};
    EXPECT_EQ(fields, expected);
    // The condition and one command in each of its two branches. It has to stop the test here,
    // since the next check reads the second entry.
    ASSERT_EQ(map.commands.size(), 3);
    // Counted from 0: "wenn|" takes 5 characters, "bflag+|" 7 and "12|" 3, so the yes branch
    // starts at 15.
    EXPECT_EQ(map.commands[1].start, 15) << "the yes branch is a command of its own";
}

TEST(ScriptMap, OnlyWhatIsWrongIsUnderlinedAndWordsAreBold)
{
    // Has two faults for the map to mark, the unknown word "mseg" and the "x" where bflg wants a
    // number; everything else in it is in order.
    const QString script = QStringLiteral("Mult2;msegA;bflg%x%True");
    const ScriptMap map = mapScript(gameCommands(), script);
    const QList<TextSpan> spans = scriptSpans(gameCommands(), script);
    // Spans and tokens are paired by their index below, which needs equally long lists.
    ASSERT_EQ(spans.size(), map.tokens.size());
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const Look look = map.tokens[i].look;
        // Checks both directions: a wrong piece without the line fails, and so does a correct
        // piece with it.
        EXPECT_EQ(spans[i].underline, look == Look::Unknown || look == Look::WrongKind) << i;
        EXPECT_EQ(spans[i].start, map.tokens[i].start);
        EXPECT_EQ(spans[i].length, map.tokens[i].length);
        // Checked one way only: a word must be bold, but a bold span of another look would not
        // fail here.
        if (look == Look::Word) {
            EXPECT_TRUE(spans[i].bold) << i;
        }
    }
}

} // namespace
