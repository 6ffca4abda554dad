// The window's events and the procedures that answer a player's, in one table: control (or array) name,
// event, procedure; developer mode's come first through the extension. Every dispatch runs inside the
// boundary, so no error and no "ende" ever reaches the toolkit's event loop.
#include "app/events.h"

#include "achievements/achievements.h"
#include "app/keyboardplay.h"
#include "app/keys.h"
#include "app/screenreader.h"
#include "app/startup.h"
#include "data/errors.h"
#include "game/game.h"
#include "items/itemuse.h"
#include "saves/chooser.h"
#include "scene/clicking.h"
#include "script/media.h"
#include "script/status.h"
#include "toolkit/events.h"

#include <exception>

namespace {

using Answer = void (*)(Game& g, Control& c, const Event& e);

struct Route {
    const char16_t* control; // the control's name; every element of an array shares it
    EventType event;
    Answer answer;
};

int elementIndex(const Control& c) { return c.index().value_or(0); }

void pointerMovedOver(Game& g, Control& c, const Event& e) { pointerMoved(g, &c, e.x, e.y); }

const Route kRoutes[] = {
    {u"skinimage", EventType::MouseDown, [](Game& g, Control& c, const Event& e) { imageMouseDown(g, elementIndex(c), e.button); }},
    {u"skinimage", EventType::MouseMove, pointerMovedOver},
    {u"bild", EventType::MouseDown, [](Game& g, Control&, const Event& e) { if (e.button == MouseButton::Right) dropHeldItem(g); }},
    {u"bild", EventType::MouseMove, pointerMovedOver},
    {u"skinbutton", EventType::Click, [](Game& g, Control& c, const Event&) { skinButtonClicked(g, elementIndex(c)); }},
    {u"skinbutton", EventType::MouseMove, pointerMovedOver},
    {u"skinlabel", EventType::MouseMove, pointerMovedOver},
    {u"skinpicturebox", EventType::DoubleClick, [](Game& g, Control& c, const Event&) { pickUpItem(g, elementIndex(c)); }},
    {u"skinpicturebox", EventType::MouseMove, pointerMovedOver},
    {u"Itempicture", EventType::MouseMove, pointerMovedOver},
    {u"Timer1", EventType::Tick, [](Game& g, Control&, const Event&) { statusTimerTick(g); }},
    {u"intervaltimer", EventType::Tick, [](Game& g, Control&, const Event&) { intervalTick(g); }},
    {u"achievementtimer", EventType::Tick, [](Game& g, Control&, const Event&) { achievementTimerTick(g); }},
    {u"Fade", EventType::Tick, [](Game& g, Control&, const Event&) { fadeTick(g); }},
    {u"WindowsMediaPlayer1", EventType::PlayStateChange, [](Game& g, Control&, const Event& e) { videoPlayStateChanged(g, e.state); }},
    {u"WindowsMediaPlayer1", EventType::DoubleClick, [](Game& g, Control&, const Event&) { videoDoubleClicked(g); }},
    {u"Spielstand", EventType::Click, [](Game& g, Control& c, const Event&) { spielstandClicked(g, elementIndex(c)); }},
    {u"Löschenbutton", EventType::Click, [](Game& g, Control& c, const Event&) { löschenClicked(g, elementIndex(c)); }},
};

// What the player does with the pointer and the keys, as against what the game's timers and players report.
bool isPlayerInput(EventType type)
{
    return type == EventType::Click || type == EventType::DoubleClick || type == EventType::MouseDown ||
           type == EventType::MouseUp || type == EventType::KeyDown;
}

void showError(Game& g, const RuntimeError& error)
{
    QString text = error.message();
    if (g.startingUp)
        text += QStringLiteral("\n\nDas Spiel kann nicht gestartet werden.");
    g.platform.errorBox(text, error, kProgramTitle);
}

// Shows the error; during start-up the program then ends. False when it is ending.
bool reportError(Game& g, const RuntimeError& error)
{
    try {
        showError(g, error);
    } catch (...) {
        // A message box that fails must not take the game down with it.
    }
    if (!g.startingUp)
        return true;
    g.platform.endProgram(1);
    return false;
}

} // namespace

