#include "toolkit/qt/formview.h"

#include "toolkit/colour.h"
#include "toolkit/qt/controlwidgets.h"
#include "toolkit/qt/inputmapping.h"
#include "toolkit/qt/mediaview.h"
#include "toolkit/qt/qtplatform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

struct FormView::View {
    Control* control = nullptr;
    QPointer<QWidget> widget;
    QTimer* timer = nullptr;
    std::unique_ptr<MediaView> media;
    bool mediaToCome = false; // a media player whose real player is not made yet
};

namespace {

QColor colour(int32_t number) { return colourFromNumber(number); }

Qt::Alignment labelAlignment(const Control& c)
{
    return (c.centred() ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

// The frame of a label or text box: none, a sunken 3D line or a flat line.
void applyFrame(QFrame* frame, const Control& c)
{
    if (c.borderStyle() == 0) {
        frame->setFrameStyle(QFrame::NoFrame);
        return;
    }
    frame->setFrameStyle(c.appearance() == 1 ? (QFrame::Panel | QFrame::Sunken) : (QFrame::Box | QFrame::Plain));
    frame->setLineWidth(1);
}

// Blanks in front of a left-aligned label's caption are a margin: a status line shows " " before every text.
// As leading blanks they would start only the first line of a wrapped text further in; as an indent of their
// width every line starts at the same place, and a text of one line stands where it always stood.
void syncLabelText(QLabel* label, const Control& c)
{
    const QString shown = labelText(c.caption());
    qsizetype blanks = 0;
    if (!c.centred()) {
        while (blanks < shown.size() && shown[blanks] == u' ')
            ++blanks;
    }
    label->setIndent(blanks ? label->fontMetrics().horizontalAdvance(QString(blanks, u' ')) : 0);
    label->setText(shown.mid(blanks));
}

} // namespace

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
    syncForm();
    for (Control* c : form.controls())
        build(*c);
    for (Control* c : form.controls())
        if (c->kind() == ControlKind::PictureBox)
            restack(c);
    restack(nullptr);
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
            bool isWindow = false;
            if (Control* c = controlAt(button, isWindow)) {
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
        if (control.multiLine()) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
                bool isWindow = false;
                Control* c = controlAt(edit, isWindow);
                if (c && !syncing_)
                    platform_.deliver([c, edit] { c->setText(edit->toPlainText()); });
            });
            return edit;
        }
        auto* edit = new QLineEdit(parent);
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            bool isWindow = false;
            Control* c = controlAt(edit, isWindow);
            if (c && !syncing_)
                platform_.deliver([c, text] { c->setText(text); });
        });
        return edit;
    }
    case ControlKind::ListBox:
    case ControlKind::FileListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) {
            bool isWindow = false;
            Control* c = controlAt(list, isWindow);
            if (c && !syncing_)
                platform_.deliver([c, row] { c->setListIndex(row); });
        });
        return list;
    }
    case ControlKind::Image:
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

void FormView::controlAdded(Control& control)
{
    if (views_.count(&control))
        return;
    build(control);
    placeInStack(control);
}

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

// ---- following the model

void FormView::controlChanged(Control& control, Property property)
{
    auto it = views_.find(&control);
    if (it != views_.end())
        sync(*it->second, property);
}

void FormView::syncAll(View& view)
{
    static constexpr Property kAll[] = {
        Property::Geometry, Property::Caption, Property::Text,     Property::Font,      Property::BackColor,
        Property::BorderStyle, Property::Picture, Property::Pointer, Property::ToolTip, Property::Alignment,
        Property::ListItems, Property::Enabled, Property::Timer,    Property::Visible,
    };
    syncing_ = true;
    for (Property p : kAll)
        sync(view, p);
    syncing_ = false;
}

