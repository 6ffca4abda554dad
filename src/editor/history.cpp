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
#include <QFileInfo>
#include <QHashFunctions>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>

namespace {

std::optional<QByteArray> readGameFile(const Game& g, const QString& name)
{
    const QString real = resolveGamePath(g.path(name), GamePathUse::Read);
    return real.isEmpty() ? std::nullopt : readFileBytes(real);
}

// The file in one state: its bytes, or nothing when there was no file. A file that is a link is put back
// where the link leads, as every editor write goes there, and the link stays; one that leads out of the game
// is not written (writeplace.h). A folder the file needs is made again (undoing the removal of a place's last
// picture, say, finds its folder gone).
bool writeGameFile(const Game& g, const QString& name, const std::optional<QByteArray>& bytes)
{
    const WriteTarget target = writeTarget(g.path(name), bytes.has_value());
    if (!target.allowed())
        return !bytes && target.refusal.isEmpty() && !gameFileExists(g.path(name));
    if (!bytes)
        return !QFileInfo::exists(target.path) || QFile::remove(target.path);
    return writeFileBytes(target.path, *bytes);
}

// A 64-bit hash of the bytes, four lanes of eight bytes at a time (the mixing of a well-known fast
// non-cryptographic hash): several gigabytes a second, where Qt's general hash of a script file of ten
// megabytes took about as long as writing it. Nobody chooses the bytes to fool it; it only tells a change.
quint64 fastHash(const QByteArray& bytes)
{
    constexpr quint64 kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full, kPrime3 = 0x165667B19E3779F9ull;
    const auto round = [&](quint64 lane, quint64 input) {
        lane += input * kPrime2;
        lane = (lane << 31) | (lane >> 33);
        return lane * kPrime1;
    };
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    quint64 lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    qsizetype i = 0;
    for (; i + 32 <= n; i += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            quint64 word;
            std::memcpy(&word, p + i + 8 * lane, 8);
            lanes[lane] = round(lanes[lane], word);
        }
    }
    quint64 hash = quint64(n) + kPrime3;
    for (quint64 lane : lanes)
        hash = (hash ^ round(0, lane)) * kPrime1 + kPrime3;
    for (; i < n; ++i)
        hash = ((hash ^ (quint64(uint8_t(p[i])) * kPrime3)) << 11 | (hash >> 53)) * kPrime1;
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    return hash;
}

// The file's length and a 64-bit hash of its bytes: enough to tell any change another program makes from
// the state a step left, at a small fraction of the cost of reading the file.
QByteArray fingerprint(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return {};
    const quint64 parts[2] = {quint64(bytes->size()), fastHash(*bytes)};
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof parts);
}

// The change from one state of the file to the next: the stretch between their common beginning and end.
FileChange changeBetween(const QString& file, const std::optional<QByteArray>& before,
                         const std::optional<QByteArray>& after)
{
    const QByteArray old = before.value_or(QByteArray());
    const QByteArray now = after.value_or(QByteArray());
    const qsizetype shorter = std::min(old.size(), now.size());
    const qsizetype head = std::mismatch(old.cbegin(), old.cbegin() + shorter, now.cbegin()).first - old.cbegin();
    const qsizetype tail =
        std::mismatch(old.crbegin(), old.crbegin() + (shorter - head), now.crbegin()).first - old.crbegin();
    FileChange change;
    change.file = file;
    change.at = head;
    change.before = old.sliced(head, old.size() - head - tail);
    change.after = now.sliced(head, now.size() - head - tail);
    change.fileBefore = fingerprint(before);
    change.fileAfter = fingerprint(after);
    return change;
}

