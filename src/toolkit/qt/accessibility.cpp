/*
 * Makes QAccessible describe the game's widgets by what the model says of their controls. A
 * factory chooses the interface for a widget by two dynamic properties, one naming its view and
 * one marking the announcer, so a widget must be marked before its interface is made. The
 * interfaces keep no copy of the model: a query goes from the widget through its view to the
 * control's AccessRole, and a changed role shows in the next answer. The tree they report departs
 * from the widget tree where objects hang under the place, which children() and parent() must
 * agree on. Events tell a listening screen reader what changed.
 */
#include "toolkit/qt/accessibility.h"

#include "toolkit/qt/formview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {

const char* const kViewProperty = "fabelkraftView";
const char* const kAnnouncerProperty = "fabelkraftAnnouncer";

FormView* viewOf(const QObject* object)
{
    // The property is read as the same QObject* type that markAccessible stores; an unmarked
    // widget gives null here and, through roleOf, counts as Default.
    return object ? qobject_cast<FormView*>(object->property(kViewProperty).value<QObject*>()) : nullptr;
}

bool isAnnouncer(const QObject* object) { return object && object->property(kAnnouncerProperty).toBool(); }

AccessRole roleOf(const QWidget* widget)
{
    const FormView* view = viewOf(widget);
    const Control* control = view ? view->controlOfWidget(widget) : nullptr;
    return control ? control->accessible().role : AccessRole::Default;
}

// What a container shows a screen reader: its child widgets, but the hidden ones, the frames over the window
// and the place's objects, which the place area holds.
QList<QWidget*> shownChildren(const QWidget* container)
{
    QList<QWidget*> shown;
    const FormView* view = viewOf(container);
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Without a view for the container there is no overlay to compare with, and only children
        // that are windows of their own drop out here.
        if (!widget || widget->isWindow() || (view && widget == view->framesOverlay()))
            continue;
        const AccessRole role = roleOf(widget);
        // A child that shows no control has the role Default and so stays in the list.
        if (role == AccessRole::Hidden || role == AccessRole::Object)
            continue;
        shown.append(widget);
    }
    return shown;
}

// The objects of the place, by their numbers.
QList<QWidget*> placeObjects(const FormView* view)
{
    QList<QWidget*> objects;
    if (!view)
        return objects;
    std::vector<Control*> controls;
    for (Control* c : view->form().controls())
        if (c->accessible().role == AccessRole::Object)
            controls.push_back(c);
    // Controls without an index sort as 0, and equal numbers keep the form's order: indexes 3,
    // none, 1, 0 come out as none, 0, 1, 3.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Control* a, const Control* b) { return a->index().value_or(0) < b->index().value_or(0); });
    for (const Control* c : controls)
        if (QWidget* w = view->widgetOf(*c))
            objects.append(w);
    return objects;
}

// The first control with the role Place decides; null when there is none or it has no widget, and
// parent() then falls back to the widget's real parent.
QWidget* placeWidget(const FormView* view)
{
    if (!view)
        return nullptr;
    for (const Control* c : view->form().controls())
        if (c->accessible().role == AccessRole::Place)
            return view->widgetOf(*c);
    return nullptr;
}

// Children as a container lists them, for the window and every control of the game.
class Container : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // The count, the child at an index and the index of a child all come from children(), built
    // anew on each call, so a subclass changes the three together by overriding that one method.
    // An index taken earlier may be out of date, hence the range check in child().
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An object that is no widget casts to null, which the lists never hold, so it gives -1 as
        // well.
        return child ? int(children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

protected:
    virtual QList<QWidget*> children() const { return shownChildren(widget()); }
};

class WindowAccessible : public Container {
public:
    explicit WindowAccessible(QWidget* window) : Container(window, QAccessible::Window) {}
};

// A control of the game, as the model describes it.
class ControlAccessible : public Container {
public:
    explicit ControlAccessible(QWidget* widget) : Container(widget) {}

