// Pictures of controls: the picture an image, picture box or button shows, the natural size that images and
// sizing picture boxes take from it, and the drawing layer of picture boxes that paintPicture paints into.
// The drawing layer is a transparent image at the box's inner size in pixels; it lies over the background
// colour and the picture, and setting a picture wipes it.
#include "toolkit/control.h"

#include "toolkit/colour.h"
#include "toolkit/form.h"

#include <QPainter>
#include <cmath>

namespace {

double unitFactor(Unit unit) { return unit == Unit::Twip ? kTwipsPerPixel : 1.0; }

QSize roundedSize(double width, double height)
{
    return QSize(std::max(0, int(std::lround(width))), std::max(0, int(std::lround(height))));
}

} // namespace

QSize Control::innerPixelSize() const
{
    return roundedSize(pixelWidth() - 2 * borderPixels(), pixelHeight() - 2 * borderPixels());
}

void Control::setPicture(const Picture& v)
{
    const bool wiped = !drawing_.isNull();
    drawing_ = QImage();
    const bool differs = !(picture_ == v);
    picture_ = v;
    if (differs)
        changed(Property::Picture);
    if (wiped)
        changed(Property::Drawing);
    takeNaturalSize();
}

// An image that does not stretch, and a picture box that sizes to its picture, are as large as the picture;
// a picture box's border comes on top. Without a picture the size stays.
void Control::takeNaturalSize()
{
    if (picture_.isEmpty())
        return;
    const bool sizes = (kind_ == ControlKind::Image && !stretch_) || (kind_ == ControlKind::PictureBox && autoSize_);
    if (!sizes)
        return;
    const double factor = unitFactor(unit());
    const int border = 2 * borderPixels();
    setGeometry(left_, top_, (picture_.width() + border) * factor, (picture_.height() + border) * factor);
}

void Control::setStretch(bool v)
{
    if (stretch_ == v)
        return;
    stretch_ = v;
    changed(Property::Stretch);
    takeNaturalSize();
}

void Control::setAutoRedraw(bool v)
{
    if (autoRedraw_ == v)
        return;
    autoRedraw_ = v;
    changed(Property::AutoRedraw);
}

void Control::setAutoSize(bool v)
{
    if (autoSize_ == v)
        return;
    autoSize_ = v;
    changed(Property::AutoSize);
    takeNaturalSize();
}

// The game paints only with keep-drawings on, so the model keeps every painting; a box that has grown since
// the last painting keeps what was painted at its top left corner.
void Control::paintPicture(const Picture& picture, double x, double y, double width, double height)
{
    if (kind_ != ControlKind::PictureBox || picture.isEmpty())
        return;
    const QSize size = innerPixelSize();
    if (size.isEmpty())
        return;
    if (drawing_.size() != size) {
        QImage grown(size, QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        if (!drawing_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, drawing_);
        }
        drawing_ = grown;
    }
    const double f = unitFactor(innerUnit_);
    QPainter p(&drawing_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(x / f, y / f, width / f, height / f), picture.image);
    p.end();
    changed(Property::Drawing);
}

QImage Control::composedImage() const
{
    if (kind_ == ControlKind::Image) {
        if (picture_.isEmpty())
            return picture_.image;
        return shownImage(picture_.image, stretch_ ? roundedSize(pixelWidth(), pixelHeight()) : picture_.ownSize());
    }
    if (kind_ != ControlKind::PictureBox)
        return {};
    const QSize size = innerPixelSize();
    if (size.isEmpty())
        return {};
    QImage shown(size, QImage::Format_ARGB32_Premultiplied);
    shown.fill(colourFromNumber(backColor_));
    QPainter p(&shown);
    if (!picture_.isEmpty())
        p.drawImage(0, 0, shownImage(picture_.image, picture_.ownSize()));
    if (!drawing_.isNull())
        p.drawImage(0, 0, drawing_);
    return shown;
}
