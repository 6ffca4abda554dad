// The interface scale in Qt: what the program shows at the toolkit's own size rather than laid out by the
// game (message boxes, menus, tool tips, file and other dialogs, the frames, margins and icons of every widget)
// drawn that many times larger. The application's font and the style's measures are scaled once for all of
// them, so that a dialog made anywhere in the program follows without knowing of it; the desktop's own
// device pixel ratio, which Qt applies to everything, comes on top.
#pragma once

#include <QProxyStyle>

// The desktop's style with its measures (frame widths, margins, icon sizes, scroll bars) times the scale.
class InterfaceScaleStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption* option = nullptr,
                      const QWidget* widget = nullptr) const override;

private:
    int scaled(int value) const;
    double scale_ = 1.0;
};

// Sets the scale of the application's font and of the InterfaceScaleStyle in the application's chain of
// styles; the font is scaled from what it was before the first call. Does nothing without a widget
// application.
void setApplicationInterfaceScale(double scale);
