// The form view's own record of one control, for the files that build and follow the widgets (formview.cpp,
// formsync.cpp): the widget that shows the control, or its Qt timer, or its media view once that is made.
#pragma once

#include "toolkit/qt/formview.h"
#include "toolkit/qt/mediaview.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

struct FormView::View {
    Control* control = nullptr;
    QPointer<QWidget> widget;
    QTimer* timer = nullptr;
    std::unique_ptr<MediaView> media;
    bool mediaToCome = false; // a media player whose real player is not made yet
    AccessRole role = AccessRole::Default; // the role the screen reader was last shown
};
