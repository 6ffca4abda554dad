// The plain properties of a control: units and geometry, texts, font, colours, border, flags, and what a new
// control-array element takes over from element 0. Pictures, lists, timers and media players have files of
// their own (controlpicture.cpp, controllist.cpp, controlmedia.cpp).
#include "toolkit/control.h"

#include "data/errors.h"
#include "toolkit/form.h"

#include <algorithm>

namespace {

template <typename T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

double unitFactor(Unit unit) { return unit == Unit::Twip ? kTwipsPerPixel : 1.0; }

// Border style and appearance both take only 0 and 1; the message names the property as game files do.
void checkZeroOrOne(const char* property, int value)
{
    if (value != 0 && value != 1)
        throw RuntimeError(QStringLiteral("Ungültiger Wert für %1: %2").arg(QLatin1String(property)).arg(value));
}

} // namespace

Control::Control(Form& form, ControlKind kind, QString name, std::optional<int> index)
    : form_(&form), kind_(kind), name_(std::move(name)), index_(index)
{
}

void Control::changed(Property p) { form_->notifyChanged(*this, p); }

Unit Control::unit() const { return container_ ? container_->innerUnit() : Unit::Pixel; }

// Only picture boxes have a coordinate system of their own; the game reads pointer positions over every other
// kind in twips, whatever unit the control is placed in.
Unit Control::eventUnit() const { return kind_ == ControlKind::PictureBox ? innerUnit_ : Unit::Twip; }

void Control::setFollowsInterfaceScale(bool v)
{
    if (assign(followsInterfaceScale_, v))
        changed(Property::InterfaceScale);
}

double Control::drawnScale() const
{
    for (const Control* c = this; c; c = c->container_)
        if (c->followsInterfaceScale_)
            return form_->interfaceScale();
    return 1.0;
}

void Control::setLeft(double v) { setGeometry(v, top_, width_, height_); }
void Control::setTop(double v) { setGeometry(left_, v, width_, height_); }
void Control::setWidth(double v) { setGeometry(left_, top_, v, height_); }
void Control::setHeight(double v) { setGeometry(left_, top_, width_, v); }

void Control::setGeometry(double left, double top, double width, double height)
{
    bool any = assign(left_, left);
    any |= assign(top_, top);
    any |= assign(width_, width);
    any |= assign(height_, height);
    if (any)
        changed(Property::Geometry);
}

double Control::pixelWidth() const { return width_ / unitFactor(unit()); }
double Control::pixelHeight() const { return height_ / unitFactor(unit()); }

int Control::borderPixels() const
{
    if (kind_ != ControlKind::PictureBox || borderStyle_ == 0)
        return 0;
    return appearance_ == 1 ? 2 : 1;
}

double Control::innerWidth() const
{
    if (kind_ != ControlKind::PictureBox)
        return width_;
    return std::max(0.0, pixelWidth() - 2 * borderPixels()) * unitFactor(innerUnit_);
}

double Control::innerHeight() const
{
    if (kind_ != ControlKind::PictureBox)
        return height_;
    return std::max(0.0, pixelHeight() - 2 * borderPixels()) * unitFactor(innerUnit_);
}

void Control::setCaption(const QString& v)
{
    if (assign(caption_, v))
        changed(Property::Caption);
}

void Control::setText(const QString& v)
{
    if (!assign(text_, v))
        return;
    changed(Property::Text);
    if (cursor_ > text_.size())
        setCursorPosition(text_.size());
}

void Control::setFont(const FontSpec& v)
{
    if (assign(font_, v))
        changed(Property::Font);
}

void Control::setFontName(const QString& v)
{
    FontSpec f = font_;
    f.name = v;
    setFont(f);
}

void Control::setFontSize(double v)
{
    FontSpec f = font_;
    f.size = v;
    setFont(f);
}

void Control::setFontBold(bool v)
{
    FontSpec f = font_;
    f.bold = v;
    setFont(f);
}

void Control::setVisible(bool v)
{
    if (assign(visible_, v))
        changed(Property::Visible);
}

// A timer counts from the moment it is enabled, also when it already was; the backend restarts it on every
// notification.
void Control::setEnabled(bool v)
{
    const bool was = enabled_;
    enabled_ = v;
    if (kind_ == ControlKind::Timer) {
        if (v || was)
            changed(Property::Timer);
    } else if (was != v) {
        changed(Property::Enabled);
    }
}

void Control::setBackColor(int32_t v)
{
    if (assign(backColor_, v))
        changed(Property::BackColor);
}

void Control::setForeColor(int32_t v)
{
    if (assign(foreColor_, v))
        changed(Property::ForeColor);
}

void Control::setBorderStyle(int v)
{
    checkZeroOrOne("BorderStyle", v);
    if (assign(borderStyle_, v))
        changed(Property::BorderStyle);
}

void Control::setAppearance(int v)
{
    checkZeroOrOne("Appearance", v);
    if (assign(appearance_, v))
        changed(Property::Appearance);
}

void Control::setTag(const QString& v)
{
    if (assign(tag_, v))
        changed(Property::Tag);
}

void Control::setToolTip(const QString& v)
{
    if (assign(toolTip_, v))
        changed(Property::ToolTip);
}

void Control::setAccessible(const AccessibleText& v)
{
    if (assign(accessible_, v))
        changed(Property::Accessible);
}

void Control::setCentred(bool v)
{
    if (assign(centred_, v))
        changed(Property::Alignment);
}

void Control::setTransparent(bool v)
{
    if (assign(transparent_, v))
        changed(Property::Transparent);
}

void Control::setPointer(const Pointer& v)
{
    if (assign(pointer_, v))
        changed(Property::Pointer);
}

// Everything but the caption, text, picture, visibility and contents: a new element looks like its
// template until the builder gives it its own fields, and starts hidden. Called before the form announces
// the new element, so nothing is notified.
void Control::copyTemplateFrom(const Control& element0)
{
    container_ = element0.container_;
    innerUnit_ = element0.innerUnit_;
    left_ = element0.left_;
    top_ = element0.top_;
    width_ = element0.width_;
    height_ = element0.height_;
    tag_ = element0.tag_;
    toolTip_ = element0.toolTip_;
    font_ = element0.font_;
    enabled_ = element0.enabled_;
    backColor_ = element0.backColor_;
    foreColor_ = element0.foreColor_;
    borderStyle_ = element0.borderStyle_;
    appearance_ = element0.appearance_;
    centred_ = element0.centred_;
    transparent_ = element0.transparent_;
    multiLine_ = element0.multiLine_;
    followsInterfaceScale_ = element0.followsInterfaceScale_;
    stretch_ = element0.stretch_;
    autoRedraw_ = element0.autoRedraw_;
    autoSize_ = element0.autoSize_;
    pointer_ = element0.pointer_;
    filePattern_ = element0.filePattern_;
    interval_ = element0.interval_;
    volume_ = element0.volume_;
    loop_ = element0.loop_;
    visible_ = false;
}
