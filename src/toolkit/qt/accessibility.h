// The screen reader's view of the game window (Qt's accessibility, which the desktop's screen reader reads
// through AT-SPI). Qt describes its own widgets; here the game's own ones get what the model says of their
// controls (Control::accessible): the window lists its controls but the place's objects and what is hidden,
// the place area is a group that holds the objects, each object and each filled slot is a button whose press
// action clicks it as the left button does (an object) or double-clicks it (a slot), the status line is a
// status bar, the chooser a dialog and the achievement box an alert. A notification that no one sees carries
// what the game announces (a new place, a status text, an achievement): the screen reader speaks it as it
// shows.
#pragma once

class FormView;
class QString;
class QWidget;

// Installs the factory that gives the game's widgets their interfaces; the first call does it.
void installGameAccessibility();

// The widget shows a control of the view (or is the view's window): its interface asks the view about it.
// Forgets an interface made for the widget before it was marked (while it was being built).
void markAccessible(QWidget* widget, FormView* view);

// The invisible notification of a window, and what it tells.
QWidget* makeAnnouncer(QWidget* window);
void announceThrough(QWidget* announcer, const QString& text);

// The controls that the widget's interface holds may have changed (an object became one that does something,
// or none); the screen reader reads them again.
void accessibleChildrenChanged(QWidget* widget);
