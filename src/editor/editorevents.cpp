#include "editor/editorevents.h"

#include "achievements/achievements.h"
#include "app/events.h"
#include "check/hintkey.h"
#include "editor/codehelp.h"
#include "editor/devcheck.h"
#include "editor/devmode.h"
#include "editor/ending.h"
#include "editor/history.h"
#include "editor/objects.h"
#include "editor/watch.h"
#include "game/game.h"
#include "toolkit/events.h"

namespace {

bool editorKey(Game& g, Control* focus, const Event& e)
{
    if (g.state.devMode && (dragCancelled(g, e) || editorShortcut(g, focus, e)))
        return true;
    if (codeHelpKey(g, focus, e) || watchKey(g, e) || hintKeyPressed(g, focus, e))
        return true;
    return checkKeyPressed(g, e);
}

// An answer says whether it took the event; one it leaves goes on to the player's answers.
using Answer = bool (*)(Game& g, Control& c, const Event& e);

struct Route {
    const char16_t* control;
    EventType event;
    Answer answer;
};

int elementIndex(const Control& c) { return c.index().value_or(0); }

template <void (*Action)(Game&)>
bool clicked(Game& g, Control&, const Event&)
{
    Action(g);
    return true;
}

const Route kRoutes[] = {
    {u"bild", EventType::MouseDown, [](Game& g, Control&, const Event& e) { bildMouseDown(g, e.button, e.x, e.y); return true; }},
    {u"skinimage", EventType::MouseDown,
     [](Game& g, Control& c, const Event& e) { return g.state.devMode && objectPressed(g, elementIndex(c), e); }},
    {u"skinimage", EventType::MouseMove,
     [](Game& g, Control& c, const Event& e) { objectMoved(g, elementIndex(c), e); return false; }},
    {u"skinimage", EventType::MouseUp,
     [](Game& g, Control& c, const Event& e) { return objectReleased(g, elementIndex(c), e); }},
    {u"skinpicturebox", EventType::MouseDown,
     [](Game& g, Control& c, const Event& e) { return slotMouseDown(g, elementIndex(c), e.button); }},
    {u"achibutton", EventType::Click, clicked<showTestAchievement>},
    {u"Devbutton", EventType::Click, clicked<devButtonClicked>},
    {u"varbutton", EventType::Click, clicked<varButtonClicked>},
    {u"invbutton", EventType::Click, clicked<invButtonClicked>},
    {u"bugbutton", EventType::Click, clicked<bugButtonClicked>},
    {u"codebutton", EventType::Click, clicked<codeButtonClicked>},
};

// The code panel, the position panel and the bug-report panel belong to the editor with all they hold.
bool inEditorPanel(const Game& g, const Control& c)
{
    const MainWindow& w = g.frmMain;
    for (const Control* p = &c; p; p = p->container())
        if (p == &w.Picture5 || p == &w.Picture1 || p == &w.Picture6)
            return true;
    return false;
}

bool editorEvent(Game& g, Control& control, const Event& e)
{
    if (codeHelpEvent(g, control, e) || watchEvent(g, control, e) || hintEvent(g, control, e))
        return true;
    for (const Route& route : kRoutes) {
        if (route.event == e.type && control.name() == QStringView(route.control))
            return route.answer(g, control, e);
    }
    if (!inEditorPanel(g, control))
        return false;
    editorPanelEvent(g, control, e);
    return true;
}

// The code box's help and the watch follow what every event changed.
void afterEditorEvent(Game& g)
{
    if (!g.editor && !g.state.devMode)
        return; // a developer start that has not yet used the editor, with developer mode switched off
    codeHelpAfterEvent(g);
    watchAfterEvent(g);
}

const EventExtension kEditorEvents{editorKey, editorEvent, menuEntryChosen, afterEditorEvent, scriptEndedTheGame};

} // namespace

const EventExtension& editorEvents() { return kEditorEvents; }
