/*
 * Keeps a highlight on one of playTargets' controls, carries out its action, and draws the frames
 * for it or for held hotspots. g.aids.keys names the target by array and element, and highlighted
 * looks it up anew each time, so a target that went yields no highlight. Each change ends in
 * showFrames, which works the frames out again from that state. The open chooser is served apart,
 * through the form's focus alone.
 */
#include "app/keyboardplay.h"

#include "app/playtargets.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "game/game.h"
#include "items/itemuse.h"
#include "saves/chooser.h"
#include "scene/clicking.h"
#include "toolkit/events.h"

#include <QPointF>
#include <algorithm>
#include <cmath>

namespace {

const QString kSkinimage = QStringLiteral("skinimage");
const QString kSkinpicturebox = QStringLiteral("skinpicturebox");
const QString kSkinbutton = QStringLiteral("skinbutton");

// A pointer that moved less than this (window pixels) has not moved: positions come in twips over some
// controls and in pixels over others.
constexpr double kStillPointer = 1.5;
constexpr int32_t kFallbackColour = 0x00FFFF; // yellow, for a skin whose text colour is no colour number

// True for the chooser as well as for a video, so a function that serves the chooser has to ask
// chooserOpen first.
bool covered(const Game& g) { return chooserOpen(g) || g.frmMain.WindowsMediaPlayer1.visible(); }

// The control the highlight names, as long as it is still one of the targets.
Control* highlighted(Game& g)
{
    const KeyboardPlay& k = g.aids.keys;
    // After a place load an element of skinimage may stand for another object, so its highlight
    // ends there; slots and buttons keep theirs.
    if (k.array.isEmpty() || (k.array == kSkinimage && k.placeLoad != g.placeLoads))
        return nullptr;
    Control* c = g.frmMain.element(k.array, k.element);
    const std::vector<Control*> targets = playTargets(g);
    return c && std::find(targets.begin(), targets.end(), c) != targets.end() ? c : nullptr;
}

int32_t frameColour(const Game& g)
{
    // The skin's colour may not convert. The frames are set after every event, so an error let
    // through would come up again and again.
    try {
        return toColour(g.state.statusForeColor);
    } catch (const RuntimeError&) {
        return kFallbackColour;
    }
}

void showFrames(Game& g)
{
    const KeyboardPlay& k = g.aids.keys;
    std::vector<const Control*> frames;
    if (!covered(g)) {
        // Held hotspots replace the highlight's frame only on screen: k.array stays, so the frame
        // returns when they are let go.
        if (k.hotspotsByKey || k.hotspotsByButton) {
            for (const Control* c : activeObjects(g))
                frames.push_back(c);
        } else if (const Control* c = highlighted(g)) {
            frames.push_back(c);
        }
    }
    g.frmMain.setFrames(std::move(frames), frameColour(g));
}

void highlight(Game& g, Control& target)
{
    KeyboardPlay& k = g.aids.keys;
    k.array = target.name();
    k.element = target.index().value_or(0);
    k.placeLoad = g.placeLoads;
    k.fromTheStart = false;
    g.frmMain.setFocus(&target);
    showFrames(g);
}

// The keyboard focus the highlight gave goes back to the window.
void dropHighlight(Game& g, bool fromTheStart)
{
    KeyboardPlay& k = g.aids.keys;
    if (!k.array.isEmpty()) {
        Control* was = g.frmMain.element(k.array, k.element);
        // Focus is taken back only while it is still on the old target; if it has moved elsewhere,
        // it stays there.
        if (was && g.frmMain.focus() == was)
            g.frmMain.setFocus(nullptr);
        k.array.clear();
    }
    k.fromTheStart = fromTheStart;
    showFrames(g);
}

// Where the next Tab lands without a highlight.
size_t entry(const KeyboardPlay& k, const std::vector<Control*>& targets, int direction)
{
    size_t first = 0;
    if (k.fromTheStart) {
        const auto button = std::find_if(targets.begin(), targets.end(),
                                         [](const Control* c) { return c->name() == kSkinbutton; });
        first = button == targets.end() ? 0 : size_t(button - targets.begin());
    }
    if (direction > 0)
        return first;
    // One step back from where Tab would land: with 5 targets and a first of 3, Shift+Tab gives 2;
    // from 0 it wraps to 4. An empty list would divide by zero, so moveHighlight returns before
    // that.
    return (first + targets.size() - 1) % targets.size();
}

// ---- the chooser: its buttons in the order they stand, each slot with its delete button

std::vector<Control*> chooserButtons(Game& g)
{
    std::vector<Control*> buttons;
    for (int k = 0; k < 8; ++k)
        for (Control* c : {&g.frmMain.Spielstand(k), &g.frmMain.Löschenbutton(k)})
            if (c->visible() && c->enabled())
                buttons.push_back(c);
    // Added without a check, so the list is never empty and moveInChooser can index it and divide
    // by its size.
    buttons.push_back(&g.frmMain.Spielstand(8));
    return buttons;
}

bool moveInChooser(Game& g, int direction)
{
    const std::vector<Control*> buttons = chooserButtons(g);
    const auto now = std::find(buttons.begin(), buttons.end(), g.frmMain.focus());
    size_t next = direction > 0 ? 0 : buttons.size() - 1;
    // Adding the size keeps a step back from 0 in range: with 9 buttons, 0 + 9 - 1 gives 8.
    if (now != buttons.end())
        next = (size_t(now - buttons.begin()) + buttons.size() + direction) % buttons.size();
    g.frmMain.setFocus(buttons[next]);
    return true;
}

bool activateInChooser(Game& g)
{
    const std::vector<Control*> buttons = chooserButtons(g);
    Control* focus = g.frmMain.focus();
    // With the focus on none of these buttons, or nowhere, nothing is pressed, yet Enter counts as
    // taken. Past this check focus is not null.
    if (std::find(buttons.begin(), buttons.end(), focus) == buttons.end())
        return true;
    const int k = focus->index().value_or(0);
    if (focus->name() == QStringLiteral("Spielstand"))
        spielstandClicked(g, k);
    else
        löschenClicked(g, k);
    return true;
}

// The pointer's place on the window, in pixels, from an event's position over a control.
QPointF windowPoint(const Control* control, const Event& e)
{
    const double unit = control && control->eventUnit() == Unit::Twip ? kTwipsPerPixel : 1.0;
    QPointF at(e.x / unit, e.y / unit);
    // Each container adds its offset and its border. In pixels, an event at 5 in a control at 10,
    // inside a container at 100 with a border of 2, lies at 117.
    for (const Control* c = control; c; c = c->container()) {
        const double own = c->unit() == Unit::Twip ? kTwipsPerPixel : 1.0;
        at += QPointF(c->left() / own, c->top() / own);
        if (const Control* outer = c->container())
            at += QPointF(outer->borderPixels(), outer->borderPixels());
    }
    return at;
}

void pointerMoved(Game& g, const Control* control, const Event& e)
{
    KeyboardPlay& k = g.aids.keys;
    if (k.hotspotsByButton && !(e.button & MouseButton::Middle))
        showHotspots(g, false, false);
    const QPointF at = windowPoint(control, e);
    // The first move only records a position. Later ones are compared with the one before: a step
    // of (1, 1) is 1.41 and counts as still, (2, 0) as moved.
    const bool moved = k.pointerKnown && std::hypot(at.x() - k.pointerX, at.y() - k.pointerY) >= kStillPointer;
    k.pointerKnown = true;
    k.pointerX = at.x();
    k.pointerY = at.y();
    // After the drop both conditions are false, so further moves skip this until Tab has set a
    // highlight again.
    if (moved && (!k.array.isEmpty() || !k.fromTheStart))
        dropHighlight(g, true);
}

} // namespace

