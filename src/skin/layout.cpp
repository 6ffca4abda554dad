// Layout scaling. The arithmetic is done in 32-bit floats, as the factor is one: skins are drawn so that
// their numbers come out whole on the screens they were made for (a button at top 10 on a 300 high design
// lands at 18 on a 540 high screen, not at 17.999...), and the Int of group 1 and the rounding of the shift
// depend on that.
#include "skin/layout.h"

#include "achievements/achievements.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "game/game.h"
#include "skin/skinbuilder.h"

#include <algorithm>
#include <cmath>

namespace {

float times(double value, float factor) { return float(value) * factor; }

// The design size from designSize, refused before anything changes.
struct DesignSize {
    double height;
    double width;
};

DesignSize designSizeOf(const QString& designSize)
{
    QString design = designSize;
    const QString height = getField(1, design);
    const QString width = getField(2, design);
    if (designSize.isEmpty())
        throw RuntimeError(QStringLiteral("Die Skin hat keine Designgröße: ihr fehlt der Eintrag Form im Abschnitt "
                                          "Form, mit der Höhe in Feld 2 und der Breite in Feld 3."));
    if (!isNumber(height))
        throw RuntimeError(
            QStringLiteral("Die Designhöhe der Skin (Feld 2 des Eintrags Form) ist keine Zahl: '%1'.").arg(height));
    if (!isNumber(width))
        throw RuntimeError(
            QStringLiteral("Die Designbreite der Skin (Feld 3 des Eintrags Form) ist keine Zahl: '%1'.").arg(width));
    const double designHeight = toNumber(height);
    // A height of 0 divides by zero, and a negative one would mirror the whole window.
    if (designHeight <= 0)
        throw RuntimeError(QStringLiteral("Die Designhöhe der Skin (Feld 2 des Eintrags Form) muss größer als 0 sein, "
                                          "nicht '%1'.")
                               .arg(height));
    return {designHeight, toNumber(width)};
}

using Scale = DesignFit;

// A window that leaves the desktop around it in view.
constexpr double kWindowShare = 2.0 / 3.0;

} // namespace

QSize screenPixels(const Game& g)
{
    const int16_t width = roundToInteger(g.platform.screenWidthTwips() / g.platform.twipsPerPixelX());
    const int16_t height = roundToInteger(g.platform.screenHeightTwips() / g.platform.twipsPerPixelY());
    return QSize(width, height);
}

namespace {

Scale scaleFor(Game& g) { return fitDesign(g, g.state.designSize); }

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
// The vertical shift moves only what lies on the window: what lies in a panel moves with its panel.
void scaleControl(Control& c, const Scale& s, bool withFont)
{
    const int16_t top = c.container() ? 0 : s.top;
    c.setGeometry(std::floor(times(c.left(), s.factor)) + s.left, std::floor(times(c.top(), s.factor)) + top,
                  times(c.width(), s.factor), times(c.height(), s.factor));
    if (withFont)
        c.setFontSize(times(c.font().size, s.factor));
}

void scaleBild(Control& bild, const Scale& s)
{
    bild.setGeometry(times(bild.left(), s.factor) + s.left, times(bild.top(), s.factor) + s.top,
                     times(bild.width(), s.factor), times(bild.height(), s.factor));
}

// Images lie on bild and are scaled around its (already scaled) top left corner.
void scaleImage(Control& c, const Control& bild, float factor)
{
    c.setGeometry(times(c.left() - bild.left(), factor) + bild.left(), times(c.top() - bild.top(), factor) + bild.top(),
                  times(c.width(), factor), times(c.height(), factor));
    c.setVisible(true);
}

// A panel tagged "Noscale" keeps its design size, so the controls inside it keep theirs too: scaled or moved
// by the shift they would leave the panel (the code panel's "Code holen" and "Holen" would lie outside it on
// any screen wider than the design) and could no longer be clicked.
bool inUnscaledPanel(const Control& c)
{
    return c.container() && c.container()->tag() == QStringLiteral("Noscale");
}

// Every picture box on the window tagged "Noscale" is one of the program's own panels; whatever it holds is
// drawn with it.
void setInterfaceScale(Game& g, float factor)
{
    MainWindow& window = g.frmMain;
    for (Control* c : window.controls())
        if (!c->container() && c->kind() == ControlKind::PictureBox && c->tag() == QStringLiteral("Noscale"))
            c->setFollowsInterfaceScale(true);
    window.setInterfaceScale(interfaceScaleFor(factor, playArea(g)));
}

} // namespace

double interfaceScaleFor(float factor, QSize area)
{
    const double fit = std::min(double(area.width()) / MainWindow::kDesignWidth,
                                double(area.height()) / MainWindow::kDesignHeight);
    return std::max(1.0, std::min(double(factor), fit));
}

QSize playArea(const Game& g)
{
    if (g.frmMain.windowed())
        return QSize(int(std::lround(g.frmMain.innerWidth())), int(std::lround(g.frmMain.innerHeight())));
    return screenPixels(g);
}

QSize windowSizeFor(const Game& g, const QString& designSize, bool windowed)
{
    const QSize screen = screenPixels(g);
    if (!windowed)
        return screen;
    const DesignSize design = designSizeOf(designSize);
    const double factor = std::min(screen.width() * kWindowShare / design.width, screen.height() * kWindowShare / design.height);
    return QSize(int(std::lround(design.width * factor)), int(std::lround(design.height * factor)));
}

