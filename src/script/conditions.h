// Conditions and flags: the commands that set and test the game's memory ("bflg", "cflg", "unlo", "relo")
// and the condition "wenn". The command table hands them the command's fields as the interpreter read them
// (script/language.h), exactly as written: a blank beside a separator is part of the field.
//
// Flag, counter and Image numbers are whole numbers in the locale's notation. A number outside an array's
// range (bflag, cflag 1 to 1000, uflag 800 to 900) names no flag: it reads as False or 0 and a write to it
// is ignored, so a wrong number in a game file never breaks the game. A field that is no number, or a
// counter pushed past -32768..32767, throws RuntimeError and the command changes nothing.
//
// The kinds of condition stand in one table: the interpreter tests them, the checker judges them and the
// editor's help describes them from it.
#pragma once

#include "script/language.h"

#include <QString>
#include <span>
#include <string_view>

struct Game;

void runFlagCommand(Game& g, const QString& flag, const QString& value);       // bflg%n%True
void runCounterCommand(Game& g, const QString& counter, const QString& value); // cflg%n%value|+|-
void runUnloadCommand(Game& g, const QString& image, const QString& flag);     // unlo%image%flag
void runReloadCommand(Game& g, const QString& flag);                           // relo%flag
// wenn|condition|operand|yes|no
void runConditionCommand(Game& g, const QString& condition, const QString& operand, const QString& yes,
                         const QString& no);

struct ConditionKind {
    std::u16string_view key;   // the condition's first five letters in small letters: "bflag", "devmo"
    std::u16string_view name;  // as authors write it: "devmode"
    std::u16string_view signs; // one of these must follow the name ("+-", "<=>"); empty: nothing is asked
    FieldSpec operand;         // what the operand names; an empty name where it names nothing
    bool comparesNumber;       // a number follows the sign: "cflag>3"
    bool nixMeansNothing;      // "nix" in the no branch runs nothing instead of being an invalid command
    std::u16string_view summary;
    std::u16string_view example;
    // Whether the condition holds; called once the sign is known to be one of signs.
    bool (*holds)(const Game& g, QChar sign, const QString& condition, const QString& operand);

    QString title() const { return QString::fromUtf16(name.data(), qsizetype(name.size())); }
};

std::span<const ConditionKind> conditionKinds();
// The kind a condition names by its first five letters, in any case; nullptr for none.
const ConditionKind* findConditionKind(const QString& condition);
// The sign or comparison after the kind's name: the sixth character, or none.
QChar conditionSign(const QString& condition);
