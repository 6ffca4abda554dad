// The form view following the model: every change of a control's properties goes out to its widget, timer
// or media view. A change made here never comes back to the model as the user's input (syncing_).
#include "toolkit/qt/formview.h"

#include "toolkit/colour.h"
#include "toolkit/qt/codeedit.h"
#include "toolkit/qt/controlwidgets.h"
#include "toolkit/qt/formview_p.h"
#include "toolkit/qt/inputmapping.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

Qt::Alignment labelAlignment(const Control& c)
{
    return (c.centred() ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

// The frame of a label or text box: none, a sunken 3D line or a flat line.
void applyFrame(QFrame* frame, const Control& c)
{
    if (c.borderStyle() == 0) {
        frame->setFrameStyle(QFrame::NoFrame);
        return;
    }
    frame->setFrameStyle(c.appearance() == 1 ? (QFrame::Panel | QFrame::Sunken) : (QFrame::Box | QFrame::Plain));
    frame->setLineWidth(1);
}

// Blanks in front of a left-aligned label's caption are a margin: a status line shows " " before every text.
// As leading blanks they would start only the first line of a wrapped text further in; as an indent of their
// width every line starts at the same place, and a text of one line stands where it always stood.
void syncLabelText(QLabel* label, const Control& c)
{
    const QString shown = labelText(c.caption());
    qsizetype blanks = 0;
    if (!c.centred()) {
        while (blanks < shown.size() && shown[blanks] == u' ')
            ++blanks;
    }
    label->setIndent(blanks ? label->fontMetrics().horizontalAdvance(QString(blanks, u' ')) : 0);
    label->setText(shown.mid(blanks));
}

// The model's cursor, where the text has one.
void syncCursor(QPlainTextEdit* edit, const Control& c)
{
    if (edit->toPlainText() != c.text() || edit->textCursor().position() == c.cursorPosition())
        return;
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(int(c.cursorPosition()));
    edit->setTextCursor(cursor);
}

// A button's picture at its natural size times the form's interface scale, never larger than the button's
// inside, made smooth for the pixels the screen has.
void syncButtonPicture(QPushButton* button, const Control& c)
{
    const QImage& picture = c.picture().image;
    if (picture.isNull()) {
        button->setIcon(QIcon());
        return;
    }
    const QSize room = pixelRect(c).size() - QSize(6, 6);
    QSize size = (QSizeF(picture.size()) * c.form().interfaceScale()).toSize();
    if (!room.isEmpty() && (size.width() > room.width() || size.height() > room.height()))
        size = size.scaled(room, Qt::KeepAspectRatio);
    const qreal ratio = button->devicePixelRatioF();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    QPixmap pixmap = QPixmap::fromImage(
        picture.size() == pixels ? picture : picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    button->setIcon(QIcon(pixmap));
    button->setIconSize(size);
}

} // namespace

// The form's interface scale changed, or whether a control follows it: the places, sizes, fonts and button
// pictures of what it concerns are drawn anew (everything, for the form; the control and what it holds).
void FormView::rescale(const Control* root)
{
    for (auto& [control, view] : views_) {
        bool concerned = !root;
        for (const Control* c = control; c && !concerned; c = c->container())
            concerned = c == root;
        if (!concerned || !view->widget)
            continue;
        sync(*view, Property::Geometry);
        sync(*view, Property::Font);
        if (control->kind() == ControlKind::CommandButton)
            sync(*view, Property::Picture);
    }
}

void FormView::controlChanged(Control& control, Property property)
{
    auto it = views_.find(&control);
    if (it != views_.end())
        sync(*it->second, property);
}

void FormView::syncAll(View& view)
{
    static constexpr Property kAll[] = {
        Property::Geometry, Property::Caption, Property::Text,     Property::Font,      Property::BackColor,
        Property::BorderStyle, Property::Picture, Property::Pointer, Property::ToolTip, Property::Alignment,
        Property::ListItems, Property::Enabled, Property::Timer,    Property::Visible,   Property::TextSpans,
        Property::Accessible,
    };
    syncing_ = true;
    for (Property p : kAll)
        sync(view, p);
    syncing_ = false;
}

void FormView::sync(View& view, Property property)
{
    Control& c = *view.control;
    if (view.mediaToCome && mediaStarted_ && (property == Property::MediaUrl || property == Property::MediaState))
        makeMedia(view);
    if (view.timer) {
        if (property == Property::Timer || property == Property::Enabled)
            syncTimer(view);
        return;
    }
    if (view.media)
        view.media->sync(property);
    QWidget* w = view.widget;
    if (!w)
        return;
    const bool wasSyncing = syncing_;
    syncing_ = true;
    switch (property) {
    case Property::Geometry:
        w->setGeometry(pixelRect(c));
        if (auto* box = dynamic_cast<PictureBoxView*>(w))
            box->contentChanged();
        if (auto* image = dynamic_cast<ImageView*>(w))
            image->update();
        if (overlay_ && std::find(form_.frames().begin(), form_.frames().end(), &c) != form_.frames().end())
            overlay_->update();
        break;
    case Property::Caption:
        if (auto* button = dynamic_cast<QPushButton*>(w))
            button->setText(c.caption());
        else if (auto* label = dynamic_cast<QLabel*>(w))
            syncLabelText(label, c);
        break;
    case Property::Text:
        if (auto* line = dynamic_cast<QLineEdit*>(w)) {
            if (line->text() != c.text())
                line->setText(c.text());
        } else if (auto* plain = dynamic_cast<QPlainTextEdit*>(w)) {
            if (plain->toPlainText() != c.text()) {
                plain->setPlainText(c.text());
                syncCursor(plain, c);
            }
        }
        break;
    case Property::Cursor:
        if (auto* plain = dynamic_cast<QPlainTextEdit*>(w))
            syncCursor(plain, c);
        break;
    case Property::TextSpans:
        if (auto* code = dynamic_cast<CodeEdit*>(w))
            code->setSpans(c.textSpans());
        break;
    case Property::Choices:
        if (auto* code = dynamic_cast<CodeEdit*>(w))
            code->showChoices(c.choices());
        break;
    case Property::Font:
        w->setFont(qtFont(c.font(), c.drawnScale()));
        if (auto* label = dynamic_cast<QLabel*>(w))
            syncLabelText(label, c);
        break;
    case Property::Visible:
        w->setVisible(c.visible());
        if (overlay_ && std::find(form_.frames().begin(), form_.frames().end(), &c) != form_.frames().end())
            overlay_->update();
        break;
    case Property::Accessible:
        syncAccessible(view);
        break;
    case Property::Enabled:
        syncEnabled(view);
        break;
    case Property::BackColor:
    case Property::ForeColor:
    case Property::Transparent:
        syncColours(view);
        break;
    case Property::BorderStyle:
    case Property::Appearance:
        if (auto* frame = dynamic_cast<QFrame*>(w); frame && c.kind() != ControlKind::PictureBox)
            applyFrame(frame, c);
        if (auto* line = dynamic_cast<QLineEdit*>(w))
            line->setFrame(c.borderStyle() == 1);
        if (auto* box = dynamic_cast<PictureBoxView*>(w)) {
            box->contentChanged();
            placeChildren(c);
        }
        w->update();
        break;
    case Property::Picture:
    case Property::Drawing:
    case Property::Stretch:
    case Property::AutoSize:
    case Property::AutoRedraw:
        if (auto* image = dynamic_cast<ImageView*>(w))
            image->pictureChanged();
        else if (auto* box = dynamic_cast<PictureBoxView*>(w))
            box->contentChanged();
        else if (auto* button = dynamic_cast<QPushButton*>(w))
            syncButtonPicture(button, c);
        break;
    case Property::InterfaceScale:
        rescale(&c);
        break;
    case Property::Pointer:
        w->setCursor(qtCursor(c.pointer()));
        break;
    case Property::ToolTip:
        w->setToolTip(c.toolTip());
        break;
    case Property::Alignment:
        if (auto* label = dynamic_cast<QLabel*>(w)) {
            label->setAlignment(labelAlignment(c));
            syncLabelText(label, c);
        } else if (auto* line = dynamic_cast<QLineEdit*>(w))
            line->setAlignment(c.centred() ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        break;
    case Property::ListItems:
    case Property::FileList:
    case Property::ListIndex:
        syncList(view);
        break;
    default:
        break;
    }
    syncing_ = wasSyncing;
}

void FormView::syncColours(View& view)
{
    Control& c = *view.control;
    QWidget* w = view.widget;
    QPalette palette = w->palette();
    switch (c.kind()) {
    case ControlKind::Label:
        palette.setColor(QPalette::WindowText, colourFromNumber(c.foreColor()));
        palette.setColor(QPalette::Window, colourFromNumber(c.backColor()));
        w->setPalette(palette);
        w->setAutoFillBackground(!c.transparent());
        break;
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::FileListBox:
        palette.setColor(QPalette::Base, colourFromNumber(c.backColor()));
        palette.setColor(QPalette::Text, colourFromNumber(c.foreColor()));
        w->setPalette(palette);
        break;
    case ControlKind::PictureBox:
        palette.setColor(QPalette::Window, colourFromNumber(c.backColor()));
        w->setPalette(palette);
        static_cast<PictureBoxView*>(w)->contentChanged();
        break;
    default:
        // Buttons keep the look of the desktop's buttons, as the toolkit's standard buttons do.
        break;
    }
}

// The screen reader reads the name and description the model gives; a control whose role changed may have
// come into a list or gone from one (an object that now does something, a slot emptied).
void FormView::syncAccessible(View& view)
{
    const AccessibleText& accessible = view.control->accessible();
    QWidget* w = view.widget;
    if (w->accessibleName() != accessible.name)
        w->setAccessibleName(accessible.name);
    if (w->accessibleDescription() != accessible.description)
        w->setAccessibleDescription(accessible.description);
    if (view.role != accessible.role) {
        view.role = accessible.role;
        accessibleOrderPending_ = true;
        postPending();
    }
}

// A disabled image or label lets the pointer through to what lies beneath it, as if it were not there.
void FormView::syncEnabled(View& view)
{
    Control& c = *view.control;
    view.widget->setEnabled(c.enabled());
    if (c.isLightweight())
        view.widget->setAttribute(Qt::WA_TransparentForMouseEvents, !c.enabled());
}

// A timer without interval or not enabled is stopped; every notice of the model restarts the count.
void FormView::syncTimer(View& view)
{
    const Control& c = *view.control;
    if (c.enabled() && c.interval() > 0)
        view.timer->start(c.interval());
    else
        view.timer->stop();
}

void FormView::syncList(View& view)
{
    auto* list = dynamic_cast<QListWidget*>(view.widget.data());
    if (!list)
        return;
    const Control& c = *view.control;
    const bool wasSyncing = syncing_;
    syncing_ = true;
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    if (shown != c.listItems()) {
        list->clear();
        list->addItems(c.listItems());
    }
    if (list->currentRow() != c.listIndex())
        list->setCurrentRow(c.listIndex());
    syncing_ = wasSyncing;
}

// Children of a picture box sit inside its border, so they move when the border changes.
void FormView::placeChildren(Control& container)
{
    for (auto& [control, view] : views_) {
        if (control->container() == &container && view->widget)
            view->widget->setGeometry(pixelRect(*control));
    }
}
