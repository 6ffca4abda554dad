/*
 * Turns the text of a script command into its fields, and the rows of the command table into
 * wording for authors. commandWord cuts out the lookup key, CommandTable::find gives the row, and
 * the row's shape decides whether parseCommand takes the rest as one field or lets parseList split
 * it. form and fieldNumber describe the same shapes, so a change to how a shape is read concerns
 * them too. No state is kept between calls.
 */
#include "script/language.h"

#include "data/fields.h"

#include <vector>

namespace {

// The length is passed along because a string view need not end in a null character.
QString text(std::u16string_view view) { return QString::fromUtf16(view.data(), qsizetype(view.size())); }

// Where the fields of a separated list begin, as commandField numbers them: field n (from 1) begins after
// separator n - 1. A list that does not end in its separator is read as if it did.
std::vector<qsizetype> fieldStarts(const QString& list, QChar separator)
{
    // A separator at the very end opens no further field: "bflg%12" and "bflg%12%" both give 0 and
    // 5.
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i] == separator && i + 1 < list.size())
            starts.push_back(i + 1);
    return starts;
}

// Reads one field per spec of the row, whether or not the text holds it. The row may have at most
// kMaxCommandFields specs, the fixed size of parsed.fields.
void parseList(const Command& row, const QString& command, ParsedCommand& parsed)
{
    const QChar separator(row.separator);
    const std::vector<qsizetype> starts = fieldStarts(command, separator);
    parsed.standing = int(starts.size());
    // In "bflg%12%True" spec 0 is field 2, "12"; in "item3%Seil" it is field 1, which still
    // carries the word. fieldNumber counts the same way.
    const int first = row.shape == CommandShape::Numbered ? 1 : 2; // the command's field of spec 0
    for (int i = 0; i < int(row.fields.size()); ++i) {
        const int n = first + i;
        CommandField& field = parsed.fields[size_t(i)];
        field.text = commandField(command, int16_t(n), separator);
        // A field the text lacks is empty and placed at the end of the text, so its position stays
        // within the command.
        field.at = n <= int(starts.size()) ? starts[size_t(n - 1)] : command.size();
    }
    // Field 1 was read as "item3"; cutting the four letters leaves "3" at position 4. With no
    // number after the word the text is empty.
    if (row.shape == CommandShape::Numbered) {
        CommandField& number = parsed.fields[0];
        number.text = number.text.mid(4);
        number.at = qMin<qsizetype>(4, command.size());
    }
}

} // namespace

QString fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text: return QStringLiteral("beliebiger Text");
    case FieldKind::Number: return QStringLiteral("ganze Zahl");
    case FieldKind::Seconds: return QStringLiteral("Sekunden, auch mit Komma: 1,5");
    case FieldKind::TruthValue: return QStringLiteral("True oder False");
    case FieldKind::Colour: return QStringLiteral("hexadezimal Blau, Grün, Rot: 0000FF ist Rot");
    case FieldKind::PlaceId: return QStringLiteral("Abschnitt des Ortes, sein Bild ist \\data\\bilder\\<Ort>.jpg");
    case FieldKind::ObjectNumber: return QStringLiteral("Nummer n eines Objekts Image<n> des Ortes");
    case FieldKind::Flag: return QStringLiteral("Merker 1 bis 1000");
    case FieldKind::AchievementFlag: return QStringLiteral("Achievement-Merker 1 bis 1000");
    case FieldKind::Counter: return QStringLiteral("Zähler 1 bis 1000");
    case FieldKind::CounterValue: return QStringLiteral("Zahl, + oder -");
    case FieldKind::ImageFlag: return QStringLiteral("Objekt-Merker 800 bis 900");
    case FieldKind::ItemName: return QStringLiteral("Name ohne .jpg, sein Bild ist \\data\\objekte\\<Item>.jpg");
    case FieldKind::SpecialName: return QStringLiteral("Name unter [Sonderaktionen]");
    case FieldKind::AchievementId: return QStringLiteral("Kennung aus \\data\\achievements\\verweise.dat");
    case FieldKind::SoundName: return QStringLiteral("Datei in \\data\\sound\\ ohne .wav");
    case FieldKind::VideoName: return QStringLiteral("Datei in \\data\\video\\ ohne .avi");
    case FieldKind::SkinName: return QStringLiteral("Datei in \\skins\\ ohne .fim");
    case FieldKind::Script: return QStringLiteral("ein Befehl oder eine Mult-Folge");
    case FieldKind::IntervalList: return QStringLiteral("Sekunden%Schritt%Schritt…, ein Schritt ist ein Skript oder neue Sekunden");
    case FieldKind::Condition: return QStringLiteral("Bedingung (siehe unten)");
    case FieldKind::ConditionOperand: return QStringLiteral("was die Bedingung prüft");
    }
    // Reached only by a value that is none of the enumerators, as each of them has its case above.
    return {};
}

