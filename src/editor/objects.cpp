#include "editor/objects.h"

#include "data/conversions.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/textfile.h"
#include "data/writeplace.h"
#include "editor/devmode.h"
#include "editor/editorstate.h"
#include "editor/history.h"
#include "game/game.h"
#include "scene/clicking.h"
#include "scene/scene.h"
#include "script/status.h"
#include "toolkit/events.h"
#include "toolkit/picture.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kAktionen = QStringLiteral("\\data\\aktionen");
const QString kPictureFilter = QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp)");

// ---- the picture of an object

// The picture an author chose, as field 9 of an entry names it (relative to \data\), and the copy into
// \data\aktionen\ it needs first, if it needs one.
struct ObjectPicture {
    QString field;  // "aktionen\truhe.png"
    QString source; // the chosen file
    QString copyTo; // game name of the copy, "\data\aktionen\truhe.png"; "" when the file lies there already
};

// A name that the entry's fields and the script file can hold: ";" would split the entry, and a character
// the file's encoding lacks would be stored as "?".
QString storableName(const Game& g, QString name)
{
    const TextEncoding encoding = profileEncoding(g.scriptFile());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == u';' || name[i] == u'%' || firstUnstorable(QStringView(name).sliced(i, 1), encoding))
            name[i] = u'_';
    }
    return name;
}

// The chosen file's name below \data\aktionen\ when it lies there (in a folder below it, too) and the
// script file can name it as it is.
std::optional<QString> nameInAktionen(const Game& g, const QString& chosen)
{
    const QString folder = resolveGamePath(g.path(kAktionen));
    if (folder.isEmpty())
        return std::nullopt;
    const QString inside = QDir(QFileInfo(folder).canonicalFilePath()).relativeFilePath(QFileInfo(chosen).canonicalFilePath());
    if (inside.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(inside))
        return std::nullopt;
    QString name = inside;
    name.replace(u'/', u'\\');
    if (storableName(g, name) != name)
        return std::nullopt;
    return name;
}

// "truhe.png", then "truhe_2.png", "truhe_3.png", ...: the first name under \data\aktionen\ that is free or
// holds the very same picture already (nothing is copied twice).
ObjectPicture copiedPicture(const Game& g, const QString& chosen)
{
    const QFileInfo info(chosen);
    const QString name = storableName(g, info.fileName());
    const QString base = storableName(g, info.completeBaseName());
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + storableName(g, info.suffix());
    const std::optional<QByteArray> bytes = readFileBytes(chosen);
    for (int k = 1;; ++k) {
        const QString candidate = k == 1 ? name : base + u'_' + QString::number(k) + suffix;
        const QString gameName = kAktionen + u'\\' + candidate;
        const QString existing = resolveGamePath(g.path(gameName));
        if (existing.isEmpty())
            return {QStringLiteral("aktionen\\") + candidate, chosen, gameName};
        if (bytes && readFileBytes(existing) == bytes)
            return {QStringLiteral("aktionen\\") + QFileInfo(existing).fileName(), chosen, {}};
    }
}

