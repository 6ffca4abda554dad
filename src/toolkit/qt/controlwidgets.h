// The widgets of the Qt backend that Qt has no ready kind for: the form's top-level window, an image
// (a picture drawn stretched or at its natural size, on its container, with an optional border) and a picture
// box (what the model composes: background colour, picture and painted drawing, inside its border). They
// read their control when they paint; the form view tells them when to repaint and detaches them before the
// control goes away.
#pragma once

#include "toolkit/control.h"
#include "toolkit/form.h"

#include <QPixmap>
#include <QProxyStyle>
#include <QWidget>
#include <functional>

// The window of a form: borderless, at the top left corner of the screen. Closing it (a window manager's
// close, Alt+F4) closes nothing by itself: the request goes to the backend, which hands it to the form.
class FormWindow : public QWidget {
public:
    explicit FormWindow(std::function<void()> closing);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> closing_;
};

// The desktop's own style, except that a control with the keyboard focus always shows it: most styles show
// the focus only after the Tab key moved it, and a button whose focus does not show would answer Space or
// Return without the player seeing which one will.
class VisibleFocusStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Draws a border as the toolkit does: a 3D border is two lines, sunken; a flat one a single black line.
void paintBorder(QPainter& painter, const QRect& rect, int appearance);

class ImageView : public QWidget {
public:
    ImageView(Control& control, QWidget* parent);
    void detach() { control_ = nullptr; }
    // The picture, its stretching or the size changed.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Control* control_;
    QImage shown_; // the picture at the size it is shown, taken when first painted
    qint64 shownKey_ = 0;
};

// Draws the form's frames (Form::frames) over the whole window, around the widgets of their controls; the
// pointer passes through it.
class FramesOverlay : public QWidget {
public:
    FramesOverlay(const Form& form, std::function<QWidget*(const Control&)> widgetOf, QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Form& form_;
    std::function<QWidget*(const Control&)> widgetOf_;
};

class PictureBoxView : public QWidget {
public:
    PictureBoxView(Control& control, QWidget* parent);
    void detach() { control_ = nullptr; }
    // Background, picture, drawing, border or size changed: compose again when next painted.
    void contentChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Control* control_;
    QPixmap shown_;
    bool stale_ = true;
};