void dispatchMainEvent(Game& g, Control* control, const Event& event, const EventExtension* extension)
{
    if (event.type == EventType::KeyDown) {
        if ((extension && extension->key && extension->key(g, control, event)) || windowKeyPressed(g, control, event)) {
            g.frmMain.takeEvent();
            return;
        }
    }
    if (event.type == EventType::KeyUp) {
        if (windowKeyReleased(g, control, event))
            g.frmMain.takeEvent();
        return;
    }
    if (event.type == EventType::MouseMove || event.type == EventType::MouseDown || event.type == EventType::MouseUp)
        pointerForKeyboardPlay(g, control, event);
    if (!control) {
        if (event.type == EventType::MouseMove)
            pointerMoved(g, nullptr, event.x, event.y);
        // Closing the window asks what the "Beenden" button asks: nothing is lost without a word.
        if (event.type == EventType::CloseRequest)
            askToQuit(g);
        return;
    }
    if (chooserOpen(g) && isPlayerInput(event.type) && !insideChooser(g, *control))
        return;
    if (extension && extension->event && extension->event(g, *control, event))
        return;
    for (const Route& route : kRoutes) {
        if (route.event == event.type && control->name() == QStringView(route.control)) {
            route.answer(g, *control, event);
            return;
        }
    }
}

bool atBoundary(Game& g, const std::function<void()>& action, const EventExtension* extension)
{
    try {
        action();
        return true;
    } catch (const EndProgram& end) {
        // The extension's answer may start the game again, whose start script may end it once more.
        if (end.byScript && !g.startingUp && extension && extension->scriptEnded)
            return atBoundary(g, [&] {
                if (!extension->scriptEnded(g))
                    throw EndProgram{end.exitStatus};
            }, extension);
        g.platform.endProgram(end.exitStatus);
        return false;
    } catch (const RuntimeError& e) {
        return reportError(g, e);
    } catch (const std::exception& e) {
        return reportError(g, RuntimeError(QStringLiteral("Ein unerwarteter Fehler ist aufgetreten (%1).")
                                               .arg(QString::fromLocal8Bit(e.what()))));
    } catch (...) {
        return reportError(g, RuntimeError(QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.")));
    }
}

void afterEvents(Game& g)
{
    if (!g.aids.followed || g.platform.ending())
        return;
    atBoundary(g, [&] {
        keepHighlight(g);
        describeForScreenReader(g);
    });
}

// A pointer move changes nothing that keyboard play or a screen reader shows.
void wireEvents(Game& g, const EventExtension* extension)
{
    auto after = [&g, extension] {
        if (extension && extension->after && !g.platform.ending())
            atBoundary(g, [&] { extension->after(g); }, extension);
    };
    g.frmMain.setHandler([&g, extension, after](Control* control, const Event& event) {
        atBoundary(g, [&] { dispatchMainEvent(g, control, event, extension); }, extension);
        if (event.type != EventType::MouseMove)
            afterEvents(g);
        after();
    });
    g.xtra.setHandler([&g, extension, after](Control*, const Event& event) {
        if (event.type == EventType::MenuClick && extension && extension->menuEntry) {
            atBoundary(g, [&] { extension->menuEntry(g, event.menuEntry); }, extension);
            afterEvents(g);
        }
        after();
    });
}

bool startGame(Game& g, const EventExtension* extension)
{
    wireEvents(g, extension);
    g.startingUp = true;
    if (!atBoundary(g, [&] { buildWindow(g); }))
        return false;
    // From here on the window stands: an error in the start script or the first place is shown and the
    // game goes on, as it does for every later place.
    g.startingUp = false;
    const bool going = atBoundary(g, [&] { startFirstPlace(g); }, extension);
    const bool told = going && (!g.state.devMode || atBoundary(g, [&] { sayWhenEditsCannotBeStored(g); }, extension));
    afterEvents(g);
    return told;
}
