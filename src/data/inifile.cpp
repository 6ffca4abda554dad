#include "inifile.h"

#include "conversions.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kHashStart = 2166136261u;

uint32_t hashUnit(uint32_t hash, char16_t unit)
{
    return (hash ^ unit) * 16777619u;
}

uint32_t finish(uint32_t hash)
{
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    return hash;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimBlankBytes(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlank(bytes[begin]))
        ++begin;
    while (end > begin && isBlank(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (uint8_t(c) >= 0x80)
            return false;
    }
    return true;
}

char16_t foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c - 'A' + 'a') : char16_t(uint8_t(c));
}

QString foldText(QStringView text)
{
    return trimBlanks(text).toString().toCaseFolded();
}

QStringView unquoted(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

} // namespace

// ---- the hash index

void IniFile::NameIndex::reserve(size_t items)
{
    size_t capacity = 8;
    while (capacity * 3 < (items + 1) * 4)
        capacity *= 2;
    if (capacity > slots_.size())
        grow(capacity);
}

void IniFile::NameIndex::grow(size_t capacity)
{
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old) {
        if (slot.item < kRemoved)
            insert(slot.hash, slot.item);
    }
}

void IniFile::NameIndex::insert(uint32_t hash, uint32_t item)
{
    if ((used_ + 1) * 4 > slots_.size() * 3)
        grow(std::max<size_t>(8, slots_.size() * 2));
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        if (slots_[at].item == kEmpty) {
            slots_[at] = {hash, item};
            ++used_;
            return;
        }
    }
}

template <typename Match>
std::optional<uint32_t> IniFile::NameIndex::find(uint32_t hash, Match match) const
{
    if (slots_.empty())
        return std::nullopt;
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.item == kEmpty)
            return std::nullopt;
        if (slot.item != kRemoved && slot.hash == hash && match(slot.item))
            return slot.item;
    }
}

void IniFile::NameIndex::remove(uint32_t hash, uint32_t item)
{
    if (slots_.empty())
        return;
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask; slots_[at].item != kEmpty; at = (at + 1) & mask) {
        if (slots_[at].item == item && slots_[at].hash == hash) {
            slots_[at].item = kRemoved;
            return;
        }
    }
}

void IniFile::NameIndex::removeRange(uint32_t from, uint32_t to)
{
    for (Slot& slot : slots_) {
        if (slot.item < kRemoved && slot.item >= from && slot.item < to)
            slot.item = kRemoved;
    }
}

void IniFile::NameIndex::shift(uint32_t from, int delta)
{
    for (Slot& slot : slots_) {
        if (slot.item < kRemoved && slot.item >= from)
            slot.item = uint32_t(int64_t(slot.item) + delta);
    }
}

// ---- reading

// The section being edited: its model, where it stood in the file, and what its lines counted there.
struct IniFile::OpenSection {
    IniFile model;
    uint32_t section = 0;
    qsizetype start = 0;  // byte of its header line in the file
    qsizetype length = 0; // bytes it took in the file
    uint32_t highLines = 0, invalidLines = 0;
};

IniFile::IniFile() : lines_{0} {}

IniFile::IniFile(QByteArray bytes) : bytes_(std::move(bytes))
{
    index();
}

IniFile::IniFile(QByteArray sectionBytes, TextEncoding encoding, std::optional<LineEnd> styleBefore,
                 std::optional<LineEnd> styleAfter)
    : bytes_(std::move(sectionBytes)), encoding_(encoding), partOfFile_(true), styleBefore_(styleBefore),
      styleAfter_(styleAfter)
{
    index();
}

IniFile::IniFile(const IniFile& other)
    : bytes_(other.bytes_), encoding_(other.encoding_), newLineEnd_(other.newLineEnd_), lines_(other.lines_),
      sections_(other.sections_), sectionIndex_(other.sectionIndex_), keyIndex_(other.keyIndex_),
      highLines_(other.highLines_), invalidLines_(other.invalidLines_),
      open_(other.open_ ? std::make_unique<OpenSection>(*other.open_) : nullptr), partOfFile_(other.partOfFile_),
      styleBefore_(other.styleBefore_), styleAfter_(other.styleAfter_)
{
}

