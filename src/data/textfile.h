// Text files: how the bytes of a game's text files become lines of QString and back. Game files are 8-bit
// Windows-1252 text. A file that starts with a UTF-8 byte order mark and is valid UTF-8 is UTF-8; so is a
// file without the mark that is valid UTF-8 and holds bytes above 127 (what Linux editors write: a
// Windows-1252 text with umlauts is practically never valid UTF-8). A file with no byte above 127 is
// Windows-1252 and stays as it is. Every file is written back in the encoding it came in. The profile
// functions (profile.h) read and rewrite files through these rules; so may any subsystem that reads a whole
// text file. Paths here are real Linux paths, already resolved (gamepath.h).
//
// Line ends: a line ends at LF, at CR LF, or at a CR that no LF follows, as the profile functions of the
// system the games come from read them. Each line keeps its own end, so a rewrite leaves every line it does
// not change byte for byte as it was, whatever mix of ends the file holds. Lines the program adds take the
// file's own style (the end of its first ended line), and CR LF in a file that has none yet. Only the one
// leading byte order mark belongs to the encoding; any later one is a character of its line and stays.
//
// Every rewrite replaces the whole file atomically (atomicfile.h): a crash, a full disk or any other failure
// leaves the old file exactly as it was.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

enum class TextEncoding : uint8_t { Windows1252, Utf8, Utf8WithBom };
enum class LineEnd : uint8_t { None, Lf, CrLf, Cr };

struct TextLine {
    QString text;             // without its line end
    LineEnd end = LineEnd::CrLf; // None only for a last line that the file does not end
};

struct TextFile {
    TextEncoding encoding = TextEncoding::Windows1252;
    QList<TextLine> lines;

    // The end for a line the program adds: the file's own style, CR LF when it has none.
    LineEnd newLineEnd() const;
};

// Windows-1252: Latin-1 with the printable characters of 0x80-0x9F; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so every
// byte sequence decodes and encodes back unchanged.
QString decodeWindows1252(QByteArrayView bytes);
// Characters the code page lacks become "?".
QByteArray encodeWindows1252(QStringView text);
// True when every character of the text has a byte of its own in Windows-1252.
bool fitsWindows1252(QStringView text);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

// The encoding of a file's bytes by the rules above, and where its text starts (after the mark).
struct DetectedEncoding {
    TextEncoding encoding;
    qsizetype textStart;
};
DetectedEncoding detectEncoding(QByteArrayView bytes);

// Text of one encoding: the bytes of a line (or any part of one) and back. A byte order mark inside the
// bytes is a character (U+FEFF), never dropped.
QString decodeText(QByteArrayView bytes, TextEncoding encoding);
QByteArray encodeText(QStringView text, TextEncoding encoding);

// The bytes of a line end.
QByteArrayView lineEndBytes(LineEnd end);

// The line of the bytes that starts at `start`: where its text ends, its end, and where the next line starts.
struct LineSpan {
    qsizetype textEnd;
    qsizetype next;
    LineEnd end;
};
LineSpan lineAt(QByteArrayView bytes, qsizetype start);

// The text before its first CR or LF: what of a name or value fits on one line of a file.
QString firstLine(const QString& text);

TextFile decodeTextFile(QByteArrayView bytes);
QByteArray encodeTextFile(const TextFile& file);

// The file's bytes, read whole (fileread.h); nothing when it is missing, not a regular file or may not be
// opened. Throws RuntimeError when it is there but could not be read whole.
std::optional<QByteArray> readFileBytes(const QString& realPath);
std::optional<TextFile> readTextFile(const QString& realPath);

// Replaces (or creates) the file atomically, flushed to disk before it takes the name (save slots). False
// when it failed; the old file is then untouched.
bool writeFileBytes(const QString& realPath, QByteArrayView bytes);
