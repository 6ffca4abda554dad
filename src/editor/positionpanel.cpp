#include "editor/positionpanel.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/profile.h"
#include "data/writeplace.h"
#include "editor/history.h"
#include "editor/objects.h"
#include "game/game.h"
#include "toolkit/events.h"
#include "toolkit/platform.h"

#include <cmath>

namespace {

namespace Action {
constexpr int16_t Where = 0, Left = 1, Up = 2, Right = 3, Down = 4, Hide = 5, Store = 6;
}

// The panel's letter keys.
namespace Key {
constexpr int Back = 'B', Ten = 'F', Hide = 'H', Next = 'N';
}

const QString kCrLf = QStringLiteral("\r\n");

// The failure of every action, whatever went wrong: the author sees which number the panel held.
void showNoSuchImage(Game& g)
{
    g.platform.messageBox("Bild Nummer " + g.frmMain.cmdInfo.text() + " existiert nicht", MsgButtons::Ok,
                          MsgIcon::Error, QStringLiteral("Error"));
}

// The Image whose number cmdInfo holds. Element 0 is the skin builder's template, no Image of the place.
Control& panelImage(Game& g)
{
    const int16_t n = toInteger(g.frmMain.cmdInfo.text());
    Control* image = n > 0 ? g.frmMain.skinimage(n) : nullptr;
    if (!image)
        throw RuntimeError("Bild Nummer " + g.frmMain.cmdInfo.text() + " existiert nicht");
    return *image;
}

double step(const Game& g) { return toNumber(g.frmMain.cmdSpeed.text()); }

void storePosition(Game& g, Control& image)
{
    image.setVisible(true);
    MainWindow& w = g.frmMain;
    const QString n = QString::number(toInteger(w.cmdInfo.text()));
    const QString question = "Bild/Skinimage=" + g.state.currentBild + "/" + n + kCrLf + kCrLf + "Position(T/L)=" +
                             numberToText(image.top()) + "/" + numberToText(image.left()) + kCrLf + kCrLf +
                             "Eintragen?";
    if (g.platform.messageBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    const QString place = g.state.currentBild;
    const QString key = "Image" + n;
    const QString entry = readIni(g.scriptFile(), place, key);
    const DesignPoint at = designPoint(g, image.left(), image.top());
    const QString stored = entryWithPosition(entry, at.top, at.left);
    const bool written = recordScriptChange(g, "Position von Image " + n + " gespeichert",
                                            [&] { return writeIni(g.scriptFile(), place, key, stored); });
    if (!written)
        g.platform.messageBox(withWriteProblem("Die Position von Image " + n + " konnte nicht in \\data\\skript.txt "
                                               "geschrieben werden; die Datei ist unverändert.", g.scriptFile()),
                              MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Error"));
}

void runAction(Game& g, int16_t action)
{
    Control& image = panelImage(g);
    switch (action) {
    case Action::Where:
        g.platform.messageBox("X: " + numberToText(image.left()) + " Y: " + numberToText(image.top()));
        break;
    case Action::Left:
        image.setLeft(image.left() - step(g));
        break;
    case Action::Up:
        image.setTop(image.top() - step(g));
        break;
    case Action::Right:
        image.setLeft(image.left() + step(g));
        break;
    case Action::Down:
        image.setTop(image.top() + step(g));
        break;
    case Action::Hide:
        image.setVisible(!image.visible());
        break;
    case Action::Store:
        storePosition(g, image);
        break;
    default:
        break;
    }
}

// B and N count the number on without looking for an Image; a box that holds no number cannot be counted,
// and the author gets the message an action on it would give.
void countImageNumber(Game& g, int by)
{
    Control& box = g.frmMain.cmdInfo;
    if (!isNumber(box.text())) {
        showNoSuchImage(g);
        return;
    }
    box.setText(numberToText(toNumber(box.text()) + by));
}

// F switches between the steps 1 and 10; any other step, a box without a number too, becomes 10.
void switchStep(Game& g)
{
    Control& box = g.frmMain.cmdSpeed;
    const bool ten = isNumber(box.text()) && toNumber(box.text()) == 10;
    box.setText(ten ? QStringLiteral("1") : QStringLiteral("10"));
}

void closePanel(Game& g)
{
    g.frmMain.Picture1.setVisible(false);
    if (Control* target = g.frmMain.skinbutton(0))
        g.frmMain.setFocus(target);
}

void panelKey(Game& g, int keyCode)
{
    switch (keyCode) {
    case KeyCode::Return: moveImage(g, Action::Store); break;
    case KeyCode::Escape: closePanel(g); break;
    case KeyCode::Left: moveImage(g, Action::Left); break;
    case KeyCode::Up: moveImage(g, Action::Up); break;
    case KeyCode::Right: moveImage(g, Action::Right); break;
    case KeyCode::Down: moveImage(g, Action::Down); break;
    case Key::Back: countImageNumber(g, -1); break;
    case Key::Ten: switchStep(g); break;
    case Key::Hide: moveImage(g, Action::Hide); break;
    case Key::Next: countImageNumber(g, +1); break;
    default: break;
    }
}

// The panel follows the pointer by how far it moved from where the button went down, in the panel's pixels
// (drawn at the interface scale, each is that many of the window's).
void dragPanel(Game& g, const Event& event)
{
    MainWindow& w = g.frmMain;
    if (event.type == EventType::MouseDown) {
        w.mx = roundToLong(event.x);
        w.my = roundToLong(event.y);
    } else if (event.type == EventType::MouseMove && event.button == MouseButton::Left) {
        const double scale = w.Picture1.drawnScale();
        w.Picture1.setGeometry(w.Picture1.left() + (event.x - w.mx) * scale,
                               w.Picture1.top() + (event.y - w.my) * scale, w.Picture1.width(), w.Picture1.height());
    }
}

} // namespace

void openPositionPanel(Game& g, PositionImage image)
{
    MainWindow& w = g.frmMain;
    w.Picture1.setVisible(true);
    if (image == PositionImage::Selected)
        w.cmdInfo.setText(QString::number(g.state.selectedImage));
    w.setFocus(&w.Picture1);
}

void moveImage(Game& g, int16_t action)
{
    try {
        runAction(g, action);
    } catch (const RuntimeError&) {
        showNoSuchImage(g);
    }
}

void positionPanelEvent(Game& g, Control& control, const Event& event)
{
    MainWindow& w = g.frmMain;
    if (&control == &w.Picture1) {
        if (event.type == EventType::KeyDown)
            panelKey(g, event.keyCode);
        else
            dragPanel(g, event);
        return;
    }
    if (control.name() == QStringLiteral("cmdMove") && event.type == EventType::Click) {
        moveImage(g, int16_t(control.index().value_or(0)));
        w.setFocus(&w.Picture1);
    }
}