IniFile& IniFile::operator=(const IniFile& other)
{
    if (this == &other)
        return *this;
    bytes_ = other.bytes_;
    encoding_ = other.encoding_;
    newLineEnd_ = other.newLineEnd_;
    lines_ = other.lines_;
    sections_ = other.sections_;
    sectionIndex_ = other.sectionIndex_;
    keyIndex_ = other.keyIndex_;
    highLines_ = other.highLines_;
    invalidLines_ = other.invalidLines_;
    open_ = other.open_ ? std::make_unique<OpenSection>(*other.open_) : nullptr;
    partOfFile_ = other.partOfFile_;
    styleBefore_ = other.styleBefore_;
    styleAfter_ = other.styleAfter_;
    return *this;
}

IniFile::~IniFile() = default;

const QByteArray& IniFile::bytes() const
{
    // Only a model that was edited has a section taken out, and an edited model is never a const one.
    if (open_)
        const_cast<IniFile*>(this)->closeSection();
    return bytes_;
}

// Where lines end, found with memchr, which looks at many bytes at a time: the next LF is remembered, so a
// file of lone CR ends is not searched to its end for every line.
class LineScanner {
public:
    explicit LineScanner(QByteArrayView bytes) : data_(bytes.data()), size_(bytes.size()) {}

    LineSpan at(qsizetype start)
    {
        if (nextLf_ < start) {
            const void* lf = std::memchr(data_ + start, '\n', size_t(size_ - start));
            nextLf_ = lf ? static_cast<const char*>(lf) - data_ : size_;
        }
        if (const void* cr = std::memchr(data_ + start, '\r', size_t(nextLf_ - start))) {
            const qsizetype at = static_cast<const char*>(cr) - data_;
            if (at + 1 == nextLf_)
                return {at, at + 2, LineEnd::CrLf};
            return {at, at + 1, LineEnd::Cr};
        }
        if (nextLf_ < size_)
            return {nextLf_, nextLf_ + 1, LineEnd::Lf};
        return {size_, size_, LineEnd::None};
    }

private:
    const char* data_;
    qsizetype size_;
    qsizetype nextLf_ = -1;
};

void IniFile::index()
{
    // Without a leading byte order mark the encoding follows from the lines' counts (encodingOfLines), so
    // the bytes are looked at once; only a file with a mark is checked whole first, as where its text
    // starts depends on it.
    const bool marked = !partOfFile_ && bytes_.startsWith(QByteArrayView("\xEF\xBB\xBF", 3));
    const DetectedEncoding detected = marked ? detectEncoding(bytes_) : DetectedEncoding{encoding_, 0};
    encoding_ = detected.encoding;
    newLineEnd_ = LineEnd::CrLf;
    lines_.clear();
    sections_.clear();
    sectionIndex_ = {};
    keyIndex_ = {};
    highLines_ = invalidLines_ = 0;
    bool styleFound = false;
    // A mark repeated after the leading one is kept as it is but opens no line: the first section is found.
    qsizetype first = detected.textStart;
    while (detected.textStart > 0 && QByteArrayView(bytes_).sliced(first).startsWith(QByteArrayView("\xEF\xBB\xBF", 3)))
        first += 3;
    LineScanner scanner(bytes_);
    lines_.reserve(size_t(bytes_.size() / 40 + 2));
    for (qsizetype start = first; start < bytes_.size();) {
        const LineSpan span = scanner.at(start);
        lines_.push_back(uint32_t(start));
        countLine(QByteArrayView(bytes_).sliced(start, span.textEnd - start), 1);
        if (!styleFound && span.end != LineEnd::None) {
            newLineEnd_ = span.end;
            styleFound = true;
        }
        start = span.next;
    }
    if (!marked && !partOfFile_)
        encoding_ = encodingOfLines();
    lines_.push_back(uint32_t(bytes_.size()));
    lines_.shrink_to_fit();
    if (partOfFile_)
        newLineEnd_ = styleOfPart();

    // A header's first character that is no blank is "[": only such lines are looked at closer.
    const char* data = bytes_.constData();
    for (uint32_t line = 0; line < lineCount(); ++line) {
        uint32_t at = lines_[line];
        while (at < lines_[line + 1] && (data[at] == ' ' || data[at] == '\t'))
            ++at;
        if (at < lines_[line + 1] && data[at] == '[' && headerName(line))
            sections_.push_back({line, 0});
    }
    for (size_t s = 0; s < sections_.size(); ++s)
        sections_[s].end = s + 1 < sections_.size() ? sections_[s + 1].header : lineCount();
    sections_.shrink_to_fit();
    sectionIndex_.reserve(sections_.size());
    for (uint32_t s = 0; s < sections_.size(); ++s) {
        const Name name = nameOf(*headerName(sections_[s].header));
        auto same = [&](uint32_t other) { return sameName(*headerName(sections_[other].header), name.folded()); };
        if (!sectionIndex_.find(name.hash, same))
            sectionIndex_.insert(name.hash, s);
    }
}