std::optional<ObjectPicture> chooseObjectPicture(Game& g, const QString& title)
{
    const QString chosen = g.platform.chooseFile(title, g.programFolder, kPictureFilter);
    if (chosen.isEmpty())
        return std::nullopt;
    if (pictureFileSize(chosen).isEmpty()) {
        g.platform.messageBox(QStringLiteral("Die Datei %1 ist kein Bild, das das Spiel zeigen kann (PNG, JPEG oder "
                                             "BMP). Es wurde nichts geändert.")
                                  .arg(chosen),
                              MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Error"));
        return std::nullopt;
    }
    if (const std::optional<QString> inside = nameInAktionen(g, chosen))
        return ObjectPicture{QStringLiteral("aktionen\\") + *inside, chosen, {}};
    return copiedPicture(g, chosen);
}

// The files an action on the picture may write: the script file, and the copy.
QStringList filesWritten(const ObjectPicture& picture)
{
    QStringList files{kScriptFileName};
    if (!picture.copyTo.isEmpty())
        files.append(picture.copyTo);
    return files;
}

bool copyPicture(Game& g, const ObjectPicture& picture)
{
    if (picture.copyTo.isEmpty())
        return true;
    const std::optional<QByteArray> bytes = readFileBytes(picture.source);
    if (!bytes)
        return false;
    const WriteTarget target = writeTarget(g.path(picture.copyTo), true);
    return target.allowed() && writeFileBytes(target.path, *bytes);
}

void removeCopy(Game& g, const ObjectPicture& picture)
{
    if (!picture.copyTo.isEmpty())
        removeGameFile(g.path(picture.copyTo));
}

// The copy and the script file's change as one action: a script file that cannot be written leaves no copy.
bool writeWithPicture(Game& g, const ObjectPicture& picture, const std::function<bool()>& writeScript)
{
    if (!copyPicture(g, picture))
        return false;
    if (writeScript())
        return true;
    removeCopy(g, picture);
    return false;
}

// The pointer the new-Image template gives (z.cur, relative to \data\), where the game has it; the normal
// pointer where it does not, so that the object can be built.
QString objectPointer(const Game& g)
{
    return gameFileExists(g.path(QStringLiteral("\\data\\z.cur"))) ? QStringLiteral("z.cur") : QStringLiteral("0");
}

void reportUnwritten(Game& g, const QString& what)
{
    g.platform.messageBox(withWriteProblem(what + QStringLiteral(": Die Datei \\data\\skript.txt ließ sich nicht "
                                                                 "schreiben und ist unverändert."),
                                           g.scriptFile()),
                          MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Error"));
}

// ---- dragging

// The pointer of an event over an object, in window pixels.
QPointF pointerOnWindow(const Game& g, const Control& object, const Event& e)
{
    return {object.left() + e.x / g.platform.twipsPerPixelX(), object.top() + e.y / g.platform.twipsPerPixelY()};
}

ObjectPress* pressOn(Game& g, int n)
{
    std::optional<ObjectPress>& press = editorState(g).press;
    return press && press->object == n ? &*press : nullptr;
}

// Stores the dragged object's place and puts it where loading the place would: the stored design position
// times the scale factor from the corner of bild.
void storeDraggedPosition(Game& g, int n, Control& object)
{
    const MainWindow& w = g.frmMain;
    const DesignPoint at = designPoint(g, object.left(), object.top());
    const QString place = g.state.currentBild;
    const QString stored = entryWithPosition(readIni(g.scriptFile(), place, imageKey(n)), at.top, at.left);
    const QString description = QStringLiteral("Image %1 verschoben: T/L %2/%3").arg(n).arg(at.top).arg(at.left);
    if (!recordScriptChange(g, description, [&] { return writeIni(g.scriptFile(), place, imageKey(n), stored); })) {
        reportUnwritten(g, QStringLiteral("Die neue Position von Image %1 wurde nicht gespeichert").arg(n));
        return;
    }
    object.setGeometry(double(float(at.left) * w.vergrößerungsfaktor) + w.bild.left(),
                       double(float(at.top) * w.vergrößerungsfaktor) + w.bild.top(), object.width(), object.height());
    showStatus(g, description, 0);
}

} // namespace

QString imageKey(int n) { return QStringLiteral("Image") + QString::number(n); }
QString actionKey(int n) { return QStringLiteral("Aktion") + QString::number(n); }
QString nameKey(int n) { return QStringLiteral("Name") + QString::number(n); }

int firstFreeImage(Game& g)
{
    int n = 1;
    while (!readIni(g.scriptFile(), g.state.currentBild, imageKey(n)).isEmpty())
        ++n;
    return n;
}

DesignPoint designPoint(const Game& g, double windowLeft, double windowTop)
{
    const MainWindow& w = g.frmMain;
    return {roundToInteger((windowTop - w.bild.top()) / w.vergrößerungsfaktor),
            roundToInteger((windowLeft - w.bild.left()) / w.vergrößerungsfaktor)};
}

QString entryWithPosition(QString entry, int16_t top, int16_t left)
{
    QStringList fields;
    for (int16_t i = 1; i <= 11; ++i)
        fields.append(getField(i, entry));
    fields[3] = QString::number(top);
    fields[4] = QString::number(left);
    return fields.join(u';');
}

bool objectPressed(Game& g, int n, const Event& e)
{
    Control* object = g.frmMain.skinimage(n);
    if (!object || n < 1 || e.button != MouseButton::Left)
        return false;
    editorState(g).press = ObjectPress{n, pointerOnWindow(g, *object, e), QPointF(object->left(), object->top()), false};
    return true;
}

void objectMoved(Game& g, int n, const Event& e)
{
    ObjectPress* press = pressOn(g, n);
    Control* object = g.frmMain.skinimage(n);
    if (!press || !object || !(e.button & MouseButton::Left))
        return;
    const QPointF moved = pointerOnWindow(g, *object, e) - press->pressedAt;
    if (!press->dragging && std::max(std::abs(moved.x()), std::abs(moved.y())) <= kDragDistance)
        return;
    press->dragging = true;
    object->setGeometry(press->objectAt.x() + moved.x(), press->objectAt.y() + moved.y(), object->width(),
                        object->height());
}

bool objectReleased(Game& g, int n, const Event& e)
{
    std::optional<ObjectPress>& press = editorState(g).press;
    if (!press || press->object != n || e.button != MouseButton::Left)
        return false;
    const bool dragged = press->dragging;
    press.reset();
    Control* object = g.frmMain.skinimage(n);
    if (!object)
        return true;
    if (dragged)
        storeDraggedPosition(g, n, *object);
    else
        imageMouseDown(g, n, MouseButton::Left);
    return true;
}

bool dragCancelled(Game& g, const Event& e)
{
    std::optional<ObjectPress>& press = editorState(g).press;
    if (e.type != EventType::KeyDown || e.keyCode != KeyCode::Escape || !press || !press->dragging)
        return false;
    if (Control* object = g.frmMain.skinimage(press->object))
        object->setGeometry(press->objectAt.x(), press->objectAt.y(), object->width(), object->height());
    press.reset();
    return true;
}

void insertObjectHere(Game& g)
{
    const std::optional<ObjectPicture> picture = chooseObjectPicture(g, QStringLiteral("Bild für das neue Objekt"));
    moveFocusToTarget(g);
    if (!picture)
        return;
    const QPointF menuAt = editorState(g).placeMenuAt;
    const DesignPoint at = designPoint(g, menuAt.x(), menuAt.y());
    const QString place = g.state.currentBild;
    const int n = firstFreeImage(g);
    const QString entry = QStringLiteral("0;0;True;%1;%2;1;1;False;%3;True;%4")
                              .arg(at.top)
                              .arg(at.left)
                              .arg(picture->field, objectPointer(g));
    const bool written = recordChange(g, QStringLiteral("Image %1 eingefügt").arg(n), filesWritten(*picture), [&] {
        return writeWithPicture(g, *picture, [&] {
            return editProfile(g.scriptFile(), [&](ProfileEdit& file) {
                file.write(place, imageKey(n), entry);
                file.write(place, actionKey(n), QString());
            });
        });
    });
    if (!written) {
        reportUnwritten(g, QStringLiteral("Das Objekt wurde nicht eingefügt"));
        return;
    }
    loadBild(g, place);
    showStatus(g, QStringLiteral("Image %1 eingefügt: %2 bei T/L %3/%4").arg(n).arg(picture->field).arg(at.top).arg(at.left), 0);
}

void changeObjectPicture(Game& g)
{
    const int n = g.state.selectedImage;
    const std::optional<ObjectPicture> picture = chooseObjectPicture(g, QStringLiteral("Neues Bild für Image %1").arg(n));
    moveFocusToTarget(g);
    if (!picture || n < 1)
        return;
    const QString place = g.state.currentBild;
    QString entry = readIni(g.scriptFile(), place, imageKey(n));
    QStringList fields;
    for (int16_t i = 1; i <= 11; ++i)
        fields.append(getField(i, entry));
    fields[8] = picture->field;
    const QString changed = fields.join(u';');
    const bool written = recordChange(g, QStringLiteral("Bild von Image %1 geändert").arg(n), filesWritten(*picture), [&] {
        return writeWithPicture(g, *picture, [&] { return writeIni(g.scriptFile(), place, imageKey(n), changed); });
    });
    if (!written) {
        reportUnwritten(g, QStringLiteral("Das Bild von Image %1 wurde nicht geändert").arg(n));
        return;
    }
    loadBild(g, place);
    showStatus(g, QStringLiteral("Image %1 zeigt jetzt %2").arg(n).arg(picture->field), 0);
}
