// Platform: what the game needs of the system around its forms. Message boxes, the clipboard, the screen,
// running pending events, sleeping, sound effects, popup menus, a list to read, what a screen reader is told,
// the editor's file chooser and choice list, and ending the program. The Qt backend
// (toolkit/qt) implements it over the real window; the headless backend (toolkit/headless) over a virtual
// clock, for tests. A platform also mirrors the forms that are attached to it.
#pragma once

#include "data/errors.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace MsgButtons {
constexpr int Ok = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
}

enum class MsgIcon { None, Error, Question };

namespace MsgResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}

inline const QString kProgramTitle = QStringLiteral("Fabelkraft");

class Platform {
public:
    virtual ~Platform() = default;

    // Mirrors a form: creates what it holds and follows every later change.
    virtual void attach(Form& form) = 0;

    // Modal; 1 OK, 2 Cancel, 6 Yes, 7 No; closing the box counts as Cancel.
    virtual int messageBox(const QString& text, int buttons, MsgIcon icon, const QString& title) = 0;
    int messageBox(const QString& text, int buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None)
    {
        return messageBox(text, buttons, icon, kProgramTitle);
    }

    // The box that reports an error (OK, the error icon): the text as shown and the error it tells of. A
    // backend that keeps the boxes it showed keeps the error's place beside them.
    virtual int errorBox(const QString& text, const RuntimeError& error, const QString& title)
    {
        (void)error;
        return messageBox(text, MsgButtons::Ok, MsgIcon::Error, title);
    }

    // Asks for a line of text with OK and Cancel, starting from `value`; nothing when the user cancels.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& value) = 0;

    // Told of every message box as it comes up, before it is shown (the game's message log listens); one
    // listener at a time, none to stop.
    using BoxListener = std::function<void(const QString& text, int buttons, const QString& title)>;
    void setBoxListener(BoxListener listener) { boxListener_ = std::move(listener); }

    // A list of texts for the player to read, scroll and close (with Escape), modal, the last one chosen;
    // a screen reader reads it as a list.
    virtual void showList(const QString& title, const QStringList& items) = 0;
    // Tells a screen reader, if one follows the game, a text to speak now; nothing shows.
    virtual void announce(const QString& text) = 0;

    virtual void clearClipboard() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;

    // Screen size in twips and the twips per pixel in each direction.
    virtual double screenWidthTwips() const = 0;
    virtual double screenHeightTwips() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;

    // Lets pending events (timer ticks, clicks, painting) run, then returns.
    virtual void processEvents() = 0;
    // Runs events (timer ticks, clicks, painting) until done() holds, checking it after each; the thread
    // sleeps while no event comes, so a wait costs nothing but the events it serves. Returns at once when
    // done() holds already, and as soon as the end is requested (no event comes after that).
    virtual void runEventsUntil(const std::function<bool()>& done) = 0;
    // Blocks the thread; nothing runs meanwhile, events that fall due are handled afterwards.
    virtual void sleep(int ms) = 0;
    // Plays a WAV file without blocking; a new sound cuts the one still playing; a missing file plays nothing.
    virtual void playSound(const QString& realPath) = 0;
    // Opens a popup menu of the form owner at the pointer; the choice comes back as a MenuClick event.
    virtual void popupMenu(Form& owner, const PopupMenu& menu) = 0;
    // A modal file chooser of the toolkit's own (never the desktop's), opened in the start folder (a real
    // path) and showing the files the filter names ("Bilder (*.jpg *.png)"); a full path typed into its name
    // box and Enter take that file wherever it lies. The real path of the chosen file, or "" when the chooser
    // was closed without one.
    virtual QString chooseFile(const QString& title, const QString& startFolder, const QString& filter) = 0;
    // A modal list to choose one item from, opened with the item `current` chosen; typing the first
    // characters of an item chooses it, Enter or a double click takes the chosen one, Escape closes the list.
    // The index of the item taken, or -1 when none was.
    virtual int chooseFromList(const QString& title, const QStringList& items, int current) = 0;
    // The form as it looks on the screen now, at its size in pixels; a null image when it cannot be taken.
    virtual QImage windowPicture(const Form& form) const = 0;
    // The user's folder for pictures (where screenshots go); "" when the system names none.
    virtual QString picturesFolder() const = 0;
    // The screen's pixels per pixel of its size above (more than 1 on a desktop that scales): pictures are
    // decoded for the pixels the screen really has.
    virtual double devicePixelRatio() const { return 1.0; }
    // Ends the event loop; the program exits with the status.
    virtual void endProgram(int exitStatus) = 0;
    // True once the end is requested (by endProgram or by closing the window): no further event comes, so
    // nothing may wait on one.
    virtual bool ending() const = 0;

protected:
    // For the backends' messageBox.
    void tellBoxShown(const QString& text, int buttons, const QString& title) const
    {
        if (boxListener_)
            boxListener_(text, buttons, title);
    }

private:
    BoxListener boxListener_;
};
