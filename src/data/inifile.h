// The profile file model behind readIni and writeIni (profile.h): the bytes of a text file as they lie on
// disk, with an index of its lines, sections and keys, so that a rewrite changes only the bytes of the line
// it must and every other byte stays. Only profile.cpp and its tests use it.
//
// Lines: "[name]" opens a section (blanks around the name and text after "]" do not count); inside a
// section, a line with "=" whose key (the text before the first "=", without blanks around it) is not empty
// is an entry, unless its first non-blank character is ";" (a comment). Every other line is kept but is no
// entry; lines before the first section belong to none. Section names and keys match without regard to case
// (Unicode case folding, so "SÄTZE" is "Sätze"). When a section or key appears twice, the first one counts
// for reading, listing and writing; the later one stays in the file untouched.
//
// Memory: the file's bytes once, four bytes a line, twelve a section and one hash slot (eight bytes, at most
// three quarters full) a section and an entry; text is decoded only when asked for. A section's keys are
// indexed the first time one of them is asked for, so that opening a script file of thousands of places
// costs little more than finding its lines, and a game that reads a few places indexes only those.
//
// The encoding (textfile.h) is known from what each line holds: the model counts the lines with bytes above
// 127 and those of them that are no valid UTF-8, and an edit changes the counts by the lines it replaces,
// adds and removes, so a write finds out whether the file now reads in the other encoding without looking at
// the whole file again.
//
// Edits: a section being edited is taken out into a small model of its own lines, and every edit of it
// changes only those; the section goes back into the file's bytes, with one move of what follows it, when
// another section is edited or the bytes are asked for. So an editor's renumbering of a place (dozens of
// entries) costs about one copy of the file, not one per entry. Reads see the edits at once. Every container throws
// std::bad_alloc when memory runs out (no Qt hash, which cannot report it), so a caller can refuse a file
// that does not fit instead of ending the program.
#pragma once

#include "textfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class IniFile {
public:
    // A new, empty file: Windows-1252 with CR LF line ends.
    IniFile();
    // The file of these bytes; line starts are 32-bit, and the profile functions refuse files above 64 MB.
    explicit IniFile(QByteArray bytes);
    IniFile(const IniFile& other);
    IniFile& operator=(const IniFile& other);
    ~IniFile();

    // The file's bytes, with every edit made. (A section being edited goes back into them first: a model
    // that is edited is never one that is shared as const.)
    const QByteArray& bytes() const;
    TextEncoding encoding() const { return encoding_; }

    // The number of the section, for a caller that reads many keys of one section; nothing when missing.
    std::optional<uint32_t> sectionNumber(QStringView section) const { return findSection(section); }
    // The value of the key in the section of that number, as value() gives it.
    std::optional<QString> value(uint32_t section, QStringView key) const;

    // The entry's value as stored: the text after "=", without blanks around it and without one pair of
    // enclosing matching quotes. Nothing when the section or the key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // The section's key names in file order, each once, as written (empty when the section is missing).
    QStringList keyNames(QStringView section) const;
    // The section names in file order, each once (the first of several), as written.
    QStringList sectionNames() const;

    // Sets (or with nullopt removes) one entry as writeIni does; false when the file did not change. Names
    // and values end at a line break.
    bool setEntry(const QString& section, const QString& key, const std::optional<QString>& value);

private:
    struct Section {
        uint32_t header; // line of "[name]"
        uint32_t end;    // one past its last line
        mutable bool keysIndexed = false;
    };

    // Open addressing over 32-bit hashes of case-folded names; an item is a section or a line number.
    class NameIndex {
    public:
        static constexpr uint32_t kEmpty = 0xFFFFFFFF;
        static constexpr uint32_t kRemoved = 0xFFFFFFFE;
        struct Slot {
            uint32_t hash = 0;
            uint32_t item = kEmpty;
        };

        void reserve(size_t items);
        void insert(uint32_t hash, uint32_t item);
        // Calls `match(item)` for each item stored under the hash until it returns true; that item, or none.
        template <typename Match>
        std::optional<uint32_t> find(uint32_t hash, Match match) const;
        void remove(uint32_t hash, uint32_t item);
        // Adds `delta` to every item at or after `from`.
        void shift(uint32_t from, int delta);
        // Removes every item from `from` up to (not including) `to`.
        void removeRange(uint32_t from, uint32_t to);

    private:
        void grow(size_t capacity);
        std::vector<Slot> slots_;
        size_t used_ = 0; // items and removed marks
    };

    // A section name or key, trimmed and case-folded, with its hash.
    struct Name {
        QVarLengthArray<char16_t, 48> units;
        uint32_t hash = 0;
        QStringView folded() const { return QStringView(units.constData(), units.size()); }
    };
    static Name foldedName(QStringView text);

    void index();
    uint32_t lineCount() const { return uint32_t(lines_.size() - 1); }
    QByteArrayView lineText(uint32_t line) const;
    LineEnd lineEndOf(uint32_t line) const;
    std::optional<QByteArrayView> headerName(uint32_t line) const;
    std::optional<QByteArrayView> entryKey(uint32_t line) const;
    Name nameOf(QByteArrayView bytes) const;
    bool sameName(QByteArrayView bytes, QStringView folded) const;
    static uint32_t keyHash(uint32_t section, uint32_t nameHash);
    std::optional<uint32_t> findSection(QStringView name) const;
    std::optional<uint32_t> findKey(uint32_t section, const Name& key) const;
    void indexKeysOf(uint32_t section) const;
    bool indexKey(uint32_t section, uint32_t line) const;
    void countLine(QByteArrayView text, int sign);
    TextEncoding encodingOfLines() const;
    TextEncoding encodingFor(uint32_t highLines, uint32_t invalidLines) const;

    // The section being edited, taken out of the file (see "Edits" above).
    struct OpenSection;
    // The lines of one section of a file, of the file's encoding and line end style.
    IniFile(QByteArray sectionBytes, TextEncoding encoding, std::optional<LineEnd> styleBefore,
            std::optional<LineEnd> styleAfter);
    void openSection(uint32_t section);
    void closeSection();
    bool editOpenSection(const QString& section, const QString& key, const std::optional<QString>& value);
    bool setEntryHere(const QString& section, const QString& key, const std::optional<QString>& value);
    LineEnd styleOfPart() const;
    std::optional<LineEnd> firstLineEnd(uint32_t from, uint32_t to) const;

    bool crMeetsLf(uint32_t at) const;
    void endLastLine();
    void replaceText(uint32_t line, const QByteArray& text);
    void insertLine(uint32_t at, const QByteArray& text);
    void removeLine(uint32_t line);
    void appendSection(const QString& name, const QString& entry);
    void insertEntry(uint32_t section, const QString& entry);
    void removeEntry(uint32_t section, uint32_t line);

    QByteArray bytes_;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    LineEnd newLineEnd_ = LineEnd::CrLf;
    std::vector<uint32_t> lines_;    // where each line starts, and the end of the bytes last
    std::vector<Section> sections_;  // in file order
    NameIndex sectionIndex_;         // folded name -> first section of that name
    mutable NameIndex keyIndex_;     // section and folded key -> line of its first entry, as far as indexed
    uint32_t highLines_ = 0;         // lines with a byte above 127
    uint32_t invalidLines_ = 0;      // of them, the lines that are no valid UTF-8
    std::unique_ptr<OpenSection> open_;
    // For the model of a section taken out: its encoding is the file's, and the style of added lines the
    // file's (the first ended line before the section, else in it, else after it).
    bool partOfFile_ = false;
    std::optional<LineEnd> styleBefore_, styleAfter_;
};
