#include "editor/history.h"

#include "data/gamepath.h"
#include "data/textfile.h"
#include "data/writeplace.h"
#include "editor/editorstate.h"
#include "game/game.h"
#include "scene/scene.h"
#include "script/status.h"
#include "toolkit/events.h"
#include "toolkit/platform.h"

#include <QFile>
#include <QHashFunctions>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace {

const QString kScriptName = QStringLiteral("\\data\\skript.txt");

std::optional<QByteArray> readScript(const Game& g)
{
    const QString real = resolveGamePath(g.scriptFile(), GamePathUse::Read);
    return real.isEmpty() ? std::nullopt : readFileBytes(real);
}

// The file in one state: its bytes, or nothing when there was no file. A script file that is a link is put
// back where the link leads, as every editor write goes there, and the link stays; one that leads out of
// the game is not written (writeplace.h).
bool writeScript(const Game& g, const std::optional<QByteArray>& bytes)
{
    const WriteTarget target = writeTarget(g.scriptFile());
    if (!target.allowed())
        return false;
    if (!bytes)
        return QFile::remove(target.path);
    return writeFileBytes(target.path, *bytes);
}

// The file's length and a 64-bit hash of its bytes: enough to tell any change another program makes from
// the state a step left, at a small fraction of the cost of reading the file.
QByteArray fingerprint(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return {};
    const quint64 parts[2] = {quint64(bytes->size()), quint64(qHashBits(bytes->constData(), size_t(bytes->size()), 0))};
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof parts);
}

// The step from one state of the file to the next: the stretch between their common beginning and end.
ScriptChange changeBetween(const std::optional<QByteArray>& before, const std::optional<QByteArray>& after)
{
    const QByteArray old = before.value_or(QByteArray());
    const QByteArray now = after.value_or(QByteArray());
    const qsizetype shorter = std::min(old.size(), now.size());
    const qsizetype head = std::mismatch(old.cbegin(), old.cbegin() + shorter, now.cbegin()).first - old.cbegin();
    const qsizetype tail =
        std::mismatch(old.crbegin(), old.crbegin() + (shorter - head), now.crbegin()).first - old.crbegin();
    ScriptChange change;
    change.at = head;
    change.before = old.sliced(head, old.size() - head - tail);
    change.after = now.sliced(head, now.size() - head - tail);
    change.fileBefore = fingerprint(before);
    change.fileAfter = fingerprint(after);
    return change;
}

// The file with the step's stretch `from` replaced by `to`, or nothing when the state it leads to is no file.
std::optional<QByteArray> applied(const QByteArray& file, const ScriptChange& step, const QByteArray& from,
                                  const QByteArray& to, const QByteArray& target)
{
    if (target.isEmpty())
        return std::nullopt;
    return file.left(step.at) + to + file.mid(step.at + from.size());
}

QString headerName(QByteArrayView line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(line);
    if (utf8.hasError())
        text = decodeWindows1252(line);
    text = text.trimmed();
    const qsizetype close = text.indexOf(u']');
    if (!text.startsWith(u'[') || close < 0)
        return {};
    return text.sliced(1, close - 1).trimmed();
}

// Whether a line of the file from byte `at` on, `length` bytes long, belongs to the section: a header line
// belongs to the section it opens.
bool touchesSection(const QByteArray& file, qsizetype at, qsizetype length, const QString& section)
{
    if (length <= 0)
        return false;
    const QString wanted = section.toCaseFolded();
    QString current;
    qsizetype start = 0;
    while (start < file.size() && start < at + length) {
        qsizetype end = file.indexOf('\n', start);
        end = end < 0 ? file.size() : end + 1;
        const QByteArrayView line = QByteArrayView(file).sliced(start, end - start);
        if (line.trimmed().startsWith('['))
            current = headerName(line).toCaseFolded();
        if (end > at && current == wanted)
            return true;
        start = end;
    }
    return false;
}

void dropOldestBeyondBounds(EditHistory& history)
{
    while (history.undoSteps.size() > 1 &&
           (qsizetype(history.undoSteps.size() + history.redoSteps.size()) > kHistorySteps ||
            history.storedBytes > kHistoryBytes)) {
        history.storedBytes -= history.undoSteps.front().storedBytes();
        history.undoSteps.pop_front();
    }
}

