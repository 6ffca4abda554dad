#include "editor/deletion.h"

#include "data/profile.h"
#include "data/writeplace.h"
#include "editor/history.h"
#include "game/game.h"
#include "scene/scene.h"
#include "script/status.h"
#include "toolkit/platform.h"

namespace {

const QString kQuestion = QStringLiteral("Sicher, dass sie diesen Code unwiederruflich aus dem skript löschen wollen?");

QString imageKey(int n) { return "Image" + QString::number(n); }
QString actionKey(int n) { return "Aktion" + QString::number(n); }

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

// The action pass: the action script of each Image that moved goes with it, from k + 1 to k for k from s
// up to the highest Image that moved. An Image without a script leaves none behind at its new number, and
// passing it does not stop the pass: the scripts of the Images above it still follow their Images. Scripts
// of numbers above the moved Images (behind a missing Image) stay with their Images, which stay too.
void moveActionsDown(ProfileEdit& file, const QString& place, int s, int highestMoved)
{
    for (int k = s; k < highestMoved; ++k) {
        const QString next = file.read(place, actionKey(k + 1));
        if (next.isEmpty()) {
            file.write(place, actionKey(k), std::nullopt);
            continue;
        }
        file.write(place, actionKey(k), next);
        file.write(place, actionKey(k + 1), QString());
    }
    file.write(place, actionKey(highestMoved), std::nullopt);
}

void removeImageEntries(ProfileEdit& file, const QString& place, int s)
{
    moveActionsDown(file, place, s, moveImagesDown(file, place, s));
}

} // namespace

void deleteSelectedImage(Game& g)
{
    const int s = g.state.selectedImage;
    if (s < 1 || g.platform.messageBox(kQuestion, MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    const QString place = g.state.currentBild;
    // The whole renumbering reaches the file as one replacement: a program killed in the middle leaves the
    // file as it was, never with half the Images moved.
    const bool written = recordScriptChange(g, "Image " + QString::number(s) + " gelöscht", [&] {
        return editProfile(g.scriptFile(), [&](ProfileEdit& file) { removeImageEntries(file, place, s); });
    });
    if (!written) {
        g.platform.messageBox(withWriteProblem("Image " + QString::number(s) + " konnte nicht gelöscht werden: Die "
                                               "Datei \\data\\skript.txt ließ sich nicht schreiben und ist unverändert.",
                                               g.scriptFile()),
                              MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Error"));
        return;
    }
    loadBild(g, place);
    showStatus(g, QStringLiteral("Imagecode und Aktionscode gelöscht..."), 0);
}
