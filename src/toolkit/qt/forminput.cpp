// The form view's input: mouse and key events of the widgets and the window, and the window system's wish to
// close it, go back to the model as events, each delivered at the backend's edge (QtPlatform::deliver).
#include "toolkit/qt/formview.h"

#include "toolkit/qt/controlwidgets.h"
#include "toolkit/qt/inputmapping.h"
#include "toolkit/qt/qtplatform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

bool FormView::eventFilter(QObject* watched, QEvent* event)
{
    // The window's first picture is the players' cue (startMedia).
    if (watched == window_.get() && event->type() == QEvent::Paint && !mediaStarted_ && !mediaScheduled_) {
        mediaScheduled_ = true;
        QTimer::singleShot(0, this, [this] { startMedia(); });
    }
    Control* control = controlOf(watched);
    if (!control && watched != window_.get())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouseEvent(widget, control, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(widget, control, event);
    default:
        return false;
    }
}

// Positions go out in the control's event unit (Control::eventUnit: pixels for the window and the pixel
// picture boxes, twips for everything else), measured from the control's top left corner in the model's
// units, so that the held
// item sits as far from the pointer over a slot with a border as over any other control. A click is a left
// press and release on the same control; the second press of a double click is the double click, as the
// toolkit's controls report it, except on buttons, where it is a press like any other.
bool FormView::mouseEvent(QWidget* widget, Control* control, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (control && !control->enabled())
        return false;
    Event e;
    e.shift = shiftMask(mouse->modifiers());
    // A control drawn at a scale reports positions in the model's units.
    const QPointF position = mouse->position() / (control ? control->drawnScale() : 1.0);
    const Unit unit = control ? control->eventUnit() : Unit::Pixel;
    e.x = toEventUnit(position.x(), unit);
    e.y = toEventUnit(position.y(), unit);
    const bool isButton = control && control->kind() == ControlKind::CommandButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        e.type = EventType::MouseDown;
        e.button = buttonCode(mouse->button());
        pressedWidget_ = (!isButton && mouse->button() == Qt::LeftButton) ? widget : nullptr;
        break;
    case QEvent::MouseButtonDblClick:
        e.type = isButton ? EventType::MouseDown : EventType::DoubleClick;
        e.button = buttonCode(mouse->button());
        pressedWidget_ = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        return mouseReleased(widget, control, mouse, e);
    default:
        e.type = EventType::MouseMove;
        e.button = buttonMask(mouse->buttons());
        break;
    }
    deliver(control, e);
    return false;
}

// A release is reported to the control where the button went down (Qt sends it there) after the click it
// completes, if it does: a left press and release on the same control. The click may take the control away
// (a script that loads another place): the release then goes to nobody.
bool FormView::mouseReleased(QWidget* widget, Control* control, QMouseEvent* mouse, Event e)
{
    const bool left = mouse->button() == Qt::LeftButton;
    const bool click = left && pressedWidget_ == widget && widget->rect().contains(mouse->position().toPoint());
    if (left && pressedWidget_ == widget)
        pressedWidget_ = nullptr;
    if (click) {
        Event clicked = e;
        clicked.type = EventType::Click;
        clicked.button = MouseButton::Left;
        deliver(control, clicked);
        if (control && controlOf(widget) != control)
            return false;
    }
    e.type = EventType::MouseUp;
    e.button = buttonCode(mouse->button());
    deliver(control, e);
    return false;
}

// Keys go to the control that has the keyboard focus (the window when none has it), once: Qt hands an
// unused key on to the parent widgets, which must not see it again. A key the game took goes no further: a
// Tab of keyboard play must not move Qt's focus as well. A key held down repeats its press, not its release.
bool FormView::keyEvent(QWidget* widget, Control* control, QEvent* event)
{
    QWidget* focus = QApplication::focusWidget();
    if (control ? focus != widget : (focus && focus != widget))
        return false;
    if (control && !control->enabled())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    Event e;
    e.type = event->type() == QEvent::KeyRelease ? EventType::KeyUp : EventType::KeyDown;
    e.keyCode = virtualKeyCode(key->key());
    e.shift = shiftMask(key->modifiers());
    e.autoRepeat = key->isAutoRepeat();
    if (e.keyCode == 0 || (e.type == EventType::KeyUp && e.autoRepeat))
        return false;
    bool taken = false;
    platform_.deliver([&] { taken = form_.raise(control, e); });
    return taken;
}

// The window system asks to close the window; the form's handler decides what that means (the game asks
// whether to save first). Only when the session is ending does the window close at once.
void FormView::closeRequested()
{
    if (platform_.sessionEnding()) {
        platform_.endProgram(0);
        return;
    }
    Event request;
    request.type = EventType::CloseRequest;
    deliver(nullptr, request);
}

void FormView::deliver(Control* control, const Event& event)
{
    platform_.deliver([this, control, event] { form_.raise(control, event); });
}
