// The profile file model behind readIni and writeIni (profile.h): a text file taken apart into sections,
// with every line kept as it was so that a rewrite changes only the line it must. Only profile.cpp uses it.
//
// Lines: "[name]" opens a section (blanks around the name and text after "]" do not count); inside a
// section, a line with "=" whose key (the text before the first "=", without blanks around it) is not empty
// is an entry, unless its first non-blank character is ";" (a comment). Every other line is kept but is no
// entry; lines before the first section belong to none. Section names and keys match without regard to case
// (Unicode case folding, so "SÄTZE" is "Sätze"). When a section or key appears twice, the first one counts
// for reading, listing and writing; the later one stays in the file untouched.
#pragma once

#include "textfile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct IniSection {
    QString name;                   // as written, without blanks around it
    TextLine header;
    QList<TextLine> lines;          // the lines after the header, up to the next header
    QHash<QString, qsizetype> keys; // case-folded key -> index in lines of its first entry
};

struct IniFile {
    TextEncoding encoding = TextEncoding::Windows1252;
    LineEnd newLineEnd = LineEnd::CrLf;
    QList<TextLine> preamble;                // lines before the first section
    QList<IniSection> sections;              // in file order
    QHash<QString, qsizetype> sectionIndex;  // case-folded name -> index of its first section
};

IniFile parseIniFile(const TextFile& text);
TextFile iniFileText(const IniFile& file);

const IniSection* findSection(const IniFile& file, const QString& name);

// The entry's value as stored: the text after "=", without blanks around it and without one pair of
// enclosing matching quotes. Nothing when the key is missing.
std::optional<QString> entryValue(const IniSection& section, const QString& key);

// The section's key names in file order, each once, as written.
QStringList keyNames(const IniSection& section);

// Sets (or with nullopt removes) one entry as writeIni does; false when the file did not change.
bool setEntry(IniFile& file, const QString& section, const QString& key, const std::optional<QString>& value);
