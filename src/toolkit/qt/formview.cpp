#include "toolkit/qt/formview.h"

#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/codeedit.h"
#include "toolkit/qt/controlwidgets.h"
#include "toolkit/qt/formview_p.h"
#include "toolkit/qt/qtplatform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

FormView::FormView(QtPlatform& platform, Form& form)
    : platform_(platform), form_(form), window_(std::make_unique<FormWindow>([this] { closeRequested(); }))
{
    window_->setObjectName(form.name());
    window_->setMouseTracking(true);
    window_->installEventFilter(this);
    window_->setAutoFillBackground(true);
    // The window itself holds the keyboard focus until the game or the player gives it to a control, so that
    // no button answers a key at start.
    window_->setFocusPolicy(Qt::StrongFocus);
    markAccessible(window_.get(), this);
    overlay_ = new FramesOverlay(form_, [this](const Control& c) { return widgetOf(c); }, window_.get());
    announcer_ = makeAnnouncer(window_.get());
    syncForm();
    for (Control* c : form.controls())
        build(*c);
    for (Control* c : form.controls())
        if (c->kind() == ControlKind::PictureBox)
            restack(c);
    restack(nullptr);
    if (form.interfaceScale() != 1.0)
        platform_.setInterfaceScale(form.interfaceScale());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { qtFocusChanged(now); });
    if (form.visible())
        formChanged(Property::Visible);
    // A window that is never painted (hidden, or on a display that shows nothing) gets its players anyway.
    QTimer::singleShot(kLatestMediaStart, this, [this] {
        if (!mediaStarted_)
            startMedia();
    });
}

FormView::~FormView()
{
    for (auto& [control, view] : views_) {
        if (view->media)
            view->media->detach();
        if (auto* image = dynamic_cast<ImageView*>(view->widget.data()))
            image->detach();
        if (auto* box = dynamic_cast<PictureBoxView*>(view->widget.data()))
            box->detach();
    }
    views_.clear();
    window_.reset();
}

QWidget* FormView::window() const { return window_.get(); }

QWidget* FormView::framesOverlay() const { return overlay_.data(); }

QWidget* FormView::widgetOf(const Control& control) const
{
    auto it = views_.find(&control);
    return it == views_.end() ? nullptr : it->second->widget.data();
}

QTimer* FormView::timerOf(const Control& control) const
{
    auto it = views_.find(&control);
    return it == views_.end() ? nullptr : it->second->timer;
}

MediaView* FormView::mediaOf(const Control& control) const
{
    auto it = views_.find(&control);
    return it == views_.end() ? nullptr : it->second->media.get();
}

// The window goes first; the players fall silent without waiting for the media framework to stop them.
void FormView::shutDown()
{
    window_->hide();
    for (auto& [control, view] : views_) {
        if (view->timer)
            view->timer->stop();
        if (view->media)
            view->media->silence();
    }
}

// ---- building and removing

namespace {

Event changeEvent()
{
    Event change;
    change.type = EventType::Change;
    return change;
}

} // namespace

QWidget* FormView::containerWidget(const Control* container) const
{
    if (container) {
        if (QWidget* w = widgetOf(*container))
            return w;
    }
    return window_.get();
}

void FormView::build(Control& control)
{
    auto view = std::make_unique<View>();
    view->control = &control;
    QWidget* parent = containerWidget(control.container());
    if (control.kind() == ControlKind::Timer) {
        view->timer = new QTimer(this);
        view->timer->setTimerType(Qt::PreciseTimer);
        Control* c = &control;
        connect(view->timer, &QTimer::timeout, this, [this, c] {
            Event tick;
            tick.type = EventType::Tick;
            deliver(c, tick);
        });
    } else if (control.kind() == ControlKind::MediaPlayer) {
        // Made when first needed, see startMedia.
        view->mediaToCome = true;
    } else {
        view->widget = createWidget(control, parent);
    }
    registerWidget(*view);
    View& v = *view;
    views_.emplace(&control, std::move(view));
    syncAll(v);
}

void FormView::registerWidget(View& view)
{
    QWidget* w = view.widget;
    if (!w)
        return;
    const Control& control = *view.control;
    controlsByWidget_.insert(w, view.control);
    w->setObjectName(control.index() ? QStringLiteral("%1(%2)").arg(control.name()).arg(*control.index())
                                     : control.name());
    w->installEventFilter(this);
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_NoMousePropagation);
    markAccessible(w, this);
}

// Starting the media framework takes longer than building the whole window, so the players are made once the
// window has shown its first picture, or earlier when the game needs one after that; whatever the game gave
// them before (the first place's music, its volume) they take from the model when they are made.
void FormView::startMedia()
{
    mediaStarted_ = true;
    for (auto& [control, view] : views_)
        makeMedia(*view);
}

void FormView::makeMedia(View& view)
{
    if (!view.mediaToCome || platform_.endRequested())
        return;
    view.mediaToCome = false;
    Control& control = *view.control;
    view.media = std::make_unique<MediaView>(control, containerWidget(control.container()),
                                             [this](std::function<void()> call) { platform_.deliver(call); });
    view.widget = view.media->widget();
    registerWidget(view);
    syncAll(view);
    placeInStack(control);
}

