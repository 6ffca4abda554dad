// Field lists: most values in game files are lists of fields on one line ("0;0;True;1;z.cur"), taken apart
// by number with getField (";" fields) and getPart (any one separator: "%", "|", "#"). Used by every
// subsystem that reads skin entries, Image entries, scripts, conditions and interval lists.
//
// Both getters first append the separator to the caller's list when it does not already end in it; callers
// rely on seeing that separator afterwards and pass the same variable again for the next field. With c the
// number of separators after that, field numbers map as:
//   n <= 0 -> "";  1..c -> field n;  c + 1 -> "";  beyond -> field (n mod (c + 1)), "" when that is 0.
// The "" at c + 1 ends the loops that read fields until they get "". Neither getter ever throws.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

// The n-th ";" field of the list; appends ";" to the list when it does not end in one.
QString getField(int16_t n, QString& list);

// The n-th field of the text split at the separator; appends the separator when the text does not end in it.
QString getPart(int16_t n, QString& text, QChar separator);
