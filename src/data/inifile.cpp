#include "inifile.h"

#include "conversions.h"

#include <algorithm>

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

void IniFile::NameIndex::shift(uint32_t from, int delta)
{
    for (Slot& slot : slots_) {
        if (slot.item < kRemoved && slot.item >= from)
            slot.item = uint32_t(int64_t(slot.item) + delta);
    }
}

// ---- reading

IniFile::IniFile() : lines_{0} {}

IniFile::IniFile(QByteArray bytes) : bytes_(std::move(bytes))
{
    index();
}

void IniFile::index()
{
    const DetectedEncoding detected = detectEncoding(bytes_);
    encoding_ = detected.encoding;
    newLineEnd_ = LineEnd::CrLf;
    lines_.clear();
    sections_.clear();
    sectionIndex_ = {};
    keyIndex_ = {};
    bool styleFound = false;
    // A mark repeated after the leading one is kept as it is but opens no line: the first section is found.
    qsizetype first = detected.textStart;
    while (detected.textStart > 0 && QByteArrayView(bytes_).sliced(first).startsWith(QByteArrayView("\xEF\xBB\xBF", 3)))
        first += 3;
    for (qsizetype start = first; start < bytes_.size();) {
        const LineSpan span = lineAt(bytes_, start);
        lines_.push_back(uint32_t(start));
        if (!styleFound && span.end != LineEnd::None) {
            newLineEnd_ = span.end;
            styleFound = true;
        }
        start = span.next;
    }
    lines_.push_back(uint32_t(bytes_.size()));
    lines_.shrink_to_fit();

    for (uint32_t line = 0; line < lineCount(); ++line) {
        if (headerName(line))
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
    size_t entries = 0;
    for (const Section& section : sections_)
        entries += section.end - section.header - 1;
    keyIndex_.reserve(entries);
    for (uint32_t s = 0; s < sections_.size(); ++s) {
        for (uint32_t line = sections_[s].header + 1; line < sections_[s].end; ++line)
            indexKey(s, line);
    }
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
    const Section& s = sections_[section];
    return keyIndex_.find(keyHash(section, key.hash), [&](uint32_t line) {
        return line > s.header && line < s.end && sameName(*entryKey(line), key.folded());
    });
}

// Indexes the line's key when the line is an entry and the first of its key in the section; true if so.
bool IniFile::indexKey(uint32_t section, uint32_t line)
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
    const qsizetype start = old.data() - bytes_.constData();
    bytes_.replace(start, old.size(), text);
    const int64_t delta = int64_t(text.size()) - old.size();
    for (size_t i = line + 1; i < lines_.size(); ++i)
        lines_[i] = uint32_t(int64_t(lines_[i]) + delta);
}

void IniFile::insertLine(uint32_t at, const QByteArray& text)
{
    const QByteArray whole = text + lineEndBytes(newLineEnd_).toByteArray();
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
    bytes_ += encodeText(QString(u'[' + name + u']'), encoding_) + end;
    const uint32_t entryStart = uint32_t(bytes_.size());
    bytes_ += encodeText(entry, encoding_) + end;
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
    // A write before it may have taken away or joined the line whose end set the style.
    newLineEnd_ = LineEnd::CrLf;
    for (uint32_t line = 0; line < lineCount(); ++line) {
        if (lineEndOf(line) != LineEnd::None) {
            newLineEnd_ = lineEndOf(line);
            break;
        }
    }
    const TextEncoding before = encoding_;
    const std::optional<uint32_t> s = findSection(sectionName);
    if (!s) {
        if (!stored)
            return false;
        appendSection(sectionName, keyName + u'=' + *stored);
    } else {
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
    }
    // Bytes above 127 written into a Windows-1252 file, or the last of them taken from a UTF-8 one, can make
    // the file read in the other encoding; the model then follows what a fresh read sees.
    if (encoding_ != TextEncoding::Utf8WithBom && detectEncoding(bytes_).encoding != before)
        index();
    return true;
}
