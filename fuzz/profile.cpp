// Fuzz target of the profile reader and writer: the input is a profile file, optionally followed by a line
// "#ops" and write operations, one a line, "section<TAB>key<TAB>value" (a value of one DEL character removes
// the entry). The model (data/inifile.h) is checked against a plain reference that follows the profile rules
// line by line: every section, key list and value it reads, and the bytes every write leaves; after each write
// the model must read what a fresh read of its bytes reads, and a value written under a plain name must read
// back as written (blanks and one pair of quotes dropped, Windows-1252 holding what it can); after the writes
// a fresh read of the bytes must read what the model reads.
#include "data/inifile.h"
#include "data/textfile.h"
#include "fuzzcheck.h"

#include <optional>
#include <vector>

namespace {

QStringView trimmed(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && (text[b] == u' ' || text[b] == u'\t'))
        ++b;
    while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t'))
        --e;
    return text.sliced(b, e - b);
}

QString fold(QStringView text) { return trimmed(text).toString().toCaseFolded(); }

QString cutAtBreak(const QString& text)
{
    qsizetype cut = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            cut = i;
            break;
        }
    }
    return text.first(cut);
}

QString unquote(QStringView value)
{
    value = trimmed(value);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

// The profile rules, the plain way: the decoded lines in a list, every lookup a walk through it.
struct Reference {
    QByteArray prefix; // the byte order marks before the first line
    TextEncoding encoding = TextEncoding::Windows1252;
    LineEnd style = LineEnd::CrLf;
    QList<TextLine> lines;
    // Of each line, taken once: the folded name when it opens a section, the folded key when it is an entry.
    std::vector<std::optional<QString>> headers, keys;

    explicit Reference(const QByteArray& bytes)
    {
        const DetectedEncoding detected = detectEncoding(bytes);
        encoding = detected.encoding;
        qsizetype start = detected.textStart;
        while (start > 0 && bytes.mid(start).startsWith("\xEF\xBB\xBF"))
            start += 3;
        prefix = bytes.first(start);
        const QString text = decodeText(QByteArrayView(bytes).sliced(start), encoding);
        qsizetype at = 0;
        while (at < text.size()) {
            qsizetype end = at;
            while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            LineEnd kind = LineEnd::None;
            qsizetype next = end;
            if (end < text.size() && text[end] == u'\n') {
                kind = LineEnd::Lf;
                next = end + 1;
            } else if (end < text.size()) {
                const bool lf = end + 1 < text.size() && text[end + 1] == u'\n';
                kind = lf ? LineEnd::CrLf : LineEnd::Cr;
                next = end + (lf ? 2 : 1);
            }
            lines.append({text.sliced(at, end - at), kind});
            at = next;
        }
        for (const TextLine& line : lines) {
            if (line.end != LineEnd::None) {
                style = line.end;
                break;
            }
        }
        for (const TextLine& line : lines) {
            const std::optional<QString> h = header(line.text);
            const std::optional<QString> k = key(line.text);
            headers.push_back(h ? std::optional(fold(*h)) : std::nullopt);
            keys.push_back(k ? std::optional(fold(*k)) : std::nullopt);
        }
    }

    QByteArray bytes() const
    {
        QByteArray out = prefix;
        for (const TextLine& line : lines)
            out += encodeText(line.text, encoding) + lineEndBytes(line.end).toByteArray();
        return out;
    }

    static std::optional<QString> header(const QString& line)
    {
        const QStringView t = trimmed(line);
        const qsizetype close = t.indexOf(u']');
        if (!t.startsWith(u'[') || close < 0)
            return std::nullopt;
        return trimmed(t.sliced(1, close - 1)).toString();
    }

    static std::optional<QString> key(const QString& line)
    {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || trimmed(line).startsWith(u';'))
            return std::nullopt;
        const QString k = trimmed(QStringView(line).first(equals)).toString();
        return k.isEmpty() ? std::nullopt : std::optional(k);
    }

    // The lines [header, end) of the first section of the name.
    std::optional<std::pair<qsizetype, qsizetype>> section(const QString& name) const
    {
        const QString wanted = fold(name);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (headers[i] && *headers[i] == wanted) {
                qsizetype end = i + 1;
                while (end < lines.size() && !headers[end])
                    ++end;
                return std::pair{i, end};
            }
        }
        return std::nullopt;
    }

    std::optional<qsizetype> entry(const QString& sectionName, const QString& keyName) const
    {
        const auto s = section(sectionName);
        if (!s)
            return std::nullopt;
        const QString wanted = fold(keyName);
        for (qsizetype i = s->first + 1; i < s->second; ++i) {
            if (keys[i] && *keys[i] == wanted)
                return i;
        }
        return std::nullopt;
    }

    std::optional<QString> value(const QString& sectionName, const QString& keyName) const
    {
        const std::optional<qsizetype> at = entry(sectionName, keyName);
        if (!at)
            return std::nullopt;
        const QString& line = lines[*at].text;
        return unquote(QStringView(line).sliced(line.indexOf(u'=') + 1));
    }

    QStringList keyNames(const QString& sectionName) const
    {
        QStringList names;
        const auto s = section(sectionName);
        if (!s)
            return names;
        for (qsizetype i = s->first + 1; i < s->second; ++i) {
            const std::optional<QString> k = key(lines[i].text);
            if (k && entry(sectionName, *k) == i)
                names << *k;
        }
        return names;
    }

    QStringList sectionNames() const
    {
        QStringList names;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const std::optional<QString> h = header(lines[i].text);
            if (h && section(*h)->first == i)
                names << *h;
        }
        return names;
    }

    void endLastLine()
    {
        if (!lines.isEmpty() && lines.last().end == LineEnd::None)
            lines.last().end = style;
    }

    // Edits the lines; the per-line names are stale afterwards, so the caller reads the bytes afresh.
    void set(const QString& rawSection, const QString& rawKey, const std::optional<QString>& rawValue)
    {
        const QString sectionName = cutAtBreak(rawSection);
        const QString keyName = cutAtBreak(rawKey);
        const std::optional<QString> value = rawValue ? std::optional(cutAtBreak(*rawValue)) : std::nullopt;
        if (trimmed(keyName).isEmpty())
            return;
        const auto s = section(sectionName);
        if (!s) {
            if (!value)
                return;
            endLastLine();
            lines.append({u'[' + sectionName + u']', style});
            lines.append({keyName + u'=' + *value, style});
            return;
        }
        const std::optional<qsizetype> at = entry(sectionName, keyName);
        if (!at) {
            if (!value)
                return;
            qsizetype insertAt = s->second;
            while (insertAt > s->first + 1 && !key(lines[insertAt - 1].text))
                --insertAt;
            if (insertAt == lines.size())
                endLastLine();
            lines.insert(insertAt, {keyName + u'=' + *value, style});
            return;
        }
        if (!value) {
            lines.removeAt(*at);
            return;
        }
        QString& line = lines[*at].text;
        line = line.first(line.indexOf(u'=') + 1) + *value;
    }
};

