#include "toolkit/qt/controlwidgets.h"

#include <QCloseEvent>
#include <QPainter>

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
    scaled_ = QPixmap();
    scaledKey_ = 0;
    update();
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (!control_)
        return;
    QPainter painter(this);
    const QImage& image = control_->picture().image;
    if (!image.isNull()) {
        if (control_->stretch()) {
            if (scaled_.size() != size() || scaledKey_ != image.cacheKey()) {
                scaled_ = QPixmap::fromImage(image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                scaledKey_ = image.cacheKey();
            }
            painter.drawPixmap(0, 0, scaled_);
        } else {
            painter.drawImage(0, 0, image);
        }
    }
    if (control_->borderStyle() == 1)
        paintBorder(painter, rect(), control_->appearance());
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
    painter.drawPixmap(border, border, shown_);
    if (border > 0)
        paintBorder(painter, rect(), control_->appearance());
}
