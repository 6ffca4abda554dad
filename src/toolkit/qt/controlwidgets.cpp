#include "toolkit/qt/controlwidgets.h"

#include "toolkit/colour.h"

#include <QCloseEvent>
#include <QPainter>
#include <QStyleOption>

FormWindow::FormWindow(std::function<void()> closing)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), closing_(std::move(closing))
{
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (closing_)
        closing_();
}

namespace {

// The option as a style draws it after a Tab: with the focus shown.
template <typename Draw>
void withFocusShown(const QStyleOption* option, Draw&& draw)
{
    if (!option || !(option->state & QStyle::State_HasFocus) || (option->state & QStyle::State_KeyboardFocusChange)) {
        draw(option);
        return;
    }
    // Each kind of option carries fields of its own; only the two the style compares need copying here.
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        QStyleOptionButton shown(*button);
        shown.state |= QStyle::State_KeyboardFocusChange;
        draw(&shown);
    } else if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
        QStyleOptionFocusRect shown(*focus);
        shown.state |= QStyle::State_KeyboardFocusChange;
        draw(&shown);
    } else {
        draw(option);
    }
}

} // namespace

void VisibleFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    withFocusShown(option, [&](const QStyleOption* o) { QProxyStyle::drawPrimitive(element, o, painter, widget); });
}

// Many styles mark a focused button with a hairline that a player looking at a game does not notice; a
// second line in the highlight colour inside the button's edge makes it plain.
void VisibleFocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    withFocusShown(option, [&](const QStyleOption* o) { QProxyStyle::drawControl(element, o, painter, widget); });
    if (element != CE_PushButton || !option || !(option->state & State_HasFocus) || !(option->state & State_Enabled))
        return;
    const QRect inner = option->rect.adjusted(3, 3, -4, -4);
    if (inner.width() < 4 || inner.height() < 4)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
    painter->drawRect(inner);
    painter->restore();
}

void paintBorder(QPainter& painter, const QRect& rect, int appearance)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect outer = rect.adjusted(0, 0, -1, -1);
    if (appearance == 0) {
        painter.setPen(Qt::black);
        painter.drawRect(outer);
    } else {
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        auto sunken = [&](const QRect& r, QColor topLeft, QColor bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        };
        sunken(outer, QColor(160, 160, 160), QColor(255, 255, 255));
        sunken(inner, QColor(105, 105, 105), QColor(227, 227, 227));
    }
    painter.restore();
}

ImageView::ImageView(Control& control, QWidget* parent) : QWidget(parent), control_(&control)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageView::pictureChanged()
{
    shown_ = QImage();
    shownKey_ = 0;
    update();
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (!control_)
        return;
    QPainter painter(this);
    const Picture& picture = control_->picture();
    // On a desktop that draws each pixel as several (a device pixel ratio above 1) a stretched picture is made
    // for the screen's pixels, and one at its own size is drawn smoothly.
    const qreal ratio = devicePixelRatioF();
    if (!picture.isEmpty()) {
        if (control_->stretch()) {
            // The toolkit keeps the scaled picture within its budget for pictures; every object showing the
            // same picture at the same size draws the same one, in the format the screen takes as it is.
            const QSize pixels = ratio == 1.0 ? size() : (QSizeF(size()) * ratio).toSize();
            if (shown_.size() != pixels || shownKey_ != picture.image.cacheKey()) {
                shown_ = shownImage(picture.image, pixels);
                shownKey_ = picture.image.cacheKey();
            }
            if (ratio == 1.0)
                painter.drawImage(0, 0, shown_);
            else
                painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), shown_);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 1.0 || picture.image.size() != picture.ownSize());
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(picture.ownSize())), picture.image);
        }
    }
    if (control_->borderStyle() == 1)
        paintBorder(painter, rect(), control_->appearance());
}

FramesOverlay::FramesOverlay(const Form& form, std::function<QWidget*(const Control&)> widgetOf, QWidget* window)
    : QWidget(window), form_(form), widgetOf_(std::move(widgetOf))
{
    setObjectName(QStringLiteral("frames"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// A line of the colour between two dark ones, so that the frame shows on light and on dark pictures alike.
void FramesOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QColor colour = colourFromNumber(form_.frameColour());
    for (const Control* control : form_.frames()) {
        const QWidget* framed = widgetOf_(*control);
        if (!framed || !framed->isVisible())
            continue;
        const QRect around = QRect(framed->mapTo(parentWidget(), QPoint(0, 0)), framed->size()).adjusted(-5, -5, 5, 5);
        painter.setPen(QPen(QColor(20, 20, 20), 1));
        painter.drawRect(around);
        painter.drawRect(around.adjusted(4, 4, -4, -4));
        painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(around.adjusted(2, 2, -2, -2));
    }
}

PictureBoxView::PictureBoxView(Control& control, QWidget* parent) : QWidget(parent), control_(&control)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBoxView::contentChanged()
{
    stale_ = true;
    update();
}

void PictureBoxView::paintEvent(QPaintEvent*)
{
    if (!control_)
        return;
    if (stale_) {
        shown_ = QPixmap::fromImage(control_->composedImage());
        stale_ = false;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int border = control_->borderPixels();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != 1.0);
    if (control_->drawnScale() == 1.0) {
        painter.drawPixmap(border, border, shown_);
    } else {
        // What the box shows is made at the model's size; drawn larger, it is stretched smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect().adjusted(border, border, -border, -border), shown_);
    }
    if (border > 0)
        paintBorder(painter, rect(), control_->appearance());
}
