// The pointer-move rules of the window: Label1 shows where the pointer is (window coordinates over the
// window, place-area coordinates over the place area and its objects) and, while an item is held,
// Itempicture follows the pointer 10 pixels right of and below it.
#include "scene/clicking.h"

#include "data/conversions.h"
#include "game/game.h"

#include <cmath>

namespace {

// A whole number, a half going to the even neighbour (the default rounding mode of nearbyint).
QString whole(double v) { return QString::number(qint64(std::nearbyint(v))); }

void showPosition(Game& g, const QString& y, const QString& x)
{
    g.frmMain.Label1.setCaption("Y: " + y + " X: " + x);
}

void placeHeldItem(Game& g, double top, double left)
{
    if (!g.frmMain.Itembenutzung)
        return;
    g.frmMain.Itempicture.setTop(top);
    g.frmMain.Itempicture.setLeft(left);
}

bool isSkinControl(const Control& c)
{
    return c.index() && (c.name() == u"skinbutton" || c.name() == u"skinlabel" || c.name() == u"skinpicturebox");
}

} // namespace

void pointerMoved(Game& g, Control* control, double x, double y)
{
    MainWindow& w = g.frmMain;
    if (!control) {
        showPosition(g, numberToText(y), numberToText(x));
        placeHeldItem(g, y + 10, x + 10);
        return;
    }
    if (&control->form() != &w)
        return;
    // Every control but the window reports twips; Itempicture works in pixels but is divided all the
    // same, which moves it out from under the pointer when the pointer catches up with it.
    const double px = x / g.platform.twipsPerPixelX();
    const double py = y / g.platform.twipsPerPixelY();
    Control& held = w.Itempicture;
    if (control == &w.bild) {
        showPosition(g, numberToText(py), numberToText(px));
        // The place area reports positions inside itself; taken as window positions (with half the
        // picture's size added) they put the held item far up and left of the pointer, the more the
        // further the place area lies from the window's corner. It sits next to the pointer here too.
        placeHeldItem(g, py + w.bild.top() + 10, px + w.bild.left() + 10);
    } else if (control->name() == u"skinimage" && control->index()) {
        showPosition(g, whole(py + control->top() - w.bild.top()), whole(px + control->left() - w.bild.left()));
        placeHeldItem(g, py + control->top() + 10, px + control->left() + 10);
    } else if (isSkinControl(*control) || control == &held) {
        placeHeldItem(g, py + control->top() + 10, px + control->left() + 10);
    }
}
