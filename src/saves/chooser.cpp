#include "saves/chooser.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/writeplace.h"
#include "game/game.h"
#include "saves/savefile.h"
#include "scene/names.h"
#include "toolkit/picture.h"
#include "toolkit/platform.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int kSlotButtons = 8;  // Spielstand(0..7) and Löschenbutton(0..7)
constexpr int kCancelButton = 8; // Spielstand(8), "abbrechen"
const QString kSaveMode = QStringLiteral("Speichern");
const QString kLoadMode = QStringLiteral("Laden");

bool slotExists(const Game& g, int k) { return gameFileExists(saveSlotPath(g, k + 1)); }

// A small waste bin for games that bring no picture of their own.
Picture drawnWasteBin()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(12.5, 3.5, 7, 3));     // handle
    p.drawRect(QRectF(5.5, 6.5, 21, 4));     // lid
    p.drawPolygon(QPolygonF({QPointF(7.5, 11.5), QPointF(24.5, 11.5), QPointF(22.5, 29.5), QPointF(9.5, 29.5)}));
    for (double x : {12.5, 16.0, 19.5})
        p.drawLine(QPointF(x, 14), QPointF(x, 27));
    p.end();
    return Picture{image, QStringLiteral("(drawn waste bin)"), {}};
}

Picture wasteBin(const Game& g)
{
    const QString real = resolveGamePath(g.path(QStringLiteral("\\ui\\muelleimer.png")));
    if (!real.isEmpty()) {
        try {
            return loadPicture(real);
        } catch (const RuntimeError&) {
        }
    }
    return drawnWasteBin();
}

// When a used slot was saved, in German notation, at which place (by its name, a place without one by its
// id) and, when the player took any, how many hints: "Gespeichert am 07.03.2025 um 14:05 Uhr, Ort Der
// Bergsee, 3 Tipps". A free slot tells nothing.
QString slotToolTip(const Game& g, int k)
{
    const QString file = saveSlotPath(g, k + 1);
    const QString real = resolveGamePath(file);
    if (real.isEmpty() || !gameFileExists(file))
        return QString();
    const QDateTime saved = QFileInfo(real).lastModified();
    QString tip = QStringLiteral("Gespeichert am ") + saved.toString(QStringLiteral("dd.MM.yyyy")) +
                  QStringLiteral(" um ") + saved.toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr");
    QString place;
    try {
        place = readIni(file, QStringLiteral("Bild"), QStringLiteral("Aktuell"));
    } catch (const RuntimeError&) {
        return tip + QStringLiteral(", lässt sich aber gerade nicht lesen"); // loading it says why
    }
    if (!place.isEmpty())
        tip += QStringLiteral(", Ort ") + placeName(g.scriptFile(), place);
    if (const int hints = savedHintCount(file); hints > 0)
        tip += QStringLiteral(", ") + QString::number(hints) + (hints == 1 ? QStringLiteral(" Tipp") : QStringLiteral(" Tipps"));
    return tip;
}

} // namespace

void loadChooserPictures(Game& g)
{
    const Picture bin = wasteBin(g);
    for (int k = 0; k < kSlotButtons; ++k)
        g.frmMain.Löschenbutton(k).setPicture(bin);
}

void Speicherwahlsichtbarmachen(Game& g, bool Speichern)
{
    MainWindow& w = g.frmMain;
    if (w.Löschenbutton(0).picture().isEmpty())
        loadChooserPictures(g);
    // Centred over the place area, each step rounded as the window did it (a half to the even neighbour).
    const double left = double(roundToLong(w.bild.width())) / 2 - w.Picture2.width() / 2 + w.bild.left();
    w.Picture2.setTag(Speichern ? kSaveMode : kLoadMode);
    for (int k = 0; k < kSlotButtons; ++k) {
        const bool exists = slotExists(g, k);
        w.Spielstand(k).setFontBold(exists);
        w.Spielstand(k).setEnabled(Speichern || exists);
        w.Löschenbutton(k).setEnabled(exists);
        w.Spielstand(k).setToolTip(slotToolTip(g, k));
    }
    w.Picture2.setLeft(roundToLong(left));
    w.Picture2.setVisible(true);
}

void spielstandClicked(Game& g, int k)
{
    MainWindow& w = g.frmMain;
    if (k == kCancelButton) {
        closeChooser(g);
        g.state.quitAfterSave = false;
        return;
    }
    if (k < 0 || k >= kSlotButtons)
        return;
    if (w.Picture2.tag() == kSaveMode) {
        saveGame(g, k + 1);
        return;
    }
    loadGame(g, k + 1);
    // A slot file deleted behind the chooser's back: the load changed nothing, the panel shows it now.
    if (w.Picture2.visible())
        Speicherwahlsichtbarmachen(g, false);
}

void löschenClicked(Game& g, int k)
{
    if (k < 0 || k >= kSlotButtons)
        return;
    const int answer = g.platform.messageBox(QStringLiteral("Möchtest du diesen Spielstand wirklich löschen?"),
                                             MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Löschen"));
    if (answer == MsgResult::Yes && !removeGameFile(saveSlotPath(g, k + 1)) && slotExists(g, k)) {
        // A slot that a read-only game brought along cannot be taken away; saving over it still works.
        g.platform.messageBox(withWriteProblem(QStringLiteral("Der Spielstand Nummer %1 lässt sich nicht löschen.")
                                                   .arg(k + 1),
                                               saveSlotPath(g, k + 1)),
                              MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Löschen"));
    }
    Speicherwahlsichtbarmachen(g, g.frmMain.Picture2.tag() == kSaveMode);
}

void skinButtonClicked(Game& g, int n)
{
    switch (n) {
    case 1:
        askToQuit(g);
        return;
    case 2:
        Speicherwahlsichtbarmachen(g, true);
        return;
    case 3:
        Speicherwahlsichtbarmachen(g, false);
        return;
    default:
        return;
    }
}

void askToQuit(Game& g)
{
    const int answer = g.platform.messageBox(QStringLiteral("Möchtest du vorher speichern?"), MsgButtons::YesNoCancel,
                                             MsgIcon::None, QStringLiteral("Beenden"));
    if (answer == MsgResult::Yes) {
        Speicherwahlsichtbarmachen(g, true);
        g.state.quitAfterSave = true;
    } else if (answer == MsgResult::No) {
        throw EndProgram{0};
    }
}

void closeChooser(Game& g)
{
    g.frmMain.setFocus(nullptr);
    g.frmMain.Picture2.setVisible(false);
}

bool chooserOpen(const Game& g) { return g.frmMain.Picture2.visible(); }

bool insideChooser(const Game& g, const Control& control)
{
    for (const Control* c = &control; c; c = c->container()) {
        if (c == &g.frmMain.Picture2)
            return true;
    }
    return false;
}
