// Layout scaling. The arithmetic is done in 32-bit floats, as the factor is one: skins are drawn so that
// their numbers come out whole on the screens they were made for (a button at top 10 on a 300 high design
// lands at 18 on a 540 high screen, not at 17.999...), and the Int of group 1 and the rounding of the shift
// depend on that.
#include "skin/layout.h"

#include "achievements/achievements.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "game.h"

#include <cmath>

namespace {

struct Scale {
    float factor;
    int16_t shift;
};

float times(double value, float factor) { return float(value) * factor; }

// Design height and width from designSize; refused before anything changes.
Scale scaleFor(Game& g)
{
    QString design = g.state.designSize;
    const QString height = getField(1, design);
    const QString width = getField(2, design);
    if (g.state.designSize.isEmpty())
        throw RuntimeError(QStringLiteral("Die Skin hat keine Designgröße: ihr fehlt der Eintrag Form im Abschnitt "
                                          "Form, mit der Höhe in Feld 2 und der Breite in Feld 3."));
    if (!isNumber(height))
        throw RuntimeError(
            QStringLiteral("Die Designhöhe der Skin (Feld 2 des Eintrags Form) ist keine Zahl: '%1'.").arg(height));
    if (!isNumber(width))
        throw RuntimeError(
            QStringLiteral("Die Designbreite der Skin (Feld 3 des Eintrags Form) ist keine Zahl: '%1'.").arg(width));
    const double designHeight = toNumber(height);
    const double designWidth = toNumber(width);
    // A height of 0 divides by zero, and a negative one would mirror the whole window.
    if (designHeight <= 0)
        throw RuntimeError(QStringLiteral("Die Designhöhe der Skin (Feld 2 des Eintrags Form) muss größer als 0 sein, "
                                          "nicht '%1'.")
                               .arg(height));

    const int16_t screenHeight = roundToInteger(g.platform.screenHeightTwips() / g.platform.twipsPerPixelY());
    const int16_t screenWidth = roundToInteger(g.platform.screenWidthTwips() / g.platform.twipsPerPixelX());
    const float factor = float(double(screenHeight) / designHeight);
    const float centred = (float(screenWidth) - float(designWidth) * factor) / 2.0f;
    return {factor, roundToInteger(centred)};
}

enum class Group { Fonts, Boxes, Images, None };

Group groupOf(const Control& c)
{
    switch (c.kind()) {
    case ControlKind::CommandButton:
    case ControlKind::Label:
    case ControlKind::TextBox:
        return Group::Fonts;
    case ControlKind::ListBox:
    case ControlKind::PictureBox:
        return Group::Boxes;
    case ControlKind::Image:
        return Group::Images;
    default:
        return Group::None;
    }
}

// Buttons, labels, text boxes, list boxes and picture boxes: top and left go down to whole numbers; the
// shift is added as it is in the control's own unit, so inside the twip panels it moves by that many twips.
void scaleControl(Control& c, const Scale& s, bool withFont)
{
    c.setGeometry(std::floor(times(c.left(), s.factor)) + s.shift, std::floor(times(c.top(), s.factor)),
                  times(c.width(), s.factor), times(c.height(), s.factor));
    if (withFont)
        c.setFontSize(times(c.font().size, s.factor));
}

// Images lie on bild and are scaled around its (already scaled) top left corner.
void scaleImage(Control& c, const Control& bild, float factor)
{
    c.setGeometry(times(c.left() - bild.left(), factor) + bild.left(), times(c.top() - bild.top(), factor) + bild.top(),
                  times(c.width(), factor), times(c.height(), factor));
    c.setVisible(true);
}

} // namespace

void scaleSkinElements(Game& g)
{
    const Scale s = scaleFor(g);
    MainWindow& window = g.frmMain;
    window.vergrößerungsfaktor = s.factor;
    Control& bild = window.bild;
    bild.setGeometry(times(bild.left(), s.factor) + s.shift, times(bild.top(), s.factor),
                     times(bild.width(), s.factor), times(bild.height(), s.factor));
    for (Control* c : window.controls()) {
        const Group group = groupOf(*c);
        if ((group == Group::Fonts || group == Group::Boxes) && c->tag() == QStringLiteral("skinbase") &&
            c->index() && *c->index() > 0)
            scaleControl(*c, s, group == Group::Fonts);
    }
}

void scaleLayout(Game& g, int16_t imagesOnly)
{
    const Scale s = scaleFor(g);
    MainWindow& window = g.frmMain;
    window.vergrößerungsfaktor = s.factor;

    Control& bild = window.bild;
    if (imagesOnly == 0)
        bild.setGeometry(times(bild.left(), s.factor) + s.shift, times(bild.top(), s.factor),
                         times(bild.width(), s.factor), times(bild.height(), s.factor));

    for (Control* c : window.controls()) {
        const Group group = groupOf(*c);
        const QString& tag = c->tag();
        if (imagesOnly == 0 && (group == Group::Fonts || group == Group::Boxes)) {
            if (tag != QStringLiteral("Noscale"))
                scaleControl(*c, s, group == Group::Fonts);
            continue;
        }
        if (group != Group::Images || tag == QStringLiteral("Bild") || tag == QStringLiteral("Noscale"))
            continue;
        // The achievement box is placed from the skin, relative to bild, once for each of its two images.
        if (tag == QStringLiteral("Achi")) {
            layoutAchievementBox(g, s.factor, false);
            continue;
        }
        scaleImage(*c, bild, s.factor);
    }
}