void FormView::sync(View& view, Property property)
{
    Control& c = *view.control;
    if (view.mediaToCome && mediaStarted_ && (property == Property::MediaUrl || property == Property::MediaState))
        makeMedia(view);
    if (view.timer) {
        if (property == Property::Timer || property == Property::Enabled)
            syncTimer(view);
        return;
    }
    if (view.media)
        view.media->sync(property);
    QWidget* w = view.widget;
    if (!w)
        return;
    const bool wasSyncing = syncing_;
    syncing_ = true;
    switch (property) {
    case Property::Geometry:
        w->setGeometry(pixelRect(c));
        if (auto* box = dynamic_cast<PictureBoxView*>(w))
            box->contentChanged();
        if (auto* image = dynamic_cast<ImageView*>(w))
            image->update();
        break;
    case Property::Caption:
        if (auto* button = dynamic_cast<QPushButton*>(w))
            button->setText(c.caption());
        else if (auto* label = dynamic_cast<QLabel*>(w))
            syncLabelText(label, c);
        break;
    case Property::Text:
        if (auto* line = dynamic_cast<QLineEdit*>(w)) {
            if (line->text() != c.text())
                line->setText(c.text());
        } else if (auto* plain = dynamic_cast<QPlainTextEdit*>(w)) {
            if (plain->toPlainText() != c.text())
                plain->setPlainText(c.text());
        }
        break;
    case Property::Font:
        w->setFont(qtFont(c.font()));
        if (auto* label = dynamic_cast<QLabel*>(w))
            syncLabelText(label, c);
        break;
    case Property::Visible:
        w->setVisible(c.visible());
        break;
    case Property::Enabled:
        syncEnabled(view);
        break;
    case Property::BackColor:
    case Property::ForeColor:
    case Property::Transparent:
        syncColours(view);
        break;
    case Property::BorderStyle:
    case Property::Appearance:
        if (auto* frame = dynamic_cast<QFrame*>(w); frame && c.kind() != ControlKind::PictureBox)
            applyFrame(frame, c);
        if (auto* line = dynamic_cast<QLineEdit*>(w))
            line->setFrame(c.borderStyle() == 1);
        if (auto* box = dynamic_cast<PictureBoxView*>(w)) {
            box->contentChanged();
            placeChildren(c);
        }
        w->update();
        break;
    case Property::Picture:
    case Property::Drawing:
    case Property::Stretch:
    case Property::AutoSize:
    case Property::AutoRedraw:
        if (auto* image = dynamic_cast<ImageView*>(w))
            image->pictureChanged();
        else if (auto* box = dynamic_cast<PictureBoxView*>(w))
            box->contentChanged();
        else if (auto* button = dynamic_cast<QPushButton*>(w)) {
            const QImage& picture = c.picture().image;
            button->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
            if (!picture.isNull())
                button->setIconSize(picture.size().boundedTo(pixelRect(c).size() - QSize(6, 6)));
        }
        break;
    case Property::Pointer:
        w->setCursor(qtCursor(c.pointer()));
        break;
    case Property::ToolTip:
        w->setToolTip(c.toolTip());
        break;
    case Property::Alignment:
        if (auto* label = dynamic_cast<QLabel*>(w)) {
            label->setAlignment(labelAlignment(c));
            syncLabelText(label, c);
        } else if (auto* line = dynamic_cast<QLineEdit*>(w))
            line->setAlignment(c.centred() ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        break;
    case Property::ListItems:
    case Property::FileList:
    case Property::ListIndex:
        syncList(view);
        break;
    default:
        break;
    }
    syncing_ = wasSyncing;
}

void FormView::syncColours(View& view)
{
    Control& c = *view.control;
    QWidget* w = view.widget;
    QPalette palette = w->palette();
    switch (c.kind()) {
    case ControlKind::Label:
        palette.setColor(QPalette::WindowText, colour(c.foreColor()));
        palette.setColor(QPalette::Window, colour(c.backColor()));
        w->setPalette(palette);
        w->setAutoFillBackground(!c.transparent());
        break;
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::FileListBox:
        palette.setColor(QPalette::Base, colour(c.backColor()));
        palette.setColor(QPalette::Text, colour(c.foreColor()));
        w->setPalette(palette);
        break;
    case ControlKind::PictureBox:
        palette.setColor(QPalette::Window, colour(c.backColor()));
        w->setPalette(palette);
        static_cast<PictureBoxView*>(w)->contentChanged();
        break;
    default:
        // Buttons keep the look of the desktop's buttons, as the toolkit's standard buttons do.
        break;
    }
}

// A disabled image or label lets the pointer through to what lies beneath it, as if it were not there.
void FormView::syncEnabled(View& view)
{
    Control& c = *view.control;
    view.widget->setEnabled(c.enabled());
    if (c.isLightweight())
        view.widget->setAttribute(Qt::WA_TransparentForMouseEvents, !c.enabled());
}

// A timer without interval or not enabled is stopped; every notice of the model restarts the count.
void FormView::syncTimer(View& view)
{
    const Control& c = *view.control;
    if (c.enabled() && c.interval() > 0)
        view.timer->start(c.interval());
    else
        view.timer->stop();
}

void FormView::syncList(View& view)
{
    auto* list = dynamic_cast<QListWidget*>(view.widget.data());
    if (!list)
        return;
    const Control& c = *view.control;
    const bool wasSyncing = syncing_;
    syncing_ = true;
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    if (shown != c.listItems()) {
        list->clear();
        list->addItems(c.listItems());
    }
    if (list->currentRow() != c.listIndex())
        list->setCurrentRow(c.listIndex());
    syncing_ = wasSyncing;
}

// Children of a picture box sit inside its border, so they move when the border changes.
void FormView::placeChildren(Control& container)
{
    for (auto& [control, view] : views_) {
        if (control->container() == &container && view->widget)
            view->widget->setGeometry(pixelRect(*control));
    }
}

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
}

