#include "editor/editorevents.h"

#include "achievements/achievements.h"
#include "app/events.h"
#include "check/hintkey.h"
#include "editor/codehelp.h"
#include "editor/devcheck.h"
#include "editor/devmode.h"
#include "editor/history.h"
#include "editor/watch.h"
#include "game/game.h"
#include "toolkit/events.h"

namespace {

bool editorKey(Game& g, Control* focus, const Event& e)
{
    if (g.state.devMode && editorShortcut(g, focus, e))
        return true;
    if (codeHelpKey(g, focus, e) || watchKey(g, e) || hintKeyPressed(g, focus, e))
        return true;
    return checkKeyPressed(g, e);
}

using Answer = void (*)(Game& g, const Event& e);

struct Route {
    const char16_t* control;
    EventType event;
    Answer answer;
};

const Route kRoutes[] = {
    {u"bild", EventType::MouseDown, [](Game& g, const Event& e) { bildMouseDown(g, e.button); }},
    {u"achibutton", EventType::Click, [](Game& g, const Event&) { showTestAchievement(g); }},
    {u"Devbutton", EventType::Click, [](Game& g, const Event&) { devButtonClicked(g); }},
    {u"varbutton", EventType::Click, [](Game& g, const Event&) { varButtonClicked(g); }},
    {u"invbutton", EventType::Click, [](Game& g, const Event&) { invButtonClicked(g); }},
    {u"bugbutton", EventType::Click, [](Game& g, const Event&) { bugButtonClicked(g); }},
    {u"codebutton", EventType::Click, [](Game& g, const Event&) { codeButtonClicked(g); }},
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
        if (route.event == e.type && control.name() == QStringView(route.control)) {
            route.answer(g, e);
            return true;
        }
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

const EventExtension kEditorEvents{editorKey, editorEvent, menuEntryChosen, afterEditorEvent};

} // namespace

const EventExtension& editorEvents() { return kEditorEvents; }
