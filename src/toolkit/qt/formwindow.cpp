// The form view's window as a whole: the stacking order of the widgets, brought up to the model once per turn
// of the event loop; the window's caption, colour, font and pointer; covering the screen or lying in a frame;
// and the keyboard focus, in both directions.
#include "toolkit/qt/formview.h"

#include "toolkit/colour.h"
#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/controlwidgets.h"
#include "toolkit/qt/inputmapping.h"
#include "toolkit/qt/qtplatform.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

// A new control goes into the stack of its container where the model puts it: images and labels below the
// other kinds. A container that is to be restacked anyway gets it with the rest.
void FormView::placeInStack(Control& control)
{
    QWidget* w = widgetOf(control);
    if (!w || std::find(restacks_.begin(), restacks_.end(), control.container()) != restacks_.end())
        return;
    const std::vector<Control*> order = form_.zOrder(control.container());
    auto it = std::find(order.begin(), order.end(), &control);
    if (it != order.end()) {
        for (++it; it != order.end(); ++it) {
            QWidget* above = widgetOf(**it);
            if (above && above->parentWidget() == w->parentWidget()) {
                w->stackUnder(above);
                return;
            }
        }
    }
    w->raise();
    if (!control.container())
        keepFramesOnTop();
}

// The frames lie over everything the window holds.
void FormView::keepFramesOnTop()
{
    if (overlay_ && overlay_->isVisible())
        overlay_->raise();
}

void FormView::syncFrames()
{
    if (!overlay_)
        return;
    if (form_.frames().empty()) {
        overlay_->hide();
        return;
    }
    overlay_->setGeometry(window_->rect());
    overlay_->show();
    overlay_->raise();
    overlay_->update();
}

// A place change brings every object to the front, one after the other; the widgets follow once, with the
// order the model ends up with, when the game hands control back to the event loop (applyPending), and at
// the latest on the loop's next turn.
void FormView::zOrderChanged(Control* container)
{
    if (std::find(restacks_.begin(), restacks_.end(), container) == restacks_.end())
        restacks_.push_back(container);
    postPending();
}

void FormView::postPending()
{
    if (pendingPosted_)
        return;
    pendingPosted_ = true;
    QMetaObject::invokeMethod(this, [this] { applyPending(); }, Qt::QueuedConnection);
}

void FormView::applyPending()
{
    pendingPosted_ = false;
    // A skin sets the window's font name, size and bold one after the other; every font the window is
    // given goes out to all its controls, so it is given only the last.
    if (windowFontPending_) {
        windowFontPending_ = false;
        window_->setFont(qtFont(form_.font()));
    }
    const std::vector<Control*> containers = std::move(restacks_);
    restacks_.clear();
    for (Control* container : containers)
        restack(container);
    if (accessibleOrderPending_) {
        accessibleOrderPending_ = false;
        accessibleChildrenChanged(window_.get());
        for (const Control* c : form_.controls())
            if (c->accessible().role == AccessRole::Place)
                accessibleChildrenChanged(widgetOf(*c));
    }
}

void FormView::restack(Control* container)
{
    for (Control* c : form_.zOrder(container)) {
        if (QWidget* w = widgetOf(*c))
            w->raise();
    }
    if (!container)
        keepFramesOnTop();
}

void FormView::formChanged(Property property)
{
    if (property == Property::Visible) {
        if (form_.visible() && !platform_.endRequested()) {
            syncForm();
            if (!form_.focus())
                window_->setFocus(Qt::OtherFocusReason);
            window_->show();
            window_->raise();
            window_->activateWindow();
        } else {
            window_->hide();
        }
        return;
    }
    if (property == Property::Font) {
        windowFontPending_ = true;
        postPending();
        return;
    }
    if (property == Property::InterfaceScale) {
        platform_.setInterfaceScale(form_.interfaceScale());
        rescale(nullptr);
        return;
    }
    if (property == Property::Frames) {
        syncFrames();
        return;
    }
    syncForm();
}

void FormView::syncForm()
{
    window_->setWindowTitle(form_.caption());
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, colourFromNumber(form_.backColor()));
    window_->setPalette(palette);
    windowFontPending_ = false;
    window_->setFont(qtFont(form_.font()));
    window_->setCursor(qtCursor(form_.pointer()));
    syncFrame();
}

// Covering the screen, the window lies borderless at its top left corner. Windowed, it has the desktop's
// title bar and opens in the middle of the screen; from then on the player moves it, so only its size follows
// the form. Its size is fixed either way: the layout is made for exactly that size.
void FormView::syncFrame()
{
    QRect screen(0, 0, 1366, 768);
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->geometry();
    const QSize size(std::max(1, int(std::lround(form_.width()))), std::max(1, int(std::lround(form_.height()))));
    const bool windowed = form_.windowed();
    const Qt::WindowFlags flags = windowed ? Qt::WindowFlags(Qt::Window)
                                           : Qt::WindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const bool frameChanges = window_->windowFlags() != flags;
    if (frameChanges) {
        const bool shown = window_->isVisible();
        window_->setWindowFlags(flags); // hides the window
        window_->setFixedSize(size);
        QRect placed(QPoint(), size);
        placed.moveCenter(screen.center());
        if (!windowed)
            placed.moveTopLeft(screen.topLeft());
        // The inside's place, not the frame's: the frame the window had a moment ago must not shift it.
        window_->setGeometry(placed);
        if (shown) {
            window_->show();
            window_->raise();
            window_->activateWindow();
            window_->setGeometry(placed);
        }
        return;
    }
    if (window_->size() != size)
        window_->setFixedSize(size);
    if (overlay_ && overlay_->isVisible())
        overlay_->setGeometry(window_->rect());
    if (!windowed && window_->geometry().topLeft() != screen.topLeft())
        window_->setGeometry(QRect(screen.topLeft(), size));
}

void FormView::focusChanged(Control* control)
{
    QWidget* w = control ? widgetOf(*control) : window_.get();
    if (!w)
        return;
    const bool wasSyncing = syncing_;
    syncing_ = true;
    w->setFocus(Qt::OtherFocusReason);
    syncing_ = wasSyncing;
}

void FormView::qtFocusChanged(QWidget* now)
{
    if (syncing_ || !now)
        return;
    for (QWidget* w = now; w; w = w->parentWidget()) {
        if (Control* c = controlsByWidget_.value(w)) {
            if (form_.focus() != c) {
                syncing_ = true;
                platform_.deliver([this, c] { form_.setFocus(c); });
                syncing_ = false;
            }
            return;
        }
    }
}