    // The model's role wins; only Default goes on to the kind of widget: a label is static text, a
    // picture box a pane, anything else a graphic.
    QAccessible::Role role() const override
    {
        switch (roleOf(widget())) {
        case AccessRole::Place: return QAccessible::Grouping;
        case AccessRole::Object:
        case AccessRole::Button: return QAccessible::Button;
        case AccessRole::StatusLine: return QAccessible::StatusBar;
        case AccessRole::Dialog: return QAccessible::Dialog;
        case AccessRole::Alert: return QAccessible::AlertMessage;
        case AccessRole::Hidden: return QAccessible::NoRole;
        case AccessRole::Default: break;
        }
        if (qobject_cast<const QLabel*>(widget()))
            return QAccessible::StaticText;
        const FormView* view = viewOf(widget());
        const Control* control = view ? view->controlOfWidget(widget()) : nullptr;
        return control && control->kind() == ControlKind::PictureBox ? QAccessible::Pane : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override
    {
        // A label's own text stands in only while no accessible name is set, so a name given to
        // the widget takes precedence.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget()))
                return label->text();
        return QAccessibleWidget::text(t);
    }

    // The way up that matches placeObjects on the way down: without it an object would be listed
    // by the place but name another parent.
    QAccessibleInterface* parent() const override
    {
        if (roleOf(widget()) == AccessRole::Object)
            if (QWidget* place = placeWidget(viewOf(widget())))
                return QAccessible::queryAccessibleInterface(place);
        return QAccessibleWidget::parent();
    }

    QStringList actionNames() const override
    {
        if (pressable())
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    // The press goes to the game once the screen reader has its answer: what it does may ask the player
    // something, and a question must not hold the screen reader's call.
    void doAction(const QString& action) override
    {
        if (!pressable() || action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // The widget may be deleted before the queued call runs, and the QPointer is null then.
        // The view is the call's context object, so Qt drops the call if the view goes first.
        QPointer<QWidget> pressed = widget();
        FormView* view = viewOf(pressed);
        QMetaObject::invokeMethod(
            view, [view, pressed] {
                if (pressed)
                    view->pressFromScreenReader(pressed);
            },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QList<QWidget*> children() const override
    {
        if (roleOf(widget()) == AccessRole::Place)
            return placeObjects(viewOf(widget()));
        return shownChildren(widget());
    }

private:
    // doAction queues its call on the view, so a widget counts as pressable only if it has one.
    bool pressable() const
    {
        const AccessRole role = roleOf(widget());
        return (role == AccessRole::Object || role == AccessRole::Button) && viewOf(widget());
    }
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
};

// Buttons, text boxes and lists keep the interfaces Qt gives them, with the names the model gives.
bool hasOwnInterface(const QWidget* widget)
{
    // Tested before the view, since makeAnnouncer sets no view on its widget.
    if (isAnnouncer(widget))
        return true;
    if (!viewOf(widget))
        return false;
    // inherits() covers subclasses too, so text editors and lists fall under the scroll area.
    return !widget->inherits("QAbstractButton") && !widget->inherits("QAbstractScrollArea") &&
           !widget->inherits("QLineEdit");
}

// Null hands the widget on to Qt's own factories. The announcer must be sorted out before the
// window test, which dereferences the view that an announcer may lack.
QAccessibleInterface* gameInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !hasOwnInterface(widget))
        return nullptr;
    if (isAnnouncer(widget))
        return new AnnouncerAccessible(widget);
    if (widget == viewOf(widget)->window())
        return new WindowAccessible(widget);
    return new ControlAccessible(widget);
}

} // namespace

void installGameAccessibility()
{
    // A local static is initialised once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(gameInterface);
        return true;
    }();
    (void)installed;
}

void markAccessible(QWidget* widget, FormView* view)
{
    // Set before the query below, because the factory reads it to choose the interface.
    widget->setProperty(kViewProperty, QVariant::fromValue<QObject*>(view));
    // A screen reader that follows the window may have asked for the widget while it was being built,
    // before it was marked: that interface is of the wrong kind.
    if (QAccessible::isActive() && hasOwnInterface(widget)) {
        // An interface that the query makes just now is already a Container and stays. One made
        // earlier by Qt is not; deleting it takes it out of QAccessible's cache, and the next
        // query builds the right one.
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        if (made && !dynamic_cast<Container*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

// The window owns the widget. It is truly shown, since a hidden widget reports itself as
// invisible, but at one pixel, beneath its siblings and out of reach of mouse and focus.
QWidget* makeAnnouncer(QWidget* window)
{
    auto* announcer = new QWidget(window);
    announcer->setObjectName(QStringLiteral("announcer"));
    announcer->setProperty(kAnnouncerProperty, true);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setAttribute(Qt::WA_NoSystemBackground);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setGeometry(0, 0, 1, 1);
    announcer->lower();
    announcer->show();
    return announcer;
}

// A notification is spoken when it shows: the text is its name, and it shows once more.
void announceThrough(QWidget* announcer, const QString& text)
{
    if (!announcer || text.isEmpty())
        return;
    // The name is set before the events, so that it is in place when the screen reader asks for
    // it, and also when no one listens yet.
    announcer->setAccessibleName(text);
    if (!QAccessible::isActive())
        return;
    // The widget itself stays visible; the hide event only makes the following show count as a new
    // appearance, even for the same text twice.
    QAccessibleEvent hidden(announcer, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void accessibleChildrenChanged(QWidget* widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    // Only the screen reader's copy of the child list needs renewing, as Container builds its own
    // on each call.
    QAccessibleEvent reorder(widget, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}
