// The form model: creation order, control arrays, z-order, focus and the form's own properties. Names are
// matched without regard to case, as the toolkit the games were made for does.
#include "toolkit/form.h"

#include "data/errors.h"

#include <algorithm>
#include <utility>

namespace {

// Case is folded without regard to the locale, so a name matches alike whatever the user's
// language.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString elementName(const QString& name, std::optional<int> index)
{
    return index ? QStringLiteral("%1(%2)").arg(name).arg(*index) : name;
}

// The result tells a setter whether to notify, so setting an equal value stays silent, and an
// observer that writes the same value back starts no endless round.
template <typename T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

Form::Form(QString name) : name_(std::move(name)) {}

Form::~Form()
{
    // The members are destroyed only after this body, so the observer can still walk the controls
    // while it lets go of them.
    if (observer_)
        observer_->formDestroying(*this);
}

Control& Form::add(ControlKind kind, const QString& name, std::optional<int> index, Control* container)
{
    for (const auto& c : controls_) {
        // A name stands for one plain control or for an array, not both: after "Karte" without an
        // index, "Karte(1)" is refused, while "Karte(1)" and "Karte(2)" live side by side.
        if (sameName(c->name(), name) && (c->index() == index || !c->index() || !index))
            throw RuntimeError(QStringLiteral("Das Steuerelement %1 gibt es schon.").arg(elementName(name, index)));
    }
    return create(kind, name, index, container, nullptr);
}

Control& Form::create(ControlKind kind, const QString& name, std::optional<int> index, Control* container,
                      const Control* element0)
{
    // Each control is allocated on its own, so its address holds while controls_ grows; zOrder_,
    // loaded_, frames_ and focus_ keep plain pointers and rely on that.
    auto owned = std::make_unique<Control>(*this, kind, name, index);
    Control& control = *owned;
    if (element0)
        control.copyTemplateFrom(*element0);
    else
        control.setContainer(container);
    controls_.push_back(std::move(owned));
    if (control.hasGeometry())
        zOrder_.push_back(&control);
    // Told last, once the control has its owner and its place in the z-order, because the observer
    // may ask for both.
    if (observer_)
        observer_->controlAdded(control);
    return control;
}

std::vector<Control*> Form::controls() const
{
    std::vector<Control*> all;
    all.reserve(controls_.size());
    for (const auto& c : controls_)
        all.push_back(c.get());
    return all;
}

Control* Form::find(const QString& name, std::optional<int> index) const
{
    for (const auto& c : controls_) {
        // The index must match exactly, its absence included: "Karte" without an index does not
        // find "Karte(0)".
        if (c->index() == index && sameName(c->name(), name))
            return c.get();
    }
    return nullptr;
}

Control* Form::element(const QString& name, int index) const { return find(name, index); }

std::vector<int> Form::elementIndices(const QString& name) const
{
    std::vector<int> indices;
    for (const auto& c : controls_) {
        if (c->index() && sameName(c->name(), name))
            indices.push_back(*c->index());
    }
    // Creation order follows the load calls: elements loaded as 0, 5, 2 come out as 0, 2, 5.
    std::sort(indices.begin(), indices.end());
    return indices;
}

// Gaps are not counted: elements 0, 2 and 5 give 3, so the count is not a sure free index.
int Form::elementCount(const QString& name) const { return int(elementIndices(name).size()); }

Control& Form::load(const QString& name, int index)
{
    const Control* element0 = element(name, 0);
    if (!element0)
        throw RuntimeError(QStringLiteral("Das Steuerelementfeld %1 hat kein Element 0.").arg(name));
    // Index 0 ends here too, since element 0 was just found, and a negative index gets the same
    // message.
    if (index < 0 || element(name, index))
        throw RuntimeError(
            QStringLiteral("Das Element %1 ist bereits geladen.").arg(elementName(element0->name(), index)));
    Control& control = create(element0->kind(), element0->name(), index, nullptr, element0);
    // This entry is what lets unload tell the element from those made with add.
    loaded_.push_back(&control);
    return control;
}

void Form::unload(const QString& name, int index)
{
    Control* control = element(name, index);
    if (!control)
        return;
    if (std::find(loaded_.begin(), loaded_.end(), control) == loaded_.end())
        throw RuntimeError(QStringLiteral("Das Element %1 kann nicht entladen werden.")
                               .arg(elementName(control->name(), index)));
    remove(*control);
}

// Controls inside the removed one go first, so that no control is ever left inside a missing container.
void Form::remove(Control& control)
{
    for (Control* inner : controls()) {
        if (inner->container() == &control)
            remove(*inner);
    }
    // The observer hears of the removal while the control still exists and is still listed; the
    // form drops its own pointers afterwards and frees the control last.
    if (observer_)
        observer_->controlRemoving(control);
    if (focus_ == &control)
        setFocus(nullptr);
    if (std::erase(frames_, &control))
        notifyForm(Property::Frames);
    std::erase(zOrder_, &control);
    std::erase(loaded_, &control);
    std::erase_if(controls_, [&](const auto& c) { return c.get() == &control; });
}

void Form::bringToFront(Control& control)
{
    if (!control.hasGeometry())
        return;
    // The list mixes all containers, but zOrder filters by container, so moving past another
    // container's controls changes nothing there.
    std::erase(zOrder_, &control);
    zOrder_.push_back(&control);
    if (observer_)
        observer_->zOrderChanged(control.container());
}

void Form::sendToBack(Control& control)
{
    if (!control.hasGeometry())
        return;
    std::erase(zOrder_, &control);
    zOrder_.insert(zOrder_.begin(), &control);
    if (observer_)
        observer_->zOrderChanged(control.container());
}

// Images and labels are drawn on their container itself, so every other kind covers them, whatever was
// brought to the front last.
std::vector<Control*> Form::zOrder(Control* container) const
{
    std::vector<Control*> order;
    std::copy_if(zOrder_.begin(), zOrder_.end(), std::back_inserter(order),
                 [&](const Control* c) { return c->container() == container; });
    // The partition is stable, so each group keeps its order: button A, label, button B from back
    // to front becomes label, A, B.
    std::stable_partition(order.begin(), order.end(), [](const Control* c) { return c->isLightweight(); });
    return order;
}

void Form::setCaption(const QString& v)
{
    if (assign(caption_, v))
        notifyForm(Property::Caption);
}

void Form::setBackColor(int32_t v)
{
    if (assign(backColor_, v))
        notifyForm(Property::BackColor);
}

void Form::setFont(const FontSpec& v)
{
    if (assign(font_, v))
        notifyForm(Property::Font);
}

void Form::setPointer(const Pointer& v)
{
    if (assign(pointer_, v))
        notifyForm(Property::Pointer);
}

void Form::setVisible(bool v)
{
    if (assign(visible_, v))
        notifyForm(Property::Visible);
}

void Form::setSize(double width, double height)
{
    bool any = assign(width_, width);
    // With || a changed width would leave the height unassigned; |= sets both and leads to a
    // single notification.
    any |= assign(height_, height);
    if (any)
        notifyForm(Property::Geometry);
}

void Form::setWindowed(bool v)
{
    if (assign(windowed_, v))
        notifyForm(Property::BorderStyle);
}

void Form::setInterfaceScale(double v)
{
    if (assign(interfaceScale_, v))
        notifyForm(Property::InterfaceScale);
}

void Form::setFocus(Control* control)
{
    if (focus_ == control)
        return;
    focus_ = control;
    if (observer_)
        observer_->focusChanged(control);
}

void Form::setFrames(std::vector<const Control*> controls, int32_t colour)
{
    if (frames_ == controls && frameColour_ == colour)
        return;
    frames_ = std::move(controls);
    frameColour_ = colour;
    notifyForm(Property::Frames);
}

// There is one observer at a time, and controls already present are not replayed to it: it must
// walk controls() itself.
void Form::setObserver(FormObserver* observer) { observer_ = observer; }

// The handler is copied first: a handler may replace itself while it runs. An event raised while another is
// handled says for itself whether it was taken.
bool Form::raise(Control* control, const Event& event)
{
    if (!handler_)
        return false;
    // Each event starts with taken_ false and puts the outer event's value back on leaving, even
    // when the handler throws. If an outer handler took its event and then raises one that nobody
    // takes, the inner call returns false and the outer one still returns true, because the result
    // is read before the destructor runs.
    struct Restore {
        bool& taken;
        bool outer;
        ~Restore() { taken = outer; }
    } restore{taken_, std::exchange(taken_, false)};
    const Handler handler = handler_;
    handler(control, event);
    return taken_;
}

void Form::notifyChanged(Control& control, Property property)
{
    if (observer_)
        observer_->controlChanged(control, property);
}

void Form::notifyForm(Property property)
{
    if (observer_)
        observer_->formChanged(property);
}