// What the line's text adds to (sign 1) or takes from (sign -1) the counts the encoding follows from.
void IniFile::countLine(QByteArrayView text, int sign)
{
    // Eight bytes at a time: any byte above 127 sets its top bit.
    uint64_t bits = 0;
    qsizetype i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        bits |= word;
    }
    for (; i < text.size(); ++i)
        bits |= uint8_t(text[i]);
    if (!(bits & 0x8080808080808080ull))
        return;
    highLines_ = uint32_t(int64_t(highLines_) + sign);
    if (!isValidUtf8(text))
        invalidLines_ = uint32_t(int64_t(invalidLines_) + sign);
}

// What detectEncoding says of the bytes, from the counts: a byte sequence is valid UTF-8 exactly when each
// of its lines is, since line ends are bytes below 128 that no UTF-8 sequence holds.
TextEncoding IniFile::encodingOfLines() const { return encodingFor(highLines_, invalidLines_); }

TextEncoding IniFile::encodingFor(uint32_t highLines, uint32_t invalidLines) const
{
    if (highLines == 0 || invalidLines > 0)
        return TextEncoding::Windows1252;
    return bytes_.startsWith(QByteArrayView("\xEF\xBB\xBF", 3)) ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;
}

std::optional<LineEnd> IniFile::firstLineEnd(uint32_t from, uint32_t to) const
{
    for (uint32_t line = from; line < to; ++line) {
        if (lineEndOf(line) != LineEnd::None)
            return lineEndOf(line);
    }
    return std::nullopt;
}

LineEnd IniFile::styleOfPart() const
{
    if (styleBefore_)
        return *styleBefore_;
    if (const std::optional<LineEnd> own = firstLineEnd(0, lineCount()))
        return *own;
    return styleAfter_.value_or(LineEnd::CrLf);
}

QByteArrayView IniFile::lineText(uint32_t line) const
{
    const uint32_t start = lines_[line];
    uint32_t end = lines_[line + 1];
    if (end > start && bytes_[end - 1] == '\n')
        --end;
    if (end > start && bytes_[end - 1] == '\r')
        --end;
    return QByteArrayView(bytes_).sliced(start, end - start);
}

LineEnd IniFile::lineEndOf(uint32_t line) const
{
    const uint32_t start = lines_[line];
    const uint32_t end = lines_[line + 1];
    if (end > start && bytes_[end - 1] == '\n')
        return end - 1 > start && bytes_[end - 2] == '\r' ? LineEnd::CrLf : LineEnd::Lf;
    if (end > start && bytes_[end - 1] == '\r')
        return LineEnd::Cr;
    return LineEnd::None;
}

