#include "toolkit/qt/interfacescale.h"

#include <QApplication>
#include <QFont>
#include <algorithm>
#include <cmath>
#include <optional>

int InterfaceScaleStyle::scaled(int value) const
{
    // Negative measures mean "ask elsewhere" (layoutSpacing), 0 none: both stay.
    if (scale_ == 1.0 || value <= 0)
        return value;
    return int(std::lround(value * scale_));
}

int InterfaceScaleStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    return scaled(QProxyStyle::pixelMetric(metric, option, widget));
}

// Some styles draw a menu entry's check column as wide as most of the entry's height, but measure the entry
// with a column of fixed width: with a large font the text then no longer fits and is cut short ("Hintergrundm…k
// bearbeiten"). The entry is made wider by what the column grows.
QSize InterfaceScaleStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                            const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem)
        result.rwidth() += std::max(0, int(result.height() * 0.8) - 21);
    return result;
}

int InterfaceScaleStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                                       Qt::Orientation orientation, const QStyleOption* option,
                                       const QWidget* widget) const
{
    return scaled(QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget));
}

namespace {

InterfaceScaleStyle* applicationScaleStyle()
{
    for (QStyle* style = QApplication::style(); style;) {
        if (auto* scaling = dynamic_cast<InterfaceScaleStyle*>(style))
            return scaling;
        auto* proxy = qobject_cast<QProxyStyle*>(style);
        style = proxy ? proxy->baseStyle() : nullptr;
    }
    return nullptr;
}

QFont scaledFont(QFont font, double scale)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

} // namespace

void setApplicationInterfaceScale(double scale)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (InterfaceScaleStyle* style = applicationScaleStyle())
        style->setScale(scale);
    static std::optional<QFont> unscaled;
    static double fontScale = 1.0;
    if (!unscaled)
        unscaled = QApplication::font();
    if (scale == fontScale)
        return;
    fontScale = scale;
    // Setting the application's font tells every widget, which then measures itself anew with the style.
    QApplication::setFont(scaledFont(*unscaled, scale));
}
