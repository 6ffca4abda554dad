#include "toolkit/qt/qtplatform.h"

#include "data/errors.h"
#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/controlwidgets.h"
#include "toolkit/qt/formview.h"
#include "toolkit/qt/interfacescale.h"
#include "toolkit/qt/soundthread.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStandardPaths>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

namespace {

// GStreamer ranks the MP3 decoders of its FFmpeg plugin above mpg123's. Loading that plugin for the
// background music maps FFmpeg's codec and filter libraries and everything they link (some 30 MB resident
// of a program of 95); mpg123 decodes the same files. So those decoders go last, before the media framework
// starts (it reads the ranks once, when the first player is made). Videos still find FFmpeg's video
// decoders, and a ranking the user set comes after ours and wins.
void preferSmallMusicDecoders()
{
    const QByteArray ours = "avdec_mp3:NONE,avdec_mp3float:NONE,avdec_mp2float:NONE";
    const QByteArray theirs = qgetenv("GST_PLUGIN_FEATURE_RANK");
    qputenv("GST_PLUGIN_FEATURE_RANK", theirs.isEmpty() ? ours : ours + ',' + theirs);
}

} // namespace

// A session that ends (the player logs out, the machine shuts down) must never wait on the game: the session
// manager may forbid questions, and a question nobody answers would hold the logout. The game ends at once.
QtPlatform::QtPlatform()
{
    preferSmallMusicDecoders();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setStyle(new VisibleFocusStyle(new InterfaceScaleStyle(QApplication::style()->name())));
        installGameAccessibility();
    }
    setApplicationInterfaceScale(1.0);
    if (qGuiApp) {
        QObject::connect(
            qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp,
            [this](QSessionManager& manager) {
                sessionEnding_ = true;
                manager.setRestartHint(QSessionManager::RestartNever);
                endProgram(0);
            },
            Qt::DirectConnection);
    }
}

QtPlatform::~QtPlatform()
{
    sound_.reset();
    views_.clear();
}

void QtPlatform::attach(Form& form)
{
    views_.push_back(std::make_unique<FormView>(*this, form));
    form.setObserver(views_.back().get());
}

FormView* QtPlatform::viewOf(const Form& form) const
{
    for (const auto& view : views_)
        if (&view->form() == &form)
            return view.get();
    return nullptr;
}

QWidget* QtPlatform::widgetOf(const Control& control) const
{
    FormView* view = viewOf(control.form());
    return view ? view->widgetOf(control) : nullptr;
}

QWidget* QtPlatform::dialogParent() const
{
    for (const auto& view : views_)
        if (view->window()->isVisible())
            return view->window();
    return nullptr;
}

// ---- message boxes

namespace {

// The game speaks German, so its questions are answered in German whatever the system's language is.
struct BoxButton {
    QMessageBox::StandardButton button;
    int result;
    const char16_t* caption;
};

std::vector<BoxButton> boxButtons(int buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel:
        return {{QMessageBox::Ok, MsgResult::Ok, u"OK"}, {QMessageBox::Cancel, MsgResult::Cancel, u"Abbrechen"}};
    case MsgButtons::YesNo:
        return {{QMessageBox::Yes, MsgResult::Yes, u"Ja"}, {QMessageBox::No, MsgResult::No, u"Nein"}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgResult::Yes, u"Ja"},
                {QMessageBox::No, MsgResult::No, u"Nein"},
                {QMessageBox::Cancel, MsgResult::Cancel, u"Abbrechen"}};
    default:
        return {{QMessageBox::Ok, MsgResult::Ok, u"OK"}};
    }
}

// What closing the box answers: Cancel where there is one; a Yes/No box has no Cancel, and closing it says
// No, so that a question is never answered Yes by accident; a box with only OK answers OK.
int closingResult(int buttons)
{
    switch (buttons) {
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
        return MsgResult::Cancel;
    default:
        return MsgResult::Ok;
    }
}

// End-to-end tests read what the player was told: with FABELKRAFT_MESSAGE_LOG naming a file, every box is
// appended to it as one line, title and text separated by a tab, line breaks written as "\n".
void logMessageBox(const QString& title, const QString& text)
{
    const QString file = qEnvironmentVariable("FABELKRAFT_MESSAGE_LOG");
    if (file.isEmpty())
        return;
    QFile log(file);
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    QString line = title + u'\t' + text;
    line.replace(u'\n', QStringLiteral("\\n"));
    log.write((line + u'\n').toUtf8());
}

