// The mirror of one form as real widgets. The form view is the form's observer: it builds one widget per
// control in creation order, parented to the widget of the control's container, and follows every change of
// the model. Input on the widgets (clicks, buttons, pointer moves, keys, timer ticks, the end of media) goes
// back to the model as events through Form::raise, each delivered at the backend's edge so that nothing the
// game throws reaches Qt's event loop. Only forms that the game makes visible are shown; the hidden menu form
// is never shown.
//
// formview.cpp builds and removes the widgets, formsync.cpp brings them up to every change of the model,
// formwindow.cpp looks after the window as a whole (the stacking order, its frame, the focus, the frames the
// model draws over it), and forminput.cpp hands the input back. What a screen reader reads of the widgets
// is accessibility.cpp's.
#pragma once

#include "toolkit/form.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class FormWindow;
class MediaView;
class QTimer;
class QWidget;
class QtPlatform;
class QMouseEvent;
struct Event;

class FormView : public QObject, public FormObserver {
    Q_OBJECT
public:
    FormView(QtPlatform& platform, Form& form);
    ~FormView() override;

    Form& form() const { return form_; }
    QWidget* window() const;
    // The widget that shows a control (the video widget for a media player), nullptr for timers and for
    // media players that are not made yet.
    QWidget* widgetOf(const Control& control) const;
    // The Qt timer of a timer control, the media view of a media player (nullptr until it is made: the
    // players are made after the window's first picture, or when the game needs one after that).
    QTimer* timerOf(const Control& control) const;
    MediaView* mediaOf(const Control& control) const;
    // Stops every timer and player: the program is ending.
    void shutDown();
    // Brings what the widgets follow only once per turn of the event loop up to the model: the z-order of
    // the containers whose order changed, the window's font, and what a screen reader lists.
    void applyPending();

    // The control a widget of this view shows; nullptr for any other widget.
    Control* controlOfWidget(const QObject* widget) const { return controlsByWidget_.value(const_cast<QObject*>(widget)); }
    // The widget over the whole window that draws the model's frames (shown only while there are any).
    QWidget* framesOverlay() const;
    // A screen reader pressed the widget's control: an object is clicked as the left button clicks it, a
    // slot double-clicked.
    void pressFromScreenReader(QWidget* widget);
    // Tells a screen reader the text (the window's notification).
    void announce(const QString& text);

    void controlAdded(Control& control) override;
    void controlRemoving(Control& control) override;
    void controlChanged(Control& control, Property property) override;
    void formChanged(Property property) override;
    void zOrderChanged(Control* container) override;
    void focusChanged(Control* control) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct View;

    void build(Control& control);
    void registerWidget(View& view);
    void startMedia();
    void makeMedia(View& view);
    QWidget* createWidget(Control& control, QWidget* parent);
    QWidget* createCodeEdit(QWidget* parent);
    void syncAll(View& view);
    void sync(View& view, Property property);
    void syncForm();
    void syncFrame();
    void syncColours(View& view);
    void syncTimer(View& view);
    void syncList(View& view);
    void syncEnabled(View& view);
    void syncAccessible(View& view);
    void placeChildren(Control& container);
    void rescale(const Control* root);
    void placeInStack(Control& control);
    void restack(Control* container);
    void postPending();
    QWidget* containerWidget(const Control* container) const;
    Control* controlOf(QObject* widget) const { return controlsByWidget_.value(widget); }
    bool mouseEvent(QWidget* widget, Control* control, QEvent* event);
    bool keyEvent(QWidget* widget, Control* control, QEvent* event);
    bool mouseReleased(QWidget* widget, Control* control, QMouseEvent* mouse, Event e);
    void deliver(Control* control, const Event& event);
    void qtFocusChanged(QWidget* now);
    void closeRequested();
    void syncFrames();
    void keepFramesOnTop();

    QtPlatform& platform_;
    Form& form_;
    std::unique_ptr<FormWindow> window_;
    std::unordered_map<const Control*, std::unique_ptr<View>> views_;
    QHash<QObject*, Control*> controlsByWidget_;
    QPointer<QWidget> pressedWidget_; // a non-button pressed with the left button: a click if released inside
    bool syncing_ = false;            // a change is going from the model to the widgets, not back
    std::vector<Control*> restacks_;  // containers whose z-order changed (nullptr: the window itself)
    bool windowFontPending_ = false;
    bool pendingPosted_ = false;
    QPointer<QWidget> overlay_;       // draws the form's frames
    QPointer<QWidget> announcer_;     // what a screen reader is told
    bool accessibleOrderPending_ = false; // a control's role changed: the screen reader reads the lists again
    bool mediaStarted_ = false;       // the media players are made (see startMedia)
    bool mediaScheduled_ = false;
    static constexpr int kLatestMediaStart = 2000; // ms after the window is made
};
