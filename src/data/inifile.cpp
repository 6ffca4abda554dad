#include "inifile.h"

#include "conversions.h"

namespace {

QString fold(QStringView name)
{
    return trimBlanks(name).toString().toCaseFolded();
}

std::optional<QString> headerName(QStringView line)
{
    QStringView t = trimBlanks(line);
    qsizetype close = t.indexOf(u']');
    if (!t.startsWith(u'[') || close < 0)
        return std::nullopt;
    return trimBlanks(t.sliced(1, close - 1)).toString();
}

std::optional<QStringView> entryKey(QStringView line)
{
    qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || trimBlanks(line).startsWith(u';'))
        return std::nullopt;
    QStringView key = trimBlanks(line.first(equals));
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

void indexSection(IniSection& section)
{
    section.keys.clear();
    for (qsizetype i = 0; i < section.lines.size(); ++i) {
        if (std::optional<QStringView> key = entryKey(section.lines[i].text)) {
            QString folded = fold(*key);
            if (!section.keys.contains(folded))
                section.keys.insert(folded, i);
        }
    }
}

void indexSections(IniFile& file)
{
    file.sectionIndex.clear();
    for (qsizetype i = 0; i < file.sections.size(); ++i) {
        QString folded = fold(file.sections[i].name);
        if (!file.sectionIndex.contains(folded))
            file.sectionIndex.insert(folded, i);
    }
}

// A name or value holds no line break: what follows one would start a new line of the file and could never
// be read back as part of it.
QString oneLine(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n')
            return text.first(i);
    }
    return text;
}

// Gives the file's final line an end before a line is added after it.
void endLastLine(IniFile& file)
{
    TextLine* last = nullptr;
    if (!file.sections.isEmpty()) {
        IniSection& section = file.sections.last();
        last = section.lines.isEmpty() ? &section.header : &section.lines.last();
    } else if (!file.preamble.isEmpty()) {
        last = &file.preamble.last();
    }
    if (last && last->end == LineEnd::None)
        last->end = file.newLineEnd;
}

void appendSection(IniFile& file, const QString& name, const QString& entry)
{
    endLastLine(file);
    IniSection section{trimBlanks(name).toString(), {u'[' + name + u']', file.newLineEnd}, {{entry, file.newLineEnd}}, {}};
    indexSection(section);
    file.sections.append(section);
    indexSections(file);
}

// A new entry goes after the section's last entry, before the blank and comment lines that end it; no
// entry follows it, so the other entries keep their places in the index.
void insertEntry(IniFile& file, qsizetype sectionIndex, const QString& key, const QString& entry)
{
    IniSection& section = file.sections[sectionIndex];
    qsizetype at = section.lines.size();
    while (at > 0 && !entryKey(section.lines[at - 1].text))
        --at;
    bool atFileEnd = sectionIndex + 1 == file.sections.size() && at == section.lines.size();
    if (atFileEnd)
        endLastLine(file);
    section.lines.insert(at, {entry, file.newLineEnd});
    section.keys.insert(fold(key), at);
}

} // namespace

IniFile parseIniFile(const TextFile& text)
{
    IniFile file;
    file.encoding = text.encoding;
    file.newLineEnd = text.newLineEnd();
    for (const TextLine& line : text.lines) {
        if (std::optional<QString> name = headerName(line.text))
            file.sections.append({*name, line, {}, {}});
        else if (file.sections.isEmpty())
            file.preamble.append(line);
        else
            file.sections.last().lines.append(line);
    }
    for (IniSection& section : file.sections)
        indexSection(section);
    indexSections(file);
    return file;
}

TextFile iniFileText(const IniFile& file)
{
    TextFile text;
    text.encoding = file.encoding;
    text.lines = file.preamble;
    for (const IniSection& section : file.sections) {
        text.lines.append(section.header);
        text.lines.append(section.lines);
    }
    return text;
}

const IniSection* findSection(const IniFile& file, const QString& name)
{
    auto it = file.sectionIndex.constFind(fold(name));
    return it == file.sectionIndex.constEnd() ? nullptr : &file.sections[*it];
}

std::optional<QString> entryValue(const IniSection& section, const QString& key)
{
    auto it = section.keys.constFind(fold(key));
    if (it == section.keys.constEnd())
        return std::nullopt;
    QStringView line = section.lines[*it].text;
    QStringView value = trimBlanks(line.sliced(line.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

QStringList keyNames(const IniSection& section)
{
    QStringList names;
    for (qsizetype i = 0; i < section.lines.size(); ++i) {
        std::optional<QStringView> key = entryKey(section.lines[i].text);
        if (key && section.keys.value(fold(*key)) == i)
            names.append(key->toString());
    }
    return names;
}

bool setEntry(IniFile& file, const QString& section, const QString& key, const std::optional<QString>& value)
{
    const QString sectionName = oneLine(section);
    const QString keyName = oneLine(key);
    const std::optional<QString> stored = value ? std::optional(oneLine(*value)) : std::nullopt;
    if (trimBlanks(keyName).isEmpty())
        return false;
    auto found = file.sectionIndex.constFind(fold(sectionName));
    if (found == file.sectionIndex.constEnd()) {
        if (stored)
            appendSection(file, sectionName, keyName + u'=' + *stored);
        return stored.has_value();
    }
    qsizetype sectionIndex = *found;
    IniSection& target = file.sections[sectionIndex];
    auto entry = target.keys.constFind(fold(keyName));
    if (entry == target.keys.constEnd()) {
        if (stored)
            insertEntry(file, sectionIndex, keyName, keyName + u'=' + *stored);
        return stored.has_value();
    }
    qsizetype at = *entry;
    if (!stored) {
        target.lines.removeAt(at);
        indexSection(target);
        return true;
    }
    // The value is replaced in place; the key and everything up to "=" stay as written.
    QString& line = target.lines[at].text;
    QString replaced = line.first(line.indexOf(u'=') + 1) + *stored;
    if (replaced == line)
        return false;
    line = replaced;
    return true;
}
