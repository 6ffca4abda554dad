// The Qt platform: the real window system under the game. It mirrors every attached form as widgets
// (FormView), shows message boxes and popup menus, owns the clipboard, the screen size, sleeping, sound
// effects and the end of the program. main() creates one before the game and asks it afterwards whether the
// game asked to end, and with which status.
//
// Everything the game runs from a Qt event goes through deliver(): whatever it throws is caught there, so no
// exception ever unwinds into Qt's event loop. The game's own event boundary catches its errors first; what
// still arrives here goes to the failure handler that main() installs, and otherwise into a message box.
#pragma once

#include "toolkit/platform.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class FormView;
class SoundThread;
class QWidget;

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    void attach(Form& form) override;
    int messageBox(const QString& text, int buttons, MsgIcon icon, const QString& title) override;
    using Platform::messageBox;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& value) override;
    void showList(const QString& title, const QStringList& items) override;
    void announce(const QString& text) override;
    void clearClipboard() override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    double screenWidthTwips() const override;
    double screenHeightTwips() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    void processEvents() override;
    void runEventsUntil(const std::function<bool()>& done) override;
    void sleep(int ms) override;
    void playSound(const QString& realPath) override;
    void popupMenu(Form& owner, const PopupMenu& menu) override;
    QString chooseFile(const QString& title, const QString& startFolder, const QString& filter) override;
    int chooseFromList(const QString& title, const QStringList& items, int current) override;
    QImage windowPicture(const Form& form) const override;
    QString picturesFolder() const override;
    double devicePixelRatio() const override;
    void endProgram(int exitStatus) override;
    bool ending() const override { return endRequested_; }

    // Whether the game asked to end (endProgram, or the window was closed), and the status it gave.
    bool endRequested() const { return endRequested_; }
    int exitStatus() const { return exitStatus_; }

    // Runs a call into the game from a Qt event, catching everything; does nothing once the program ends.
    void deliver(const std::function<void()>& call);
    // Decides about an exception that escaped the game's own boundary: true when it was dealt with. Without
    // one, or when it returns false, the exception's text is shown in a message box and the game goes on.
    using FailureHandler = std::function<bool(std::exception_ptr)>;
    void setFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }

    // True once the desktop session is ending: the session manager asked the program to commit its data.
    // The game can no longer ask its player anything then, so closing its window ends it at once.
    bool sessionEnding() const { return sessionEnding_; }

    // The interface scale of the form on screen: message boxes, menus, tool tips and dialogs are drawn at it.
    void setInterfaceScale(double scale);

    // What the game changed is brought to the widgets before the event loop runs again (painting, input):
    // called wherever the game hands control back to it.
    void handBack();

    // The mirror of a form, and the widget of a control: for tests of the backend.
    FormView* viewOf(const Form& form) const;
    QWidget* widgetOf(const Control& control) const;

private:
    QWidget* dialogParent() const;
    void showEscaped(std::exception_ptr error);

    std::vector<std::unique_ptr<FormView>> views_;
    std::unique_ptr<SoundThread> sound_; // made at the first sound
    FailureHandler failureHandler_;
    bool endRequested_ = false;
    bool sessionEnding_ = false;
    int exitStatus_ = 0;
    double interfaceScale_ = 1.0;
};