QString outsideChangeText(const QString& refused)
{
    return "Die Datei " + kScriptName +
           " wurde seit der letzten Änderung im Editor von einem anderen Programm geändert. Damit diese "
           "Änderung nicht verloren geht, wird nichts " + refused + ".";
}

enum class Direction { Undo, Redo };

// Takes the newest step of one list back (undo) or makes it again (redo) and moves it to the other list.
void replay(Game& g, Direction direction)
{
    const bool undo = direction == Direction::Undo;
    std::deque<ScriptChange>& from = undo ? editHistory(g).undoSteps : editHistory(g).redoSteps;
    std::deque<ScriptChange>& to = undo ? editHistory(g).redoSteps : editHistory(g).undoSteps;
    const QString title = undo ? QStringLiteral("Rückgängig") : QStringLiteral("Wiederholen");
    if (from.empty()) {
        showStatus(g, undo ? QStringLiteral("Nichts mehr rückgängig zu machen.")
                           : QStringLiteral("Nichts mehr zu wiederholen."), 0);
        return;
    }
    const ScriptChange& step = from.back();
    const QByteArray& expected = undo ? step.fileAfter : step.fileBefore;
    const std::optional<QByteArray> current = readScript(g);
    if (fingerprint(current) != expected) {
        g.platform.messageBox(outsideChangeText(undo ? QStringLiteral("rückgängig gemacht")
                                                     : QStringLiteral("wiederholt")),
                              MsgButtons::Ok, MsgIcon::Error, title);
        return;
    }
    const QByteArray& present = undo ? step.after : step.before;
    const QByteArray& restored = undo ? step.before : step.after;
    const QByteArray& target = undo ? step.fileBefore : step.fileAfter;
    const QByteArray file = current.value_or(QByteArray());
    const std::optional<QByteArray> result = applied(file, step, present, restored, target);
    if (fingerprint(result) != target || !writeScript(g, result)) {
        g.platform.messageBox(withWriteProblem("Die Datei " + kScriptName + " konnte nicht geschrieben werden; sie ist "
                                               "unverändert.", g.scriptFile()),
                              MsgButtons::Ok, MsgIcon::Error, title);
        return;
    }
    const QString place = g.state.currentBild;
    const bool onScreen = !place.isEmpty() &&
                          (touchesSection(file, step.at, present.size(), place) ||
                           touchesSection(result.value_or(QByteArray()), step.at, restored.size(), place));
    const QString status = (undo ? QStringLiteral("Rückgängig: ") : QStringLiteral("Wiederholt: ")) + step.description;
    to.push_back(std::move(from.back()));
    from.pop_back();
    if (onScreen)
        loadBild(g, place);
    showStatus(g, status, 0);
}

} // namespace

qsizetype ScriptChange::storedBytes() const
{
    // The texts, their fingerprints and the step's own bookkeeping.
    constexpr qsizetype kStepOverhead = 256;
    return before.size() + after.size() + description.size() * 2 + fileBefore.size() + fileAfter.size() +
           kStepOverhead;
}

bool recordScriptChange(Game& g, const QString& description, const std::function<bool()>& write)
{
    const std::optional<QByteArray> before = readScript(g);
    const bool written = write();
    const std::optional<QByteArray> after = readScript(g);
    if (before == after)
        return written;
    EditHistory& history = editHistory(g);
    for (const ScriptChange& undone : history.redoSteps)
        history.storedBytes -= undone.storedBytes();
    history.redoSteps.clear();
    ScriptChange step = changeBetween(before, after);
    step.description = description;
    history.storedBytes += step.storedBytes();
    history.undoSteps.push_back(std::move(step));
    dropOldestBeyondBounds(history);
    return written;
}

void undoScriptChange(Game& g) { replay(g, Direction::Undo); }
void redoScriptChange(Game& g) { replay(g, Direction::Redo); }

bool editorShortcut(Game& g, Control* focus, const Event& e)
{
    if (e.type != EventType::KeyDown || (focus && focus->kind() == ControlKind::TextBox))
        return false;
    const bool shift = e.shift & ShiftMask::Shift, control = e.shift & ShiftMask::Control, alt = e.shift & ShiftMask::Alt;
    if (!control || alt)
        return false;
    if (e.keyCode == 'Z' && !shift)
        undoScriptChange(g);
    else if (e.keyCode == 'Z' || e.keyCode == 'Y')
        redoScriptChange(g);
    else
        return false;
    return true;
}