std::optional<QByteArrayView> IniFile::headerName(uint32_t line) const
{
    const QByteArrayView text = trimBlankBytes(lineText(line));
    if (!text.startsWith('['))
        return std::nullopt;
    const qsizetype close = text.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return trimBlankBytes(text.sliced(1, close - 1));
}

std::optional<QByteArrayView> IniFile::entryKey(uint32_t line) const
{
    const QByteArrayView text = lineText(line);
    const qsizetype equals = text.indexOf('=');
    if (equals < 0 || trimBlankBytes(text).startsWith(';'))
        return std::nullopt;
    const QByteArrayView key = trimBlankBytes(text.first(equals));
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

IniFile::Name IniFile::foldedName(QStringView text)
{
    const QStringView trimmed = trimBlanks(text);
    Name name;
    uint32_t hash = kHashStart;
    bool ascii = true;
    for (QChar c : trimmed)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        name.units.resize(trimmed.size());
        for (qsizetype i = 0; i < trimmed.size(); ++i)
            name.units[i] = foldAscii(char(trimmed[i].unicode()));
    } else {
        const QString folded = trimmed.toString().toCaseFolded();
        name.units.append(reinterpret_cast<const char16_t*>(folded.constData()), folded.size());
    }
    for (char16_t unit : name.units)
        hash = hashUnit(hash, unit);
    name.hash = finish(hash);
    return name;
}

// ASCII names fold and hash straight from the bytes; others are decoded first. Both give the same hash.
IniFile::Name IniFile::nameOf(QByteArrayView bytes) const
{
    if (!isAscii(bytes))
        return foldedName(decodeText(bytes, encoding_));
    Name name;
    name.units.resize(bytes.size());
    uint32_t hash = kHashStart;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        name.units[i] = foldAscii(bytes[i]);
        hash = hashUnit(hash, name.units[i]);
    }
    name.hash = finish(hash);
    return name;
}

bool IniFile::sameName(QByteArrayView bytes, QStringView folded) const
{
    if (isAscii(bytes)) {
        if (bytes.size() != folded.size())
            return false;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (foldAscii(bytes[i]) != folded[i].unicode())
                return false;
        }
        return true;
    }
    return foldText(decodeText(bytes, encoding_)) == folded;
}

uint32_t IniFile::keyHash(uint32_t section, uint32_t nameHash)
{
    return finish(nameHash ^ (section * 0x9E3779B1u));
}

std::optional<uint32_t> IniFile::findSection(QStringView name) const
{
    const Name folded = foldedName(name);
    return sectionIndex_.find(folded.hash, [&](uint32_t s) {
        return sameName(*headerName(sections_[s].header), folded.folded());
    });
}

std::optional<uint32_t> IniFile::findKey(uint32_t section, const Name& key) const
{
    indexKeysOf(section);
    const Section& s = sections_[section];
    return keyIndex_.find(keyHash(section, key.hash), [&](uint32_t line) {
        return line > s.header && line < s.end && sameName(*entryKey(line), key.folded());
    });
}

void IniFile::indexKeysOf(uint32_t section) const
{
    const Section& s = sections_[section];
    if (s.keysIndexed)
        return;
    s.keysIndexed = true;
    for (uint32_t line = s.header + 1; line < s.end; ++line)
        indexKey(section, line);
}

// Indexes the line's key when the line is an entry and the first of its key in the section; true if so.
bool IniFile::indexKey(uint32_t section, uint32_t line) const
{
    const std::optional<QByteArrayView> key = entryKey(line);
    if (!key)
        return false;
    const Name name = nameOf(*key);
    if (findKey(section, name))
        return false;
    keyIndex_.insert(keyHash(section, name.hash), line);
    return true;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const std::optional<uint32_t> s = findSection(section);
    return s ? value(*s, key) : std::nullopt;
}

