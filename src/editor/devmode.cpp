// The right click on the place area is built; the rest is a placeholder until this subsystem is built.
#include "editor/devmode.h"

#include "editor/deletion.h"
#include "editor/positionpanel.h"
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
void menuEntryChosen(Game& g, const QString& entryName)
{
    if (entryName == QStringLiteral("mnuBearbeiten"))
        openPositionPanel(g, true);
    else if (entryName == QStringLiteral("mnuVerschieben"))
        openPositionPanel(g, false);
    else if (entryName == QStringLiteral("mnuImagedel"))
        deleteSelectedImage(g);
}

namespace {

bool inside(const Control& control, const Control& panel)
{
    for (const Control* c = &control; c; c = c->container()) {
        if (c == &panel)
            return true;
    }
    return false;
}

} // namespace

void editorPanelEvent(Game& g, Control& control, const Event& event)
{
    if (inside(control, g.frmMain.Picture1))
        positionPanelEvent(g, control, event);
}