QString boxText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// A message box wraps its text at a width of its own toolkit's size (500 pixels); drawn at a larger scale, its
// text would stand in a narrow column of many lines. The text gets as much room as it would have at the
// toolkit's size, up to the widest box the toolkit makes (1000 pixels) less its margins.
void widenForScale(QMessageBox& box, double scale)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (scale <= 1.0 || !label)
        return;
    int widest = 0;
    for (const QString& line : label->text().split(u'\n'))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    label->setMinimumWidth(std::min({widest, int(500 * scale), 900}));
}

} // namespace

int QtPlatform::messageBox(const QString& text, int buttons, MsgIcon icon, const QString& title)
{
    if (endRequested_)
        return closingResult(buttons);
    tellBoxShown(text, buttons, title);
    handBack();
    QMessageBox box(dialogParent());
    box.setWindowTitle(title.isEmpty() ? kProgramTitle : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(boxText(text));
    logMessageBox(box.windowTitle(), box.text());
    box.setIcon(icon == MsgIcon::Error ? QMessageBox::Critical
                : icon == MsgIcon::Question ? QMessageBox::Question
                                            : QMessageBox::NoIcon);
    widenForScale(box, interfaceScale_);
    const std::vector<BoxButton> shown = boxButtons(buttons);
    std::vector<std::pair<QPushButton*, int>> results;
    for (const BoxButton& b : shown) {
        QPushButton* button = box.addButton(b.button);
        button->setText(QString::fromUtf16(b.caption));
        results.emplace_back(button, b.result);
    }
    box.setDefaultButton(results.front().first);
    const int closing = closingResult(buttons);
    for (const auto& [button, result] : results)
        if (result == closing)
            box.setEscapeButton(button);
    box.exec();
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    return closing;
}

// The box is the toolkit's own; its answer is the text as typed, blanks and all.
std::optional<QString> QtPlatform::inputBox(const QString& prompt, const QString& title, const QString& value)
{
    if (endRequested_)
        return std::nullopt;
    handBack();
    QInputDialog box(dialogParent());
    box.setWindowTitle(title.isEmpty() ? kProgramTitle : title);
    box.setLabelText(prompt);
    box.setTextValue(value);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Abbrechen"));
    logMessageBox(box.windowTitle(), prompt);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

// ---- the list to read, the screen reader

// The list opens at its last entry, the newest; Escape or "Schließen" closes it.
void QtPlatform::showList(const QString& title, const QStringList& items)
{
    if (endRequested_)
        return;
    handBack();
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setAccessibleName(title);
    list->addItems(items);
    list->setCurrentRow(int(items.size()) - 1);
    list->setWordWrap(true);
    // Larger than the desktop's lists: the list is there for players who read slowly.
    QFont font = list->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    list->setFont(font);
    list->setSpacing(3);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (QWidget* parent = dialogParent())
        dialog.resize(parent->width() * 2 / 3, parent->height() * 2 / 3);
    logMessageBox(title, items.join(u'\n'));
    list->setFocus();
    dialog.exec();
    // The game's window takes the keys again, also where no window manager gives it back its focus.
    if (QWidget* parent = dialogParent())
        parent->activateWindow();
}

void QtPlatform::announce(const QString& text)
{
    if (endRequested_)
        return;
    for (const auto& view : views_)
        if (view->window()->isVisible())
            view->announce(text);
}

// ---- clipboard, screen, time

void QtPlatform::clearClipboard() { QGuiApplication::clipboard()->clear(); }
void QtPlatform::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
QString QtPlatform::clipboardText() const { return QGuiApplication::clipboard()->text(); }

namespace {
QSize screenPixels()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize(1366, 768);
}
} // namespace

double QtPlatform::screenWidthTwips() const { return screenPixels().width() * kTwipsPerPixel; }
double QtPlatform::screenHeightTwips() const { return screenPixels().height() * kTwipsPerPixel; }
double QtPlatform::twipsPerPixelX() const { return kTwipsPerPixel; }
double QtPlatform::twipsPerPixelY() const { return kTwipsPerPixel; }

void QtPlatform::processEvents()
{
    handBack();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Qt's event loop sleeps in the system until an event (a timer, input, a message of the media framework)
// comes; every event that has run may have brought the wait to its end.
void QtPlatform::runEventsUntil(const std::function<bool()>& done)
{
    handBack();
    while (!endRequested_ && !done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        handBack();
    }
}

void QtPlatform::setInterfaceScale(double scale)
{
    interfaceScale_ = scale;
    setApplicationInterfaceScale(scale);
}

void QtPlatform::handBack()
{
    for (const auto& view : views_)
        view->applyPending();
}

// Games expect "wait" to stop everything: the thread sleeps, and what falls due meanwhile runs afterwards.
void QtPlatform::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

// One sound at a time: the new one cuts the one still playing. A missing file plays nothing. The sound plays
// on a thread of its own, so that it goes on through a "wait".
void QtPlatform::playSound(const QString& realPath)
{
    if (endRequested_)
        return;
    if (!sound_)
        sound_ = std::make_unique<SoundThread>();
    sound_->play(realPath);
}

// ---- pictures of the window

// What the screen shows of the window, videos included; where the window system gives no picture of its
// screen (some Wayland desktops), the widgets drawn once more.
QImage QtPlatform::windowPicture(const Form& form) const
{
    FormView* view = viewOf(form);
    if (!view || !view->window()->isVisible())
        return {};
    QWidget* window = view->window();
    QPixmap picture;
    if (QScreen* screen = window->screen())
        picture = screen->grabWindow(window->winId());
    if (picture.isNull() || picture.size() != window->size() * picture.devicePixelRatio())
        picture = window->grab();
    return picture.toImage();
}

double QtPlatform::devicePixelRatio() const
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? std::max(1.0, double(screen->devicePixelRatio())) : 1.0;
}

QString QtPlatform::picturesFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// ---- menus and the end

void QtPlatform::popupMenu(Form& owner, const PopupMenu& menu)
{
    if (endRequested_)
        return;
    handBack();
    QMenu popup(dialogParent());
    popup.setTitle(menu.caption);
    for (const MenuEntry& entry : menu.entries) {
        if (!entry.visible)
            continue;
        if (entry.separator) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(entry.caption);
        action->setEnabled(entry.enabled);
        action->setData(entry.name);
    }
    QAction* chosen = popup.exec(QCursor::pos());
    if (!chosen)
        return;
    Event e;
    e.type = EventType::MenuClick;
    e.menuEntry = chosen->data().toString();
    owner.raise(nullptr, e);
}

// ---- the editor's file chooser and choice list

// Qt's own chooser, the same on every desktop, in German like the rest of the game. Its name box takes a
// whole path: Enter on an existing file accepts it wherever it lies.
QString QtPlatform::chooseFile(const QString& title, const QString& startFolder, const QString& filter)
{
    if (endRequested_)
        return {};
    handBack();
    QFileDialog chooser(dialogParent(), title, startFolder, filter);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    chooser.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    chooser.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    chooser.setLabelText(QFileDialog::Accept, QStringLiteral("Öffnen"));
    chooser.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (chooser.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = chooser.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

// A list view chooses an item by the first characters typed, as every list does; Enter reaches the dialog's
// default button, Escape closes the dialog.
int QtPlatform::chooseFromList(const QString& title, const QStringList& items, int current)
{
    if (endRequested_ || items.isEmpty())
        return -1;
    handBack();
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->addItems(items);
    list->setCurrentRow(std::clamp(current, 0, int(items.size()) - 1));
    list->setMinimumWidth(420);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return list->currentRow();
}

void QtPlatform::endProgram(int exitStatus)
{
    if (!endRequested_) {
        endRequested_ = true;
        exitStatus_ = exitStatus;
    }
    if (sound_)
        sound_->stop();
    for (const auto& view : views_)
        view->shutDown();
    QCoreApplication::exit(exitStatus_);
}

void QtPlatform::deliver(const std::function<void()>& call)
{
    if (endRequested_)
        return;
    struct HandBack {
        QtPlatform& platform;
        ~HandBack() { platform.handBack(); }
    } handBack{*this};
    try {
        call();
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        if (failureHandler_) {
            try {
                if (failureHandler_(error))
                    return;
            } catch (...) {
                error = std::current_exception();
            }
        }
        showEscaped(error);
    }
}

void QtPlatform::showEscaped(std::exception_ptr error)
{
    QString text = QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.");
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QStringLiteral("Ein unerwarteter Fehler ist aufgetreten: %1").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    try {
        messageBox(text, MsgButtons::Ok, MsgIcon::Error, kProgramTitle);
    } catch (...) {
    }
}