std::optional<QString> IniFile::value(uint32_t section, QStringView key) const
{
    if (open_ && open_->section == section)
        return open_->model.value(0u, key);
    const std::optional<uint32_t> line = findKey(section, foldedName(key));
    if (!line)
        return std::nullopt;
    const QByteArrayView text = lineText(*line);
    const QByteArrayView stored = trimBlankBytes(text.sliced(text.indexOf('=') + 1));
    return unquoted(decodeText(stored, encoding_)).toString();
}

QStringList IniFile::keyNames(QStringView section) const
{
    QStringList names;
    const std::optional<uint32_t> s = findSection(section);
    if (!s)
        return names;
    if (open_ && open_->section == *s)
        return open_->model.keyNames(section);
    for (uint32_t line = sections_[*s].header + 1; line < sections_[*s].end; ++line) {
        const std::optional<QByteArrayView> key = entryKey(line);
        if (key && findKey(*s, nameOf(*key)) == line)
            names.append(decodeText(*key, encoding_));
    }
    return names;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (uint32_t s = 0; s < sections_.size(); ++s) {
        const QString name = decodeText(*headerName(sections_[s].header), encoding_);
        if (findSection(name) == s)
            names.append(name);
    }
    return names;
}

// ---- writing

// Gives the file's final line an end before a line is added after it.
void IniFile::endLastLine()
{
    if (lineCount() == 0 || lineEndOf(lineCount() - 1) != LineEnd::None)
        return;
    bytes_ += lineEndBytes(newLineEnd_);
    lines_.back() = uint32_t(bytes_.size());
}

void IniFile::replaceText(uint32_t line, const QByteArray& text)
{
    const QByteArrayView old = lineText(line);
    countLine(old, -1);
    countLine(text, 1);
    const qsizetype start = old.data() - bytes_.constData();
    bytes_.replace(start, old.size(), text);
    const int64_t delta = int64_t(text.size()) - old.size();
    for (size_t i = line + 1; i < lines_.size(); ++i)
        lines_[i] = uint32_t(int64_t(lines_[i]) + delta);
}

void IniFile::insertLine(uint32_t at, const QByteArray& text)
{
    const QByteArray whole = text + lineEndBytes(newLineEnd_).toByteArray();
    countLine(text, 1);
    bytes_.insert(lines_[at], whole);
    lines_.insert(lines_.begin() + at, lines_[at]);
    for (size_t i = at + 1; i < lines_.size(); ++i)
        lines_[i] += uint32_t(whole.size());
    for (Section& s : sections_) {
        s.header += s.header >= at ? 1 : 0;
        s.end += s.end >= at ? 1 : 0;
    }
    keyIndex_.shift(at, 1);
}

void IniFile::removeLine(uint32_t line)
{
    countLine(lineText(line), -1);
    const uint32_t length = lines_[line + 1] - lines_[line];
    bytes_.remove(lines_[line], length);
    lines_.erase(lines_.begin() + line);
    for (size_t i = line; i < lines_.size(); ++i)
        lines_[i] -= length;
    for (Section& s : sections_) {
        s.header -= s.header > line ? 1 : 0;
        s.end -= s.end > line ? 1 : 0;
    }
    keyIndex_.shift(line + 1, -1);
}

void IniFile::appendSection(const QString& name, const QString& entry)
{
    endLastLine();
    const QByteArray end = lineEndBytes(newLineEnd_).toByteArray();
    const uint32_t header = lineCount();
    const QByteArray headerText = encodeText(QString(u'[' + name + u']'), encoding_);
    const QByteArray entryText = encodeText(entry, encoding_);
    countLine(headerText, 1);
    countLine(entryText, 1);
    bytes_ += headerText + end;
    const uint32_t entryStart = uint32_t(bytes_.size());
    bytes_ += entryText + end;
    // The old end of the bytes is where the header starts.
    lines_.push_back(entryStart);
    lines_.push_back(uint32_t(bytes_.size()));
    if (headerName(header + 1)) {
        index(); // a key written as "[name]" opens a section of its own
        return;
    }
    const uint32_t s = uint32_t(sections_.size());
    sections_.push_back({header, header + 2});
    const Name sectionName = nameOf(*headerName(header));
    auto same = [&](uint32_t other) { return sameName(*headerName(sections_[other].header), sectionName.folded()); };
    if (!sectionIndex_.find(sectionName.hash, same))
        sectionIndex_.insert(sectionName.hash, s);
    indexKey(s, header + 1);
}