struct Operation {
    QString section;
    QString key;
    std::optional<QString> value;
};

// Names under which a written value is read back as it was written: the file's encoding holds them, and
// they make an entry of the section.
bool plainName(const QString& name, bool isSection, TextEncoding encoding)
{
    const QString t = trimmed(name).toString();
    if (decodeText(encodeText(t, encoding), encoding) != t)
        return false;
    if (t.isEmpty() || t.contains(u'\r') || t.contains(u'\n') || t.startsWith(u';') || t.startsWith(u'['))
        return false;
    return isSection ? !t.contains(u']') : !t.contains(u'=');
}

void expectSameReads(const IniFile& model, const Reference& reference, const QStringList& probes,
                     const char* when)
{
    const QStringList sections = reference.sectionNames();
    FUZZ_CHECK(model.sectionNames() == sections, QString("section names %1").arg(when));
    QStringList names = sections + probes;
    for (const QString& section : names) {
        const QStringList keys = reference.keyNames(section);
        FUZZ_CHECK(model.keyNames(section) == keys, QString("key names of [%1] %2").arg(section, when));
        for (const QString& key : keys + probes)
            FUZZ_CHECK(model.value(section, key) == reference.value(section, key),
                       QString("value of [%1] %2 %3").arg(section, key, when));
    }
}

std::vector<Operation> operations(const QByteArray& text)
{
    std::vector<Operation> ops;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 3)
            continue;
        const QString value = QString::fromUtf8(fields[2]);
        ops.push_back({QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]),
                       value == u"\x7F" ? std::nullopt : std::optional(value)});
        if (ops.size() == 8)
            break;
    }
    return ops;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzzBytes(data, size);
    const qsizetype marker = input.indexOf("\n#ops\n");
    const QByteArray file = marker < 0 ? input : input.first(marker);
    const std::vector<Operation> ops = marker < 0 ? std::vector<Operation>{} : operations(input.sliced(marker + 6));

    FUZZ_CHECK(encodeTextFile(decodeTextFile(file)) == file, "decoding and encoding give the bytes back");
    IniFile model(file);
    FUZZ_CHECK(model.bytes() == file, "the model keeps the bytes");
    Reference reference(file);
    FUZZ_CHECK(reference.bytes() == file, "the reference keeps the bytes");
    QStringList probes;
    for (const Operation& op : ops)
        probes << op.section << op.key;
    expectSameReads(model, reference, probes, "as read");

    for (const Operation& op : ops) {
        const TextEncoding before = model.encoding();
        model.setEntry(op.section, op.key, op.value);
        reference.set(op.section, op.key, op.value);
        const QByteArray expected = reference.bytes();
        FUZZ_CHECK(model.bytes() == expected, "a write changes what the profile rules change, and nothing else");
        reference = Reference(expected);
        expectSameReads(model, reference, probes, "after a write");
        if (op.value && model.encoding() == before && plainName(op.section, true, before) &&
            plainName(op.key, false, before)) {
            const QString stored = decodeText(encodeText(cutAtBreak(*op.value), before), before);
            FUZZ_CHECK(model.value(op.section, op.key) == unquote(stored), "a written value reads back");
        }
    }
    if (!ops.empty())
        expectSameReads(IniFile(model.bytes()), reference, probes, "read afresh after the writes");
    return 0;
}
