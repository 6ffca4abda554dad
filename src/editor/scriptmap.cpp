#include "editor/scriptmap.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "scene/scene.h"
#include "script/conditions.h"
#include "script/interpreter.h"
#include "script/media.h"

#include <algorithm>

namespace {

class Mapper {
public:
    Mapper(const CommandTable& commands, ScriptMap& map) : commands_(commands), map_(map) {}

    // A script: a sequence or one command.
    void script(const QString& text, qsizetype at)
    {
        if (scriptShape(text).sequence)
            sequence(text, at);
        else
            command(text, at);
    }

private:
    void token(qsizetype start, qsizetype length, Look look)
    {
        if (length > 0)
            map_.tokens.append({start, length, look});
    }

    // "Mult3;a;b;c": the head, its count, and every command that stands, whether it runs or not.
    void sequence(const QString& text, qsizetype at)
    {
        const QStringList parts = text.split(u';');
        const QString& head = parts.front();
        if (scriptShape(text).brokenHeader) {
            token(at, head.size(), Look::WrongKind); // no count: none of its commands runs
        } else {
            token(at, 4, Look::Word);
            token(at + 4, head.size() - 4, Look::Number);
        }
        qsizetype start = at + head.size();
        for (qsizetype i = 1; i < parts.size(); ++i) {
            token(start, 1, Look::Separator);
            ++start;
            command(parts[i], start);
            start += parts[i].size();
        }
    }

    void command(const QString& text, qsizetype at)
    {
        const ParsedCommand parsed = parseCommand(commands_, text);
        map_.commands.append({at, text.size(), parsed.row});
        if (text.isEmpty())
            return;
        if (!parsed.row) {
            token(at, std::min<qsizetype>(4, text.size()), Look::Unknown);
            return;
        }
        const Command& row = *parsed.row;
        token(at, 4, Look::Word);
        if (row.shape == CommandShape::AfterFifth)
            token(at + 4, std::min<qsizetype>(1, text.size() - 4), Look::Separator);
        // The separators of a field list, in order with the fields between them: a nested script in the last
        // field may hold separators of its own kinds, never this one's.
        std::vector<qsizetype> separators;
        if (row.shape == CommandShape::Fields || row.shape == CommandShape::Numbered)
            for (qsizetype i = 0; i < text.size(); ++i)
                if (text[i] == QChar(row.separator))
                    separators.push_back(i);
        const ConditionKind* condition =
            QStringView(row.word) == u"wenn" ? findConditionKind(parsed.field(0)) : nullptr;
        std::vector<ScriptToken> fieldTokens;
        const qsizetype before = map_.tokens.size();
        const bool list = row.shape == CommandShape::Fields || row.shape == CommandShape::Numbered;
        for (int i = 0; i < parsed.count(); ++i) {
            // A field of a list stands only behind the separator before it; the rest are read as empty but
            // are nowhere in the text.
            if (list && size_t(row.fieldNumber(i) - 1) > separators.size())
                break;
            const CommandField& f = parsed.fields[size_t(i)];
            FieldKind kind = parsed.spec(i).kind;
            if (kind == FieldKind::ConditionOperand)
                kind = condition && !condition->operand.name.empty() ? condition->operand.kind : FieldKind::Text;
            map_.fields.append({at + f.at, f.text.size(), &row, i, kind});
            if (noScript(row, condition, i, f.text))
                token(at + f.at, f.text.size(), Look::Value);
            else
                field(kind, f.text, at + f.at);
        }
        for (qsizetype s : separators)
            token(at + s, 1, Look::Separator);
        // Separators and field pieces were added field by field and separator by separator; the text's order
        // is what the box draws in.
        std::sort(map_.tokens.begin() + before, map_.tokens.end(),
                  [](const ScriptToken& a, const ScriptToken& b) { return a.start < b.start; });
    }