// A new entry goes after the section's last entry, before the blank and comment lines that end it; no
// entry follows it, so the other entries keep their places in the index.
void IniFile::insertEntry(uint32_t section, const QString& entry)
{
    const Section s = sections_[section];
    uint32_t at = s.end;
    while (at > s.header + 1 && !entryKey(at - 1))
        --at;
    if (at == lineCount())
        endLastLine();
    insertLine(at, encodeText(entry, encoding_));
    if (headerName(at) || crMeetsLf(lines_[at + 1]))
        index(); // a key written as "[name]" opens a section of its own; see crMeetsLf
    else
        indexKey(section, at);
}

// True when a CR ends the bytes before `at` and an LF starts those after it: an edit that brings them
// together has made one CR LF end of two ends, and the lines after it are not where they were.
bool IniFile::crMeetsLf(uint32_t at) const
{
    return at > 0 && at < uint32_t(bytes_.size()) && bytes_[at - 1] == '\r' && bytes_[at] == '\n';
}

// Removes the line of the key's first entry; a later entry of the same key in the section comes first then.
void IniFile::removeEntry(uint32_t section, uint32_t line)
{
    const Name key = nameOf(*entryKey(line));
    keyIndex_.remove(keyHash(section, key.hash), line);
    removeLine(line);
    if (crMeetsLf(lines_[line])) {
        index();
        return;
    }
    for (uint32_t later = line; later < sections_[section].end; ++later) {
        const std::optional<QByteArrayView> other = entryKey(later);
        if (other && sameName(*other, key.folded())) {
            keyIndex_.insert(keyHash(section, key.hash), later);
            return;
        }
    }
}

bool IniFile::setEntry(const QString& section, const QString& key, const std::optional<QString>& value)
{
    // A name or value holds no line break: what follows one would start a new line of the file and could
    // never be read back as part of it.
    const QString sectionName = firstLine(section);
    const QString keyName = firstLine(key);
    const std::optional<QString> stored = value ? std::optional(firstLine(*value)) : std::nullopt;
    if (trimBlanks(keyName).isEmpty())
        return false;
    if (partOfFile_)
        return setEntryHere(sectionName, keyName, stored);
    const std::optional<uint32_t> s = findSection(sectionName);
    if (s) {
        if (!open_ || open_->section != *s) {
            closeSection();
            openSection(*s);
        }
        return editOpenSection(sectionName, keyName, stored);
    }
    closeSection();
    // A write before it may have taken away or joined the line whose end set the style.
    newLineEnd_ = firstLineEnd(0, lineCount()).value_or(LineEnd::CrLf);
    const TextEncoding before = encoding_;
    const bool changed = setEntryHere(sectionName, keyName, stored);
    // Bytes above 127 written into a Windows-1252 file, or the last of them taken from a UTF-8 one, can make
    // the file read in the other encoding; the model then follows what a fresh read sees.
    if (encoding_ != TextEncoding::Utf8WithBom && encodingOfLines() != before)
        index();
    return changed;
}

// The edit itself, in this model's own lines (a whole file's, or one section's taken out of a file).
bool IniFile::setEntryHere(const QString& sectionName, const QString& keyName, const std::optional<QString>& stored)
{
    if (partOfFile_)
        newLineEnd_ = styleOfPart();
    const std::optional<uint32_t> s = findSection(sectionName);
    if (!s) {
        if (!stored)
            return false;
        appendSection(sectionName, keyName + u'=' + *stored);
        return true;
    }
    const std::optional<uint32_t> line = findKey(*s, foldedName(keyName));
    if (!line) {
        if (!stored)
            return false;
        insertEntry(*s, keyName + u'=' + *stored);
    } else if (!stored) {
        removeEntry(*s, *line);
    } else {
        // The value is replaced in place; the key and everything up to "=" stay as written.
        const QByteArrayView text = lineText(*line);
        const QByteArray replaced = text.first(text.indexOf('=') + 1).toByteArray() + encodeText(*stored, encoding_);
        if (replaced == text)
            return false;
        replaceText(*line, replaced);
        if (headerName(*line))
            index(); // a key written as "[name" with a value holding "]" opens a section of its own
    }
    return true;
}