// Scaled by the height, the design fills the screen from top to bottom and is centred across it. A design
// relatively wider than the screen (a 4:3 design on a 5:4 screen) would then be cut on both sides (the
// centring shift is negative); it is scaled by the width instead and centred from top to bottom. Less than a
// pixel too wide (a 1366 by 768 design on a 1920 by 1080 screen) is not cut, and keeps its factor.
DesignFit fitDesignOn(QSize area, const QString& designSize)
{
    const DesignSize design = designSizeOf(designSize);
    const auto centred = [](int areaSize, double designSize, float factor) {
        return (float(areaSize) - float(designSize) * factor) / 2.0f;
    };
    float factor = float(double(area.height()) / design.height);
    if (roundToInteger(centred(area.width(), design.width, factor)) < 0)
        factor = float(double(area.width()) / design.width);
    const int16_t top = roundToInteger(centred(area.height(), design.height, factor));
    return {factor, roundToInteger(centred(area.width(), design.width, factor)), std::max<int16_t>(top, 0)};
}

DesignFit fitDesign(const Game& g, const QString& designSize) { return fitDesignOn(playArea(g), designSize); }

float screenFactor(const Game& g)
{
    try {
        return fitDesignOn(screenPixels(g), g.state.designSize).factor;
    } catch (const RuntimeError&) {
        return g.frmMain.vergrößerungsfaktor;
    }
}

namespace {

struct Refit {
    const Scale& before;
    const Scale& after;
    double ratio;

    double left(double v) const { return (v - before.left) * ratio + after.left; }
    double top(double v, bool onWindow) const { return onWindow ? (v - before.top) * ratio + after.top : v * ratio; }
    double size(double v) const { return v * ratio; }
};

ControlShape shapeOf(const Control& c) { return {c.left(), c.top(), c.width(), c.height(), c.font().size}; }

ControlShape refitted(const Control& c, const Refit& r)
{
    return {r.left(c.left()), r.top(c.top(), !c.container()), r.size(c.width()), r.size(c.height()),
            r.size(c.font().size)};
}

} // namespace

// Arithmetic there and back leaves a hair's difference that can tip a half pixel over; so a control the window
// left as it was given goes back to exactly what it was, and only one changed meanwhile (moved by the editor,
// built anew) is scaled back.
void refitLayout(Game& g, const DesignFit& before)
{
    const Scale after = scaleFor(g);
    MainWindow& window = g.frmMain;
    window.vergrößerungsfaktor = after.factor;
    setInterfaceScale(g, after.factor);
    const Refit r{before, after, double(after.factor) / double(before.factor)};
    std::unordered_map<const Control*, std::pair<ControlShape, ControlShape>> shapes;
    for (Control* c : window.controls()) {
        const Group group = groupOf(*c);
        const QString& tag = c->tag();
        if (group == Group::None || tag == QStringLiteral("Noscale") || inUnscaledPanel(*c) ||
            (group == Group::Images && tag == QStringLiteral("Achi")))
            continue;
        const ControlShape now = shapeOf(*c);
        const auto earlier = window.refitShapes.find(c);
        const ControlShape next = earlier != window.refitShapes.end() && earlier->second.second == now
                                      ? earlier->second.first
                                      : refitted(*c, r);
        c->setGeometry(next.left, next.top, next.width, next.height);
        if (group == Group::Fonts)
            c->setFontSize(next.fontSize);
        shapes[c] = {now, shapeOf(*c)};
    }
    window.refitShapes = std::move(shapes);
    layoutAchievementBox(g, after.factor, false);
    Control& video = window.WindowsMediaPlayer1;
    if (video.visible())
        video.setGeometry(window.bild.left(), window.bild.top(), window.bild.width(), window.bild.height());
}

// The size first, then the frame: the window system then opens the window at its new size in the middle of
// the screen, and puts the borderless one back at the corner.
void setWindowed(Game& g, bool windowed)
{
    MainWindow& window = g.frmMain;
    if (window.windowed() == windowed)
        return;
    const Scale before = scaleFor(g);
    const QSize size = windowSizeFor(g, g.state.designSize, windowed);
    window.setSize(size.width(), size.height());
    window.setWindowed(windowed);
    refitLayout(g, before);
    fitDeveloperToolbar(g);
    if (!window.Background.picture().isEmpty())
        placeBackground(g, g.state.designSize);
}

void scaleSkinElements(Game& g)
{
    const Scale s = scaleFor(g);
    MainWindow& window = g.frmMain;
    window.vergrößerungsfaktor = s.factor;
    setInterfaceScale(g, s.factor);
    Control& bild = window.bild;
    scaleBild(bild, s);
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
    if (imagesOnly == 0) {
        setInterfaceScale(g, s.factor);
        scaleBild(bild, s);
    }

    bool achievementBoxPlaced = false;
    for (Control* c : window.controls()) {
        const Group group = groupOf(*c);
        const QString& tag = c->tag();
        if (imagesOnly == 0 && (group == Group::Fonts || group == Group::Boxes)) {
            if (tag != QStringLiteral("Noscale") && !inUnscaledPanel(*c))
                scaleControl(*c, s, group == Group::Fonts);
            continue;
        }
        if (group != Group::Images || tag == QStringLiteral("Bild") || tag == QStringLiteral("Noscale"))
            continue;
        // The achievement box is placed from the skin, relative to bild, when the first of its two images
        // comes up; placing it again for the second would put everything where it already is.
        if (tag == QStringLiteral("Achi")) {
            if (!achievementBoxPlaced)
                layoutAchievementBox(g, s.factor, false);
            achievementBoxPlaced = true;
            continue;
        }
        scaleImage(*c, bild, s.factor);
    }
    if (imagesOnly == 0)
        fitDeveloperToolbar(g);
}