void FormView::restack(Control* container)
{
    for (Control* c : form_.zOrder(container)) {
        if (QWidget* w = widgetOf(*c))
            w->raise();
    }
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
    syncForm();
}

void FormView::syncForm()
{
    window_->setWindowTitle(form_.caption());
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, colour(form_.backColor()));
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

// ---- input back into the model

Control* FormView::controlAt(QObject* widget, bool& isWindow) const
{
    isWindow = widget == window_.get();
    return controlsByWidget_.value(widget);
}

bool FormView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_.get() && event->type() == QEvent::Paint && !mediaStarted_ && !mediaScheduled_) {
        mediaScheduled_ = true;
        QTimer::singleShot(0, this, [this] { startMedia(); });
    }
    bool isWindow = false;
    Control* control = controlAt(watched, isWindow);
    if (!control && !isWindow)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouseEvent(widget, control, event);
    case QEvent::KeyPress:
        return keyEvent(widget, control, event);
    default:
        return false;
    }
}

// Positions go out in the control's event unit (Control::eventUnit: pixels for the window and the pixel
// picture boxes, twips for everything else), measured from the control's top left corner, so that the held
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
    const QPointF position = mouse->position();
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
        if (mouse->button() != Qt::LeftButton || pressedWidget_ != widget)
            return false;
        pressedWidget_ = nullptr;
        if (!widget->rect().contains(mouse->position().toPoint()))
            return false;
        e.type = EventType::Click;
        e.button = MouseButton::Left;
        break;
    default:
        e.type = EventType::MouseMove;
        e.button = buttonMask(mouse->buttons());
        break;
    }
    deliver(control, e);
    return false;
}

// Keys go to the control that has the keyboard focus (the window when none has it), once: Qt hands an
// unused key on to the parent widgets, which must not see it again.
bool FormView::keyEvent(QWidget* widget, Control* control, QEvent* event)
{
    QWidget* focus = QApplication::focusWidget();
    if (control ? focus != widget : (focus && focus != widget))
        return false;
    if (control && !control->enabled())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    Event e;
    e.type = EventType::KeyDown;
    e.keyCode = virtualKeyCode(key->key());
    e.shift = shiftMask(key->modifiers());
    e.autoRepeat = key->isAutoRepeat();
    if (e.keyCode == 0)
        return false;
    deliver(control, e);
    return false;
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