// Takes the section's lines out into a model of their own, which every edit of the section then changes.
void IniFile::openSection(uint32_t section)
{
    const Section& sec = sections_[section];
    const qsizetype start = lines_[sec.header];
    const qsizetype length = qsizetype(lines_[sec.end]) - start;
    std::optional<LineEnd> before = firstLineEnd(0, sec.header);
    std::optional<LineEnd> after;
    if (!before && !firstLineEnd(sec.header, sec.end))
        after = firstLineEnd(sec.end, lineCount());
    auto open = std::make_unique<OpenSection>(
        OpenSection{IniFile(bytes_.mid(start, length), encoding_, before, after), section, start, length, 0, 0});
    open->highLines = open->model.highLines_;
    open->invalidLines = open->model.invalidLines_;
    open_ = std::move(open);
}

bool IniFile::editOpenSection(const QString& section, const QString& key, const std::optional<QString>& value)
{
    const bool changed = open_->model.setEntry(section, key, value);
    const uint32_t high = highLines_ - open_->highLines + open_->model.highLines_;
    const uint32_t invalid = invalidLines_ - open_->invalidLines + open_->model.invalidLines_;
    const bool flips = encoding_ != TextEncoding::Utf8WithBom && encodingFor(high, invalid) != encoding_;
    // A key written as "[name]" opened a section of its own, which the file must know of; bytes above 127
    // can make the whole file read in the other encoding, which a fresh read of it then finds.
    if (open_->model.sections_.size() != 1 || flips) {
        closeSection();
        if (flips)
            index();
    }
    return changed;
}

// Puts the edited section back: its bytes in place of the old ones (one move of what follows), its lines
// in place of the old lines; the other sections' lines move by the difference, their keys stay indexed.
void IniFile::closeSection()
{
    if (!open_)
        return;
    const std::unique_ptr<OpenSection> open = std::move(open_);
    const IniFile& model = open->model;
    const Section old = sections_[open->section];
    const uint32_t newLines = model.lineCount();
    const int64_t lineDelta = int64_t(newLines) - (old.end - old.header);
    const int64_t byteDelta = int64_t(model.bytes_.size()) - open->length;
    bytes_.replace(open->start, open->length, model.bytes_);
    if (model.sections_.size() != 1 || model.sections_[0].header != 0) {
        index();
        return;
    }
    std::vector<uint32_t> lines(newLines);
    for (uint32_t i = 0; i < newLines; ++i)
        lines[i] = uint32_t(open->start + model.lines_[i]);
    lines_.erase(lines_.begin() + old.header, lines_.begin() + old.end);
    lines_.insert(lines_.begin() + old.header, lines.begin(), lines.end());
    for (size_t i = old.header + newLines; i < lines_.size(); ++i)
        lines_[i] = uint32_t(int64_t(lines_[i]) + byteDelta);
    keyIndex_.removeRange(old.header, old.end);
    keyIndex_.shift(old.end, int(lineDelta));
    sections_[open->section].end = old.header + newLines;
    sections_[open->section].keysIndexed = false;
    for (size_t later = open->section + 1; later < sections_.size(); ++later) {
        sections_[later].header = uint32_t(sections_[later].header + lineDelta);
        sections_[later].end = uint32_t(sections_[later].end + lineDelta);
    }
    highLines_ = highLines_ - open->highLines + model.highLines_;
    invalidLines_ = invalidLines_ - open->invalidLines + model.invalidLines_;
}