    // "nix" after an item's use, "kein" after a video, "nix" as the no branch of a counter condition: no
    // script; anywhere else they are commands the language lacks.
    static bool noScript(const Command& row, const ConditionKind* condition, int i, const QString& text)
    {
        const QStringView word(row.word);
        if (word == u"item" && i == 4)
            return text == u"nix";
        if (word == u"plvi" && i == 2)
            return text == u"kein";
        if (word == u"wenn" && i == 3)
            return condition && condition->nixMeansNothing && text == u"nix";
        return false;
    }

    template <typename Convert>
    static bool converts(Convert convert)
    {
        try {
            convert();
            return true;
        } catch (const RuntimeError&) {
            return false;
        }
    }

    void field(FieldKind kind, const QString& text, qsizetype at)
    {
        if (text.isEmpty() && kind != FieldKind::Script)
            return;
        auto judged = [&](bool fits, Look look) { token(at, text.size(), fits ? look : Look::WrongKind); };
        switch (kind) {
        case FieldKind::Number:
        case FieldKind::ObjectNumber:
        case FieldKind::Flag:
        case FieldKind::AchievementFlag:
        case FieldKind::Counter:
        case FieldKind::ImageFlag:
            return judged(converts([&] { toInteger(text); }), Look::Number);
        case FieldKind::Seconds:
            return judged(commandTimeMs(text).has_value(), Look::Number);
        case FieldKind::CounterValue:
            return judged(isNumber(text) || text == u"+" || text == u"-", Look::Number);
        case FieldKind::TruthValue:
            return judged(converts([&] { toBool(text); }), Look::Value);
        case FieldKind::Colour:
            return judged(converts([&] { toColour(QStringLiteral("&H") + text); }), Look::Number);
        case FieldKind::PlaceId:
            return judged(isPlaceId(text), Look::Place);
        case FieldKind::ItemName:
        case FieldKind::SpecialName:
        case FieldKind::AchievementId:
        case FieldKind::SoundName:
        case FieldKind::VideoName:
        case FieldKind::SkinName:
            return token(at, text.size(), Look::Name);
        case FieldKind::Text:
            return;
        case FieldKind::Script:
            return script(text, at);
        case FieldKind::IntervalList:
            return intervalList(text, at);
        case FieldKind::Condition:
            return condition(text, at);
        case FieldKind::ConditionOperand:
            return;
        }
    }

    // "20%mesgA%25%mesgB": the first time, then steps, each a script or a new time.
    void intervalList(const QString& text, qsizetype at)
    {
        const QStringList parts = text.split(u'%');
        qsizetype start = at;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                token(start, 1, Look::Separator);
                ++start;
            }
            const QString& part = parts[i];
            if (i == 0 || isNumber(part))
                field(FieldKind::Seconds, part, start);
            else if (!part.isEmpty())
                script(part, start);
            start += part.size();
        }
    }

    // "bflag+", "cflag>3", "devmode": the kind, its sign, its number.
    void condition(const QString& text, qsizetype at)
    {
        const ConditionKind* kind = findConditionKind(text);
        if (!kind) {
            token(at, std::min<qsizetype>(5, text.size()), Look::Unknown);
            return;
        }
        if (kind->signs.empty()) {
            token(at, text.size(), Look::Word);
            return;
        }
        token(at, 5, Look::Word);
        const QChar sign = conditionSign(text);
        const bool known = !sign.isNull() && QStringView(kind->signs).contains(sign);
        token(at + 5, sign.isNull() ? 0 : 1, known ? Look::Separator : Look::WrongKind);
        if (kind->comparesNumber)
            token(at + 6, text.size() - 6, converts([&] { toInteger(text.mid(6)); }) ? Look::Number : Look::WrongKind);
        else
            token(at + 6, text.size() - 6, Look::WrongKind);
    }

    const CommandTable& commands_;
    ScriptMap& map_;
};

} // namespace

ScriptMap mapScript(const CommandTable& commands, const QString& script)
{
    ScriptMap map;
    Mapper(commands, map).script(script, 0);
    return map;
}
