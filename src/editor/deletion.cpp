#include "editor/deletion.h"

#include "check/scripts.h"
#include "data/profile.h"
#include "data/writeplace.h"
#include "editor/devmode.h"
#include "editor/history.h"
#include "editor/objects.h"
#include "editor/references.h"
#include "game/game.h"
#include "scene/scene.h"
#include "script/status.h"
#include "toolkit/platform.h"

namespace {

const QString kQuestion = QStringLiteral("Sicher, dass sie diesen Code unwiederruflich aus dem skript löschen wollen?");
constexpr qsizetype kLinesShown = 10;

// The Image pass: Image s is emptied and every Image above it up to the first missing one moves down by
// one; the key of the old highest number goes. Returns that number, the highest Image that moved (s when
// none did).
int moveImagesDown(ProfileEdit& file, const QString& place, int s)
{
    file.write(place, imageKey(s), QString());
    int k = s;
    for (;;) {
        const QString next = file.read(place, imageKey(k + 1));
        if (!next.isEmpty()) {
            file.write(place, imageKey(k), next);
            file.write(place, imageKey(k + 1), QString());
        }
        ++k;
        if (next.isEmpty())
            break;
    }
    file.write(place, imageKey(k - 1), std::nullopt);
    return k - 1;
}

// The pass of the entries that belong to an Image by its number (its action script, its name): each one of
// an Image that moved goes with it, from k + 1 to k for k from s up to the highest Image that moved. An Image
// without such an entry leaves none behind at its new number, and passing it does not stop the pass: the
// entries of the Images above it still follow their Images. Entries of numbers above the moved Images
// (behind a missing Image) stay with their Images, which stay too.
void moveEntriesDown(ProfileEdit& file, const QString& place, int s, int highestMoved, QString (*key)(int))
{
    for (int k = s; k < highestMoved; ++k) {
        const QString next = file.read(place, key(k + 1));
        if (next.isEmpty()) {
            file.write(place, key(k), std::nullopt);
            continue;
        }
        file.write(place, key(k), next);
        file.write(place, key(k + 1), QString());
    }
    file.write(place, key(highestMoved), std::nullopt);
}

void removeImageEntries(ProfileEdit& file, const QString& place, int s)
{
    const int highest = moveImagesDown(file, place, s);
    moveEntriesDown(file, place, s, highest, actionKey);
    moveEntriesDown(file, place, s, highest, nameKey);
}

// ---- the references that the deletion would turn to other objects

struct Renumbering {
    QList<std::pair<ObjectReference, int>> rewritten; // with the number each gets
    QStringList lines;                                // what the question lists
};

QString whereItStands(const ObjectReference& r)
{
    return QStringLiteral("[%1] %2: ").arg(r.section, r.key) +
           (r.unloadRule ? QStringLiteral("Regel ") + quoted(r.shown) : shownCommand(r.shown));
}

// The Images from s + 1 up to the first missing one move down by one.
int highestMoving(Game& g, const QString& place, int s)
{
    int k = s;
    while (!readIni(g.scriptFile(), place, imageKey(k + 1)).isEmpty())
        ++k;
    return k;
}

Renumbering renumberingOf(Game& g, const QString& place, int s)
{
    const int highest = highestMoving(g, place, s);
    Renumbering plan;
    for (const ObjectReference& r : objectReferences(g.commands, g.scriptFile(), place)) {
        if (r.section.compare(place, Qt::CaseInsensitive) == 0 && r.key.compare(actionKey(s), Qt::CaseInsensitive) == 0)
            continue; // the deleted object's own script goes with it
        if (r.number == s) {
            plan.lines.append(whereItStands(r) + QStringLiteral(" – nennt das gelöschte Image %1 selbst und bleibt, "
                                                                "wie es ist").arg(s));
        } else if (r.number > s && r.number <= highest) {
            if (!r.alsoOn.isEmpty()) {
                plan.lines.append(whereItStands(r) + QStringLiteral(" – läuft auch an %1 und bleibt, wie es ist")
                                                         .arg(r.alsoOn.join(QStringLiteral(", "))));
                continue;
            }
            plan.rewritten.append({r, r.number - 1});
            plan.lines.append(whereItStands(r) + QStringLiteral(" – Image %1 wird Image %2").arg(r.number).arg(r.number - 1));
        }
    }
    return plan;
}

// The first box, before the deletion's own question: Yes, No or Cancel.
int askAboutReferences(Game& g, const QString& place, int s, const QStringList& lines)
{
    QString text = QStringLiteral("Image %1 wird gelöscht, und die Objekte darüber rücken um eine Nummer nach unten. "
                                  "Diese Verweise nennen Objekte von Bild %2 mit ihrer Nummer:\n")
                       .arg(s)
                       .arg(place);
    for (qsizetype i = 0; i < lines.size() && i < kLinesShown; ++i)
        text += u'\n' + lines[i];
    if (lines.size() > kLinesShown)
        text += QStringLiteral("\nund %1 weitere").arg(lines.size() - kLinesShown);
    text += QStringLiteral("\n\n„Ja“ rückt die Nummern mit ihren Objekten, „Nein“ lässt sie, wie sie sind.\n"
                           "Verweise anpassen?");
    return g.platform.messageBox(text, MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Image löschen"));
}

void rewriteReferences(ProfileEdit& file, const QList<std::pair<ObjectReference, int>>& rewritten)
{
    QList<std::pair<QString, QString>> entries; // section, key: in the order met
    for (const auto& [r, n] : rewritten)
        if (!entries.contains({r.section, r.key}))
            entries.append({r.section, r.key});
    for (const auto& [section, key] : entries) {
        QList<std::pair<ObjectReference, int>> changes;
        for (const auto& change : rewritten)
            if (change.first.section == section && change.first.key == key)
                changes.append(change);
        file.write(section, key, withNumbers(file.read(section, key), changes));
    }
}

QString doneText(qsizetype adjusted)
{
    QString text = QStringLiteral("Imagecode und Aktionscode gelöscht...");
    if (adjusted == 1)
        text += QStringLiteral(" 1 Verweis angepasst.");
    else if (adjusted > 1)
        text += QStringLiteral(" %1 Verweise angepasst.").arg(adjusted);
    return text;
}

} // namespace

void deleteSelectedImage(Game& g)
{
    const int s = g.state.selectedImage;
    if (s < 1)
        return;
    const QString place = g.state.currentBild;
    Renumbering plan = renumberingOf(g, place, s);
    if (!plan.lines.isEmpty()) {
        const int answer = askAboutReferences(g, place, s, plan.lines);
        if (answer != MsgResult::Yes && answer != MsgResult::No)
            return;
        if (answer == MsgResult::No)
            plan.rewritten.clear();
    }
    if (g.platform.messageBox(kQuestion, MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    // The whole renumbering, references and all, reaches the file as one replacement: a program killed in the
    // middle leaves the file as it was, never with half the Images moved.
    const bool written = recordScriptChange(g, "Image " + QString::number(s) + " gelöscht", [&] {
        return editProfile(g.scriptFile(), [&](ProfileEdit& file) {
            rewriteReferences(file, plan.rewritten);
            removeImageEntries(file, place, s);
        });
    });
    if (!written) {
        g.platform.messageBox(withWriteProblem("Image " + QString::number(s) + " konnte nicht gelöscht werden: Die "
                                               "Datei \\data\\skript.txt ließ sich nicht schreiben und ist unverändert.",
                                               g.scriptFile()),
                              MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Error"));
        return;
    }
    loadBild(g, place);
    moveFocusToTarget(g);
    showStatus(g, doneText(plan.rewritten.size()), 0);
}