QString FieldSpec::called(bool sentenceStart) const
{
    QString article = text(this->article);
    if (sentenceStart && !article.isEmpty())
        article[0] = article[0].toUpper();
    return article + u' ' + title();
}

QString Command::form() const
{
    QString out = name();
    switch (shape) {
    case CommandShape::Bare:
        return out;
    case CommandShape::Rest:
        return out + fields[0].title();
    case CommandShape::AfterFifth:
        return out + u'%' + fields[0].title();
    case CommandShape::Fields:
    case CommandShape::Numbered:
        break;
    }
    // A Numbered row gets no separator before its first title, since the number follows the word
    // directly.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0 || shape == CommandShape::Fields)
            out += QChar(separator);
        out += fields[i].title();
    }
    return out;
}

QString Command::fieldList() const
{
    QStringList parts;
    for (const FieldSpec& spec : fields)
        parts.append(spec.title() + QStringLiteral(": ") + fieldKindName(spec.kind));
    return parts.join(QStringLiteral("; "));
}

int Command::fieldNumber(int i) const
{
    switch (shape) {
    case CommandShape::Fields:
        return i + 2;
    case CommandShape::Numbered:
        return i + 1;
    default:
        return 1;
    }
}

const Command* CommandTable::find(QStringView word) const
{
    // The comparison is exact, so the word must already be in small letters, as commandWord gives
    // it. The result points into the table's rows and is valid only as long as they are.
    for (const Command& row : rows)
        if (QStringView(row.word) == word)
            return &row;
    return nullptr;
}

QStringList CommandTable::words() const
{
    QStringList words;
    for (const Command& row : rows)
        words.append(row.name());
    return words;
}

// first() must not be asked for more characters than there are, hence the qMin for short commands.
QString commandWord(const QString& command) { return command.first(qMin<qsizetype>(command.size(), 4)).toLower(); }

QString commandField(const QString& command, int16_t n, QChar separator)
{
    QString list = command;
    const QString field = getPart(n, list, separator);
    // getPart closes the copy with a separator, so the count taken afterwards equals the number of
    // fields: "bflg%12" becomes "bflg%12%", and field 3 is past the count of 2.
    return n > list.count(separator) ? QString() : field;
}

ParsedCommand parseCommand(const Command& row, const QString& command)
{
    ParsedCommand parsed;
    parsed.row = &row;
    parsed.text = command;
    switch (row.shape) {
    case CommandShape::Bare:
        break;
    case CommandShape::Rest:
        // mid() gives an empty text when nothing follows the word; the position is clipped to
        // match.
        parsed.fields[0] = {command.mid(4), qMin<qsizetype>(4, command.size())};
        break;
    case CommandShape::AfterFifth:
        parsed.fields[0] = {command.mid(5), qMin<qsizetype>(5, command.size())};
        break;
    case CommandShape::Fields:
    case CommandShape::Numbered:
        parseList(row, command, parsed);
        break;
    }
    return parsed;
}

ParsedCommand parseCommand(const CommandTable& commands, const QString& command)
{
    if (const Command* row = commands.find(commandWord(command)))
        return parseCommand(*row, command);
    // The row stays null, so count() gives 0, while spec() must not be called on this result.
    ParsedCommand unknown;
    unknown.text = command;
    return unknown;
}
