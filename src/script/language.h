// The description of the script language: what a command word's fields are (their names and kinds), how
// they stand in the command's text, what the word does in one German line, an example, the handler that
// runs it and the check that judges it. The interpreter, the game checker, the editor's help and the README's
// reference all read this one description; the rows themselves stand in language/commands.cpp, above the
// subsystems their handlers call, and reach the interpreter with the game (Game::commands).
//
// parseCommand is the one reading of a command's fields: the interpreter runs the fields it gives, the
// checker judges the same fields, and each field knows where it stands in the command's text.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <string_view>

// What a field holds. The checker judges a field by its kind and the editor offers values that fit it.
enum class FieldKind {
    Text,            // shown to the player as it stands
    Number,          // a whole number
    Seconds,         // a number of seconds in the system's notation ("2,5" on a German system)
    TruthValue,      // "True" or "False"
    Colour,          // hexadecimal digits in the order blue, green, red
    PlaceId,         // a place: its section of the script file and its picture \data\bilder\<id>.jpg
    ObjectNumber,    // an object of the place, its entry Image<n>
    Flag,            // a flag of bflag, 1 to 1000
    AchievementFlag, // a flag of aflag, 1 to 1000
    Counter,         // a counter of cflag, 1 to 1000
    CounterValue,    // a number, "+" or "-"
    ImageFlag,       // an object flag of uflag, 800 to 900
    ItemName,        // an item, named without ".jpg"
    SpecialName,     // a script of the section "Sonderaktionen"
    AchievementId,   // an achievement of \data\achievements\verweise.dat
    SoundName,       // \data\sound\<name>.wav
    VideoName,       // \data\video\<name>.avi
    SkinName,        // \skins\<name>.fim
    Script,          // a command or a "Mult" sequence
    IntervalList,    // seconds, then steps: scripts, or new seconds for the steps that follow
    Condition,       // the condition of "wenn": its kind with a sign or a comparison
    ConditionOperand, // what the condition tests: a flag, a counter, an item, by the condition's kind
};

// The kind as the reference describes it: "Merker 1 bis 1000", "True oder False", ...
QString fieldKindName(FieldKind kind);

struct FieldSpec {
    std::u16string_view name;    // as the reference and the checker's messages name it: "Merkernummer"
    std::u16string_view article; // its article in messages: "die" ("Die Merkernummer 2000 liegt ...")
    FieldKind kind;

    QString title() const { return QString::fromUtf16(name.data(), qsizetype(name.size())); }
    // "Die Merkernummer" at the start of a sentence, "die Merkernummer" inside one.
    QString called(bool sentenceStart) const;
};

// How the fields stand after the four letters of the word.
enum class CommandShape {
    Bare,       // nothing: "ende"
    Rest,       // one field, everything after the word, blanks and all: "mesgHallo Welt"
    AfterFifth, // one field after the fifth character, whatever that is: "intr%2%mesgA"
    Fields,     // fields 2, 3, ... between separators; field 1 is the word: "bflg%12%True"
    Numbered,   // like Fields, but field 1 holds a number after the word: "item3%Seil%12%True%nix"
};

struct CommandRun;
struct CommandCheck;
using CommandHandler = bool (*)(CommandRun&);
using CommandCheckFn = void (*)(const CommandCheck&);

constexpr int kMaxCommandFields = 5;

// One word of the language.
struct Command {
    std::u16string_view word; // four letters, small
    CommandShape shape;
    char16_t separator;       // between the fields of the Fields and Numbered shapes
    std::span<const FieldSpec> fields;
    std::u16string_view summary; // what the word does, one German line
    std::u16string_view example;
    CommandHandler run;       // does its work (script/interpreter.h)
    CommandCheckFn check;     // judges it without running it (check/scripts.h)

    QString name() const { return QString::fromUtf16(word.data(), qsizetype(word.size())); }
    // The command's form, as the reference shows it: "bflg%Merkernummer%Wert".
    QString form() const;
    // Its fields as the reference lists them: "Merkernummer: Merker 1 bis 1000; Wert: True oder False".
    QString fieldList() const;
    // Where field i (from 0) stands in the command's own numbering of the shape: "Feld 3" of "bflg%12%True"
    // is the value.
    int fieldNumber(int i) const;
};

// A field as it stands in one command.
struct CommandField {
    QString text;
    qsizetype at = 0; // where it begins in the command's text
};

struct ParsedCommand {
    const Command* row = nullptr; // nullptr: a word the language does not have
    QString text;                 // the command as it stood in the script
    std::array<CommandField, kMaxCommandFields> fields{}; // one for each of the row's field specs
    int standing = 0;             // fields the text holds in the Fields and Numbered shapes, the word's included

    const QString& field(int i) const { return fields[size_t(i)].text; }
    const FieldSpec& spec(int i) const { return row->fields[size_t(i)]; }
    int count() const { return row ? int(row->fields.size()) : 0; }
};

// The words of the script language. Words are matched in small letters, so MESG, Mesg and mesg are one word.
struct CommandTable {
    std::span<const Command> rows;

    const Command* find(QStringView word) const;
    // Every word, in the order of the table.
    QStringList words() const;
};

// The word a command is looked up by: its first four characters in small letters.
QString commandWord(const QString& command);

// Field n of a command's field list, or of a command sequence with the separator ";". A field past the
// last one is empty: the field getters start again from the front there, and a command must never take its
// own word for a branch, nor a sequence its header or its first commands for the ones behind its end.
QString commandField(const QString& command, int16_t n, QChar separator);

// Takes the command apart as its word's row says. A command of a word the table lacks has no row and no
// fields.
ParsedCommand parseCommand(const CommandTable& commands, const QString& command);
ParsedCommand parseCommand(const Command& row, const QString& command);