QWidget* FormView::createWidget(Control& control, QWidget* parent)
{
    switch (control.kind()) {
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        // A click leaves the keyboard focus where it was: a button that took it silently would answer the
        // player's next Space or Return. Tab still reaches every button, and the focus then shows.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, button] {
            if (Control* c = controlOf(button)) {
                Event click;
                click.type = EventType::Click;
                deliver(c, click);
            }
        });
        return button;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setMargin(0);
        label->setIndent(0);
        return label;
    }
    case ControlKind::TextBox: {
        if (control.multiLine())
            return createCodeEdit(parent);
        auto* edit = new QLineEdit(parent);
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            Control* c = controlOf(edit);
            if (c && !syncing_)
                platform_.deliver([c, text] {
                    c->setText(text);
                    c->form().raise(c, changeEvent());
                });
        });
        return edit;
    }
    case ControlKind::ListBox:
    case ControlKind::FileListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // A long line (a finding, a line of the trace) wraps instead of running out of the box.
        if (control.kind() == ControlKind::ListBox) {
            list->setWordWrap(true);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setResizeMode(QListView::Adjust);
        }
        connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) {
            Control* c = controlOf(list);
            if (c && !syncing_)
                platform_.deliver([c, row] { c->setListIndex(row); });
        });
        // A click or double click on an item goes to the game with the item chosen, as the toolkit's list
        // boxes report them; the viewport, which takes the mouse, is no control of the model.
        auto itemEvent = [this, list](EventType type) {
            return [this, list, type](QListWidgetItem* item) {
                Control* c = controlOf(list);
                const int row = list->row(item);
                if (!c || syncing_ || row < 0)
                    return;
                platform_.deliver([c, row, type] {
                    if (row < c->listItems().size())
                        c->setListIndex(row);
                    Event e;
                    e.type = type;
                    e.button = MouseButton::Left;
                    c->form().raise(c, e);
                });
            };
        };
        connect(list, &QListWidget::itemClicked, this, itemEvent(EventType::Click));
        connect(list, &QListWidget::itemDoubleClicked, this, itemEvent(EventType::DoubleClick));
        return list;
    }
    case ControlKind::Image:
        // No click and no Tab of the window's own gives an image the focus; keyboard play gives it to the
        // object it highlights, so that a screen reader follows the highlight.
        return new ImageView(control, parent);
    case ControlKind::PictureBox: {
        auto* box = new PictureBoxView(control, parent);
        box->setFocusPolicy(Qt::ClickFocus);
        return box;
    }
    case ControlKind::Timer:
    case ControlKind::MediaPlayer:
        break;
    }
    return nullptr;
}

// The code box: what the user types goes to the model with the cursor, as one change; so does a choice taken
// from the list the model offered.
QWidget* FormView::createCodeEdit(QWidget* parent)
{
    auto* edit = new CodeEdit(parent);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
        Control* c = controlOf(edit);
        const QString text = edit->toPlainText();
        // Drawing new looks touches the document too, without changing its text.
        if (!c || syncing_ || text == c->text())
            return;
        const qsizetype cursor = edit->textCursor().position();
        platform_.deliver([c, text, cursor] {
            c->setText(text);
            c->setCursorPosition(cursor);
            c->form().raise(c, changeEvent());
        });
    });
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this, edit] {
        Control* c = controlOf(edit);
        const qsizetype cursor = edit->textCursor().position();
        if (c && !syncing_ && edit->toPlainText() == c->text() && cursor != c->cursorPosition())
            platform_.deliver([c, cursor] { c->setCursorPosition(cursor); });
    });
    edit->chosen = [this, edit](int i) {
        if (Control* c = controlOf(edit))
            platform_.deliver([c, i] {
                if (i < c->choices().choices.size())
                    c->chooseChoice(i);
            });
    };
    edit->dismissed = [this, edit] {
        if (Control* c = controlOf(edit))
            platform_.deliver([c] { c->dismissChoices(); });
    };
    return edit;
}

void FormView::controlAdded(Control& control)
{
    if (views_.count(&control))
        return;
    build(control);
    placeInStack(control);
}

void FormView::pressFromScreenReader(QWidget* widget)
{
    Control* control = controlOf(widget);
    if (!control)
        return;
    Event press;
    if (control->kind() == ControlKind::PictureBox) {
        press.type = EventType::DoubleClick;
    } else {
        press.type = EventType::MouseDown;
        press.button = MouseButton::Left;
    }
    deliver(control, press);
}

void FormView::announce(const QString& text) { announceThrough(announcer_, text); }

void FormView::controlRemoving(Control& control)
{
    std::erase(restacks_, &control);
    auto it = views_.find(&control);
    if (it == views_.end())
        return;
    std::unique_ptr<View> view = std::move(it->second);
    views_.erase(it);
    // Widgets go later, not now: the control may be removed by the handler of its own click.
    if (QWidget* w = view->widget) {
        controlsByWidget_.remove(w);
        w->removeEventFilter(this);
        for (auto& [other, otherView] : views_) {
            if (otherView->widget && otherView->widget->parentWidget() == w)
                otherView->widget->setParent(window_.get());
        }
        if (auto* image = dynamic_cast<ImageView*>(w))
            image->detach();
        if (auto* box = dynamic_cast<PictureBoxView*>(w))
            box->detach();
        w->hide();
        if (!view->media)
            w->deleteLater();
    }
    if (view->timer) {
        view->timer->stop();
        view->timer->deleteLater();
    }
    if (view->media) {
        view->media->detach();
        view->media.release()->deleteLater();
    }
}
