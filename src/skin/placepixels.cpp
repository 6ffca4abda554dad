/*
 * Keeps the pictures of a place within a pixel budget. Each picture is measured at the size it
 * would be shown at, then either added to a running total or refused with an error that is
 * returned, not thrown. The shown sizes are worked out for the window covering the screen, so a
 * count made while windowed still holds afterwards.
 */
#include "skin/placepixels.h"

#include "game/game.h"
#include "skin/layout.h"
#include "toolkit/platform.h"

#include <QLocale>
#include <cmath>

namespace {

QString millions(qint64 count)
{
    // 12345678 becomes "12,3 Millionen".
    return QLocale(QLocale::German).toString(double(count) / 1e6, 'f', 1) + QStringLiteral(" Millionen");
}

RuntimeError tooLarge(const QString& gameName, QSize own, qint64 needed, const PictureBudget& budget, bool alone)
{
    const QString size = QStringLiteral("%1 × %2 Pixeln").arg(own.width()).arg(own.height());
    const QString screen = QStringLiteral("%1 × %2").arg(budget.screen.width()).arg(budget.screen.height());
    QString text = QStringLiteral("Das Bild %1 ist mit %2 zu groß: Auf diesem Bildschirm (%3) hält ein Ort höchstens "
                                  "%4 Bildpunkte an Bildern, ")
                       .arg(gameName, size, screen, millions(budget.placePixels));
    text += alone ? QStringLiteral("dieses Bild allein braucht %1.").arg(millions(needed))
                  : QStringLiteral("mit diesem Bild wären es %1.").arg(millions(needed));
    return RuntimeError(text + QStringLiteral(" Es wird weggelassen."));
}

} // namespace

std::optional<RuntimeError> PlacePixels::admit(const QString& gameName, const QString& realPath, const ShownSize& shown,
                                               std::optional<PictureFootprint>* footprint)
{
    const std::optional<PictureFootprint> picture = pictureFootprint(realPath, shown);
    // Filled before the checks, so the caller has it for a refused picture too.
    if (footprint)
        *footprint = picture;
    if (!picture)
        return std::nullopt;
    // The same file at the same decoded size counts once; at another decoded size it counts again.
    const QString key = QStringLiteral("%1x%2:%3").arg(picture->decoded.width()).arg(picture->decoded.height()).arg(realPath);
    if (counted_.contains(key))
        return std::nullopt;
    // Held: the decoded picture and, where it is shown at another size, its scaled copy. A format that is
    // decoded whole before it is made smaller holds its whole size for a moment.
    const qint64 held = heldPixels(*picture);
    // The decoding peak must fit the budget by itself but is not added to the total: with a budget
    // of 10, 4 used, 2 held and a peak of 9, the picture passes and 6 are used.
    const qint64 alone = std::max(held, decodingPixels(*picture));
    if (alone > budget_.placePixels)
        return tooLarge(gameName, picture->own, alone, budget_, true);
    if (used_ + held > budget_.placePixels)
        return tooLarge(gameName, picture->own, used_ + held, budget_, false);
    used_ += held;
    counted_.insert(key);
    return std::nullopt;
}

ShownSize objectShownSize(const Game& g) { return ShownSize{screenFactor(g) * g.platform.devicePixelRatio(), {}}; }

ShownSize placePictureShownSize(const Game& g)
{
    const Control& bild = g.frmMain.bild;
    // Takes bild from its present layout to the full screen: at factors 1.5 and 1.0, a width of
    // 600 counts as 900.
    const double factor = g.frmMain.vergrößerungsfaktor > 0 ? screenFactor(g) / g.frmMain.vergrößerungsfaktor : 1.0;
    const double grow = std::max(1.0, factor) * g.platform.devicePixelRatio();
    return ShownSize{1, QSize(std::max(1, int(std::lround(bild.width() * grow))),
                              std::max(1, int(std::lround(bild.height() * grow))))};
}
