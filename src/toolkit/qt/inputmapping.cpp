/*
 * Translates between Qt's input and drawing types and the toolkit model's own. One group of
 * functions turns Qt keys, buttons, modifiers and pixel distances into the numbers the model's
 * events use; the other turns a control's place, font, pointer and caption into what a widget is
 * given. The functions share no state and call none of each other, so they can be used in any
 * order.
 */
#include "toolkit/qt/inputmapping.h"

#include <QPixmap>
#include <cmath>

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// Qt::Key_C gives 'A' + 2, which is 'C'. A key with no mapping gives 0.
int virtualKeyCode(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return KeyCode::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    // Qt reports Shift+Tab as a key of its own, Backtab; both give 9, and the shift mask tells
    // them apart.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Return;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return KeyCode::Plus;
    case Qt::Key_Minus: return KeyCode::Minus;
    default: return 0;
    }
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

// Unlike buttonCode, which names a single button, this joins all the held ones: left and right
// together give Left | Right.
int buttonMask(Qt::MouseButtons buttons)
{
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= MouseButton::Left;
    if (buttons & Qt::RightButton)
        mask |= MouseButton::Right;
    if (buttons & Qt::MiddleButton)
        mask |= MouseButton::Middle;
    return mask;
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask::Shift;
    if (modifiers & Qt::ControlModifier)
        mask |= ShiftMask::Control;
    if (modifiers & Qt::AltModifier)
        mask |= ShiftMask::Alt;
    return mask;
}

double toEventUnit(double pixels, Unit unit) { return unit == Unit::Twip ? pixels * kTwipsPerPixel : pixels; }

QRect pixelRect(const Control& control)
{
    const double f = control.unit() == Unit::Twip ? kTwipsPerPixel : 1.0;
    const int border = control.container() ? control.container()->borderPixels() : 0;
    const double place = control.container() ? control.container()->drawnScale() : 1.0;
    const double size = control.drawnScale();
    auto whole = [](double v) { return int(std::lround(v)); };
    return QRect(whole(control.left() * place / f) + border, whole(control.top() * place / f) + border,
                 std::max(0, whole(control.width() * size / f)), std::max(0, whole(control.height() * size / f)));
}

QFont qtFont(const FontSpec& font, double scale)
{
    QFont f(font.name);
    // Points become pixels at 96 to the inch, so 9 points at scale 1 give 12 pixels. Qt rejects a
    // pixel size of 0 or less, hence the minimum of 1.
    f.setPixelSize(std::max(1, int(std::lround(font.size * scale * 96.0 / 72.0))));
    f.setBold(font.bold);
    return f;
}

QCursor qtCursor(const Pointer& pointer)
{
    switch (pointer.shape) {
    case Pointer::Shape::Cross:
        return QCursor(Qt::CrossCursor);
    case Pointer::Shape::Custom:
        if (!pointer.image.isNull())
            return QCursor(QPixmap::fromImage(pointer.image), pointer.hotspot.x(), pointer.hotspot.y());
        return QCursor(Qt::ArrowCursor);
    case Pointer::Shape::Default:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

// A single ampersand is dropped and a doubled one shows as one: "&Save" gives "Save", "A && B"
// gives "A & B".
QString labelText(const QString& caption)
{
    if (!caption.contains(u'&'))
        return caption;
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                shown += u'&';
                // Skips the pair's second ampersand, which would otherwise be read as the start of
                // another mark.
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}
