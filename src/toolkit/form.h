// Forms: a window of the toolkit and the controls it holds, in creation order (fixed controls first, then
// control-array elements as they are loaded). Control arrays are controls that share a name and differ by
// index; a new element starts as a hidden copy of element 0. The form also keeps the z-order (images and
// labels always below the other kinds), the keyboard focus and the observer that a backend installs to
// mirror the model, and hands every event to one handler that the application sets.
#pragma once

#include "toolkit/control.h"
#include "toolkit/events.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class FormObserver {
public:
    virtual ~FormObserver() = default;
    // A new control lies at the front of its layer (zOrder tells where).
    virtual void controlAdded(Control& control) = 0;
    virtual void controlRemoving(Control& control) = 0;
    virtual void controlChanged(Control& control, Property property) = 0;
    virtual void formChanged(Property property) = 0; // the form's own caption, colours, font, pointer, visibility, size,
                                                      // BorderStyle: whether it is windowed; Frames
    virtual void zOrderChanged(Control* container) = 0;
    virtual void focusChanged(Control* control) = 0;
    // The form is being destroyed; its controls still exist, and nothing is notified after this.
    virtual void formDestroying(Form& form) {}
};

class Form {
public:
    explicit Form(QString name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& name() const { return name_; }

    // Creates a fixed control (or element of an array when index is given) at the end of the creation order.
    Control& add(ControlKind kind, const QString& name, std::optional<int> index = std::nullopt,
                 Control* container = nullptr);

    // All controls in creation order.
    std::vector<Control*> controls() const;
    Control* find(const QString& name, std::optional<int> index = std::nullopt) const;
    // Element of a control array, or nullptr when it is not loaded.
    Control* element(const QString& name, int index) const;
    // Indices of the loaded elements of an array, rising.
    std::vector<int> elementIndices(const QString& name) const;
    // Number of loaded elements (element 0 included).
    int elementCount(const QString& name) const;
    // Loads a new element as a hidden copy of element 0 (tag, font, size, pointer, picture-less); throws
    // RuntimeError when the index is already loaded or element 0 is missing.
    Control& load(const QString& name, int index);
    // Unloads an element that load created; does nothing when it is not loaded, and throws RuntimeError for
    // element 0 and the other elements that the form was made with.
    void unload(const QString& name, int index);
    void remove(Control& control);

    // Z-order within the control's container: to the front or back of its layer.
    void bringToFront(Control& control);
    void sendToBack(Control& control);
    // Controls of one container from the back to the front, images and labels first.
    std::vector<Control*> zOrder(Control* container) const;

    // The form itself.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& v);
    int32_t backColor() const { return backColor_; }
    void setBackColor(int32_t v);
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& v);
    const Pointer& pointer() const { return pointer_; }
    void setPointer(const Pointer& v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    double width() const { return width_; }
    double height() const { return height_; }
    void setSize(double width, double height); // pixels
    double innerWidth() const { return width_; }
    double innerHeight() const { return height_; }
    // Windowed: a movable window with the desktop's title bar and the caption as its title, of the form's
    // size, instead of a borderless window at the screen's top left corner.
    bool windowed() const { return windowed_; }
    void setWindowed(bool v);
    // How much larger than the toolkit's own size the form shows what is not laid out with it: the message
    // boxes, menus and dialogs over it, the pictures on its buttons, and the controls that follow it
    // (Control::followsInterfaceScale). 1 by default; the desktop's own scaling comes on top of it.
    double interfaceScale() const { return interfaceScale_; }
    void setInterfaceScale(double v);

    Control* focus() const { return focus_; }
    void setFocus(Control* control);

    // Frames drawn over the form around some of its controls, in one colour (red + 256 * green + 65536 *
    // blue): the highlight of keyboard play and the shown hotspots. They belong to no control and change
    // nothing the game reads; a control that goes takes its frame with it.
    const std::vector<const Control*>& frames() const { return frames_; }
    int32_t frameColour() const { return frameColour_; }
    void setFrames(std::vector<const Control*> controls, int32_t colour);

    void setObserver(FormObserver* observer);
    FormObserver* observer() const { return observer_; }

    using Handler = std::function<void(Control* control, const Event& event)>;
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // Hands an event to the handler; control is nullptr for events of the form itself. True when the handler
    // took it (takeEvent): the backend then gives it to nothing else, such as a widget's own use of a key.
    bool raise(Control* control, const Event& event);
    // For the handler: the event it handles is the game's alone.
    void takeEvent() { taken_ = true; }

    // For Control's setters.
    void notifyChanged(Control& control, Property property);

private:
    void notifyForm(Property property);
    Control& create(ControlKind kind, const QString& name, std::optional<int> index, Control* container,
                    const Control* element0);

    QString name_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<const Control*> loaded_; // elements created by load
    std::vector<Control*> zOrder_; // back to front, all containers mixed
    QString caption_;
    int32_t backColor_ = 0x8000000D;
    FontSpec font_;
    Pointer pointer_;
    bool visible_ = false;
    bool windowed_ = false;
    double interfaceScale_ = 1;
    double width_ = 1366, height_ = 768;
    Control* focus_ = nullptr;
    std::vector<const Control*> frames_;
    int32_t frameColour_ = 0;
    FormObserver* observer_ = nullptr;
    Handler handler_;
    bool taken_ = false;
};
