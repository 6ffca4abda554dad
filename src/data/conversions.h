// Conversions: how stored text becomes numbers, truth values and colours, everywhere in the system (skin
// fields, script fields, save slots, property assignment). Numbers follow the current locale (QLocale's
// default, a decimal comma on German systems) and may be written in hexadecimal with the prefix "&H".
// Conversions to whole numbers round to the nearest, a half to the even neighbour. Every failure throws
// RuntimeError with a German message that quotes the text.
//
// "&H" numbers follow the toolkit's literals: up to four hex digits (leading zeros count) make a 16-bit
// number and up to eight a 32-bit one, so "&HFFFF" is -1 but "&H0000FFFF" and "&HFFFF&" (a trailing "&"
// marks a 32-bit number) are 65535; more than eight significant digits overflow. toColour reads every "&H"
// value as 32 bits, so "&HFFFF" is yellow and "&H8000000F" a (negative) system colour number.
// Blanks (spaces and tabs) around any text are allowed.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// The text without the blanks (spaces and tabs) around it, as numbers and profile names and values take it.
QStringView trimBlanks(QStringView text);

// True when the text converts to a number (blanks around it allowed; "&H" hexadecimal; locale decimals).
bool isNumber(const QString& text);

// The number the text stands for; throws when it is none.
double toNumber(const QString& text);

// Rounds half to even into the 16-bit range; throws when the result lies outside it.
int16_t roundToInteger(double value);
// Rounds half to even into the 32-bit range; throws when the result lies outside it.
int32_t roundToLong(double value);

// Text to a 16-bit whole number (a number, rounded; "True" -1, "False" 0); throws on anything else or overflow.
int16_t toInteger(const QString& text);
// Text to a 32-bit whole number, as toInteger.
int32_t toLong(const QString& text);

// "True"/"False" in any case, or a number (0 is False, any other True); throws on anything else.
bool toBool(const QString& text);

// A colour number (red + 256 * green + 65536 * blue), decimal or "&H" hexadecimal; throws on anything else.
int32_t toColour(const QString& text);

// A number as the system writes it into files and captions: decimal, locale decimal separator, no blanks.
QString numberToText(double value);