// The file with the change's stretch `from` replaced by `to`, or nothing when the state it leads to is no file.
std::optional<QByteArray> applied(const QByteArray& file, const FileChange& change, const QByteArray& from,
                                  const QByteArray& to, const QByteArray& target)
{
    if (target.isEmpty())
        return std::nullopt;
    return file.left(change.at) + to + file.mid(change.at + from.size());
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

QString outsideChangeText(const QString& file, const QString& refused)
{
    return "Die Datei " + file +
           " wurde seit der letzten Änderung im Editor von einem anderen Programm geändert. Damit diese "
           "Änderung nicht verloren geht, wird nichts " + refused + ".";
}

enum class Direction { Undo, Redo };

// One file of a step as it stands now and as the step makes it.
struct Replayed {
    const FileChange& change;
    std::optional<QByteArray> current; // the file as it stands; nothing when there is none
    std::optional<QByteArray> next;    // what the step makes of it
};

// Whether the file changes touched the section of the place, before or after.
bool touchesPlace(const std::vector<Replayed>& files, bool undo, const QString& place)
{
    if (place.isEmpty())
        return false;
    for (const Replayed& r : files) {
        if (r.change.file.compare(kScriptFileName, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray& present = undo ? r.change.after : r.change.before;
        const QByteArray& restored = undo ? r.change.before : r.change.after;
        if (touchesSection(r.current.value_or(QByteArray()), r.change.at, present.size(), place) ||
            touchesSection(r.next.value_or(QByteArray()), r.change.at, restored.size(), place))
            return true;
    }
    return false;
}

// Writes each file as the step makes it; when one fails, those written before it go back as they were.
bool writeAll(Game& g, const std::vector<Replayed>& files, const QString& title)
{
    for (size_t i = 0; i < files.size(); ++i) {
        if (writeGameFile(g, files[i].change.file, files[i].next))
            continue;
        for (size_t k = 0; k < i; ++k)
            writeGameFile(g, files[k].change.file, files[k].current);
        g.platform.messageBox(withWriteProblem("Die Datei " + files[i].change.file + " konnte nicht geschrieben "
                                               "werden; sie ist unverändert.", g.path(files[i].change.file)),
                              MsgButtons::Ok, MsgIcon::Error, title);
        return false;
    }
    return true;
}

// The place to show after the step: where the step went from or to when it changed places, otherwise the
// place on screen when the step changed it; "" when none is to be loaded.
QString placeToShow(Game& g, const EditStep& step, bool undo, const std::vector<Replayed>& files)
{
    const QString target = undo ? step.placeBefore : step.placeAfter;
    if (step.placeBefore != step.placeAfter && !target.isEmpty())
        return target;
    const QString place = g.state.currentBild;
    return touchesPlace(files, undo, place) ? place : QString();
}

// Takes the newest step of one list back (undo) or makes it again (redo) and moves it to the other list.
void replay(Game& g, Direction direction)
{
    const bool undo = direction == Direction::Undo;
    std::deque<EditStep>& from = undo ? editHistory(g).undoSteps : editHistory(g).redoSteps;
    std::deque<EditStep>& to = undo ? editHistory(g).redoSteps : editHistory(g).undoSteps;
    const QString title = undo ? QStringLiteral("Rückgängig") : QStringLiteral("Wiederholen");
    if (from.empty()) {
        showStatus(g, undo ? QStringLiteral("Nichts mehr rückgängig zu machen.")
                           : QStringLiteral("Nichts mehr zu wiederholen."), 0);
        return;
    }
    const EditStep& step = from.back();
    std::vector<Replayed> files;
    for (const FileChange& change : step.files) {
        const std::optional<QByteArray> current = readGameFile(g, change.file);
        if (fingerprint(current) != (undo ? change.fileAfter : change.fileBefore)) {
            g.platform.messageBox(outsideChangeText(change.file, undo ? QStringLiteral("rückgängig gemacht")
                                                                      : QStringLiteral("wiederholt")),
                                  MsgButtons::Ok, MsgIcon::Error, title);
            return;
        }
        const QByteArray& present = undo ? change.after : change.before;
        const QByteArray& restored = undo ? change.before : change.after;
        const QByteArray& target = undo ? change.fileBefore : change.fileAfter;
        Replayed r{change, current, applied(current.value_or(QByteArray()), change, present, restored, target)};
        if (fingerprint(r.next) != target) {
            g.platform.messageBox("Die Datei " + change.file + " konnte nicht geschrieben werden; sie ist unverändert.",
                                  MsgButtons::Ok, MsgIcon::Error, title);
            return;
        }
        files.push_back(std::move(r));
    }
    if (!writeAll(g, files, title))
        return;
    const QString place = placeToShow(g, step, undo, files);
    const QString status = (undo ? QStringLiteral("Rückgängig: ") : QStringLiteral("Wiederholt: ")) + step.description;
    to.push_back(std::move(from.back()));
    from.pop_back();
    if (!place.isEmpty())
        loadBild(g, place);
    showStatus(g, status, 0);
}

// The newest step: the steps that were undone can no longer be redone.
void keepStep(EditHistory& history, EditStep step)
{
    for (const EditStep& undone : history.redoSteps)
        history.storedBytes -= undone.storedBytes();
    history.redoSteps.clear();
    history.storedBytes += step.storedBytes();
    history.undoSteps.push_back(std::move(step));
    dropOldestBeyondBounds(history);
}

} // namespace

qsizetype EditStep::storedBytes() const
{
    // The texts, their fingerprints and the step's own bookkeeping.
    constexpr qsizetype kStepOverhead = 256;
    qsizetype bytes = description.size() * 2 + (placeBefore.size() + placeAfter.size()) * 2 + kStepOverhead;
    for (const FileChange& f : files)
        bytes += f.before.size() + f.after.size() + f.fileBefore.size() + f.fileAfter.size() + f.file.size() * 2;
    return bytes;
}

bool recordChange(Game& g, const QString& description, const QStringList& files, const std::function<bool()>& write)
{
    std::vector<std::optional<QByteArray>> before;
    for (const QString& file : files)
        before.push_back(readGameFile(g, file));
    const QString placeBefore = g.state.currentBild;
    // A write that loads a place may meet a broken one: what it wrote is still a step of the history.
    bool written = false;
    std::exception_ptr failure;
    try {
        written = write();
    } catch (...) {
        failure = std::current_exception();
    }
    EditStep step;
    step.description = description;
    step.placeBefore = placeBefore;
    step.placeAfter = g.state.currentBild;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const std::optional<QByteArray> after = readGameFile(g, files[i]);
        if (after != before[size_t(i)])
            step.files.push_back(changeBetween(files[i], before[size_t(i)], after));
    }
    if (!step.files.empty())
        keepStep(editHistory(g), std::move(step));
    if (failure)
        std::rethrow_exception(failure);
    return written;
}



bool recordScriptChange(Game& g, const QString& description, const std::function<bool()>& write)
{
    return recordChange(g, description, {kScriptFileName}, write);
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
