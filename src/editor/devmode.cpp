// The right click on the place area is built; the rest is a placeholder until this subsystem is built.
#include "editor/devmode.h"

#include "game.h"
#include "toolkit/events.h"

// Only the right button counts. The held item is dropped whether or not developer mode is on.
void bildMouseDown(Game& g, int button)
{
    if (button != MouseButton::Right)
        return;
    g.frmMain.Itempicture.setVisible(false);
    g.frmMain.Itembenutzung = false;
    if (g.state.devMode)
        g.platform.popupMenu(g.xtra, g.xtra.mnuCodemenü);
}

void devButtonClicked(Game& g) {}
void varButtonClicked(Game& g) {}
void invButtonClicked(Game& g) {}
void bugButtonClicked(Game& g) {}
void codeButtonClicked(Game& g) {}
void menuEntryChosen(Game& g, const QString& entryName) {}
void editorPanelEvent(Game& g, Control& control, const Event& event) {}
