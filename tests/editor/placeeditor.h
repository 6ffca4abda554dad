// A game in developer mode for the editor's tests: the place game of the scene tests (scale factor from the
// screen size, bild at kBildLeft/kBildTop) with place 01 on screen, and the input an author gives: a right
// click on an object that chooses an entry of its menu, keys on the position panel and on the window.
#pragma once

#include "support/placegame.h"
#include "support/printqstring.h"
#include "scene/scene.h"
#include "toolkit/events.h"

#include <QByteArray>
#include <QString>
#include <QStringList>


class EditorGame : public PlaceGame {
public:
    explicit EditorGame(const QStringList& scriptLines, int screenWidth = 640, int screenHeight = 480)
        : PlaceGame(scriptLines, {"01", "02"}, screenWidth, screenHeight)
    {
        g().state.devMode = true;
        loadBild(g(), "01");
    }

    QByteArray script() const { return folder.readBytes("data/skript.txt"); }
    void setScript(const QByteArray& bytes) { folder.writeBytes("data/skript.txt", bytes); }

    Control& object(int n) { return *g().frmMain.skinimage(n); }
    Control& panel() { return g().frmMain.Picture1; }

    // A right click on object n and the menu entry chosen in its popup menu ("mnuImagedel", ...).
    void chooseForObject(int n, const QString& entry)
    {
        platform().chooseNextPopupEntry(entry);
        platform().mouseDown(object(n), MouseButton::Right, 0, 0);
    }
    // "Bildposition bearbeiten" on object n.
    void openPanelOn(int n) { chooseForObject(n, QStringLiteral("mnuBearbeiten")); }
    // "Image löschen" on object n, the question answered.
    void deleteObject(int n, int answer = 1)
    {
        platform().answerNext(answer);
        chooseForObject(n, QStringLiteral("mnuImagedel"));
    }

    // A key on the position panel, which holds the focus.
    void press(int keyCode, int shift = ShiftMask::None) { platform().keyDown(panel(), keyCode, shift); }
    // A key with the focus on the window itself.
    void pressOnWindow(int keyCode, int shift)
    {
        Event e;
        e.type = EventType::KeyDown;
        e.keyCode = keyCode;
        e.shift = shift;
        platform().raiseEvent(g().frmMain, e);
    }
    void undo() { pressOnWindow('Z', ShiftMask::Control); }
    void redo() { pressOnWindow('Y', ShiftMask::Control); }

    // Moves object n by (dx, dy) window pixels through the panel and stores it, the question answered Yes.
    void moveAndStore(int n, int dx, int dy)
    {
        openPanelOn(n);
        Control& speed = g().frmMain.cmdSpeed;
        if (dx != 0) {
            speed.setText(QString::number(dx));
            press(KeyCode::Right);
        }
        if (dy != 0) {
            speed.setText(QString::number(dy));
            press(KeyCode::Down);
        }
        platform().answerNext(6);
        press(KeyCode::Return);
    }
};