bool moveHighlight(Game& g, int direction)
{
    if (chooserOpen(g))
        return moveInChooser(g, direction);
    if (covered(g))
        return true;
    const std::vector<Control*> targets = playTargets(g);
    if (targets.empty())
        return true;
    const Control* now = highlighted(g);
    const auto at = std::find(targets.begin(), targets.end(), now);
    const size_t next = at == targets.end()
                            ? entry(g.aids.keys, targets, direction)
                            : (size_t(at - targets.begin()) + targets.size() + direction) % targets.size();
    highlight(g, *targets[next]);
    return true;
}

bool activateHighlight(Game& g)
{
    if (chooserOpen(g))
        return activateInChooser(g);
    if (covered(g))
        return true;
    Control* target = highlighted(g);
    if (!target)
        return false;
    const int n = target->index().value_or(0);
    if (target->name() == kSkinimage)
        imageMouseDown(g, n, MouseButton::Left);
    else if (target->name() == kSkinpicturebox)
        pickUpItem(g, n);
    else
        skinButtonClicked(g, n);
    return true;
}

void showHotspots(Game& g, bool byKey, bool shown)
{
    // Key and button have a flag each, so letting one go keeps the frames while the other is held.
    // While covered, neither can be turned on.
    KeyboardPlay& k = g.aids.keys;
    (byKey ? k.hotspotsByKey : k.hotspotsByButton) = shown && !covered(g);
    showFrames(g);
}

void pointerForKeyboardPlay(Game& g, Control* control, const Event& e)
{
    switch (e.type) {
    case EventType::MouseDown:
        if (e.button == MouseButton::Middle)
            showHotspots(g, false, true);
        return;
    case EventType::MouseUp:
        if (e.button == MouseButton::Middle)
            showHotspots(g, false, false);
        return;
    case EventType::MouseMove:
        pointerMoved(g, control, e);
        return;
    default:
        return;
    }
}

void keepHighlight(Game& g)
{
    KeyboardPlay& k = g.aids.keys;
    if (!k.array.isEmpty() && (covered(g) || !highlighted(g)))
        dropHighlight(g, false);
    // Cleared, not just hidden: an H still held when the cover goes shows nothing until it is
    // pressed anew, since windowKeyPressed ignores repeats.
    if (covered(g))
        k.hotspotsByKey = k.hotspotsByButton = false;
    showFrames(g);
}
