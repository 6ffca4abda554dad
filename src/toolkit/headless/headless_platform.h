// The headless platform: the toolkit's contract without a window, for tests. Time is a virtual clock that
// only moves when a test (or the game, through processEvents and sleep) moves it; timers tick on it in time
// order. Message boxes, file choosers and choice lists take their answers from queues that the test fills
// and record every one shown;
// sounds, sleeps, popup menus and the end of the program are recorded; media players play nothing, and a
// test says when their media ends. Helpers raise input events as a real window would deliver them.
#pragma once

#include "toolkit/platform.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class HeadlessPlatform : public Platform, private FormObserver {
public:
    struct ShownBox {
        QString text;
        int buttons = MsgButtons::Ok;
        MsgIcon icon = MsgIcon::None;
        QString title;
        std::optional<FaultPlace> place; // an error box: the place of the error it tells of
    };
    struct PlayedSound {
        QString path;
        bool exists = false;          // whether the file was there when it was played
        int64_t startedAt = 0;        // the clock when it started
        std::optional<int64_t> cutAt; // when the next sound or the end of the program cut it; none: it plays on
    };
    struct ShownPopup {
        QString form; // the owning form's name
        QString menu; // the menu's name
    };
    struct ShownList {
        QString title;
        QStringList items;
    };
    struct ShownFileChooser {
        QString title;
        QString startFolder;
        QString filter;
    };
    struct ShownChoiceList {
        QString title;
        QStringList items;
        int current = -1;
    };

    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // Platform.
    void attach(Form& form) override;
    using Platform::messageBox;
    int messageBox(const QString& text, int buttons, MsgIcon icon, const QString& title) override;
    // Records the box with the error's place.
    int errorBox(const QString& text, const RuntimeError& error, const QString& title) override;
    // Takes the next queued input (answerNextInput); without one the user cancels. Every question is recorded.
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& value) override;
    // Records the list; it closes at once, as the player's Escape would close it.
    void showList(const QString& title, const QStringList& items) override { lists_.push_back({title, items}); }
    // Records what a screen reader would be told.
    void announce(const QString& text) override { announcements_.append(text); }
    void clearClipboard() override { clipboard_.clear(); }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    QString clipboardText() const override { return clipboard_; }
    double screenWidthTwips() const override { return screenWidth_ * kTwipsPerPixel; }
    double screenHeightTwips() const override { return screenHeight_ * kTwipsPerPixel; }
    double twipsPerPixelX() const override { return kTwipsPerPixel; }
    double twipsPerPixelY() const override { return kTwipsPerPixel; }
    // Moves the clock on by 1 ms and runs what fell due, so a loop that waits on timers makes progress.
    void processEvents() override;
    // Moves the clock from one timer that falls due to the next, running each, until done() holds or the
    // program ends; returns when no timer is left that could change anything (a real window would wait for
    // input there, which a test never gives).
    void runEventsUntil(const std::function<bool()>& done) override;
    // Moves the clock on without running anything; what fell due runs at the next advance. A sound plays on.
    void sleep(int ms) override;
    // Records the sound and when it starts; it cuts the one still playing.
    void playSound(const QString& realPath) override;
    // Records the menu; a choice queued with chooseNextPopupEntry is made before this returns, as a modal
    // menu of a real window does.
    void popupMenu(Form& owner, const PopupMenu& menu) override;
    // The form's size, filled with its background colour: what the window would show of an empty form.
    // Records the chooser and answers with the next queued path; without one it is closed without a file.
    QString chooseFile(const QString& title, const QString& startFolder, const QString& filter) override;
    // Records the choice list and answers with the next queued index; without one it is closed (Escape).
    int chooseFromList(const QString& title, const QStringList& items, int current) override;
    QImage windowPicture(const Form& form) const override;
    QString picturesFolder() const override { return picturesFolder_; }
    void endProgram(int exitStatus) override;
    bool ending() const override { return ended_; }

    // The virtual clock, in ms from the platform's creation.
    int64_t now() const { return now_; }
    // Moves the clock on and ticks every timer that falls due meanwhile, in time order (timers due at the same
    // moment in the order they were created). A handler that changes timers is respected; a timer does not
    // tick again while its own handler runs, however far the handler moves the clock.
    void advance(int64_t ms);
    const std::vector<int>& sleeps() const { return sleeps_; }
    // How often the game let events run since the platform was made: each processEvents, and each time a
    // wait woke up because timers fell due. A wait that polled would turn once for every step of the clock.
    int64_t loopTurns() const { return loopTurns_; }

    // Message boxes: the answer of the next box (1 OK, 2 Cancel, 6 Yes, 7 No); without one a box answers with
    // its first button.
    void answerNext(int result) { answers_.push_back(result); }
    // What happens while the next box is up, as events go on under a real window's modal box (a timer's
    // tick, the window closed); runs before the box answers.
    void whileNextBoxShows(std::function<void()> events) { duringBoxes_.push_back(std::move(events)); }
    const std::vector<ShownBox>& boxes() const { return boxes_; }
    // Input boxes: what the next one answers (nothing: Cancel), and the prompts of those shown.
    void answerNextInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    const QStringList& inputPrompts() const { return inputPrompts_; }
    QStringList boxTexts() const;
    void clearBoxes() { boxes_.clear(); }

    const std::vector<PlayedSound>& sounds() const { return sounds_; }
    const std::vector<ShownList>& lists() const { return lists_; }
    const QStringList& announcements() const { return announcements_; }
    void clearAnnouncements() { announcements_.clear(); }

    void setScreenPixels(int width, int height);
    // The folder the game is told to put pictures into; "" (the default) says the system names none.
    void setPicturesFolder(const QString& realFolder) { picturesFolder_ = realFolder; }

    const std::vector<ShownPopup>& popups() const { return popups_; }
    // Raises the MenuClick event of an entry on the form that owns the menu.
    void chooseMenuEntry(Form& owner, const QString& entry);
    // The entry that the next popup menu chooses; an entry that is hidden, disabled or not in the menu closes
    // the menu without a choice.
    void chooseNextPopupEntry(const QString& entry) { popupChoices_.push_back(entry); }

    // File choosers: the real path the next one takes ("" closes it without a file).
    void answerNextFile(const QString& realPath) { fileAnswers_.push_back(realPath); }
    const std::vector<ShownFileChooser>& fileChoosers() const { return fileChoosers_; }
    // Choice lists: the index the next one takes (-1 closes it, as Escape does).
    void answerNextListChoice(int index) { listAnswers_.push_back(index); }
    const std::vector<ShownChoiceList>& choiceLists() const { return choiceLists_; }

    // The media of a playing player reaches its end: it reports MediaEnded, unless it loops. False when the
    // player was not playing.
    bool endMedia(Control& player);

    bool ended() const { return ended_; }
    int exitStatus() const { return exitStatus_; }

    // Input as a real window delivers it: only to a control that is visible and enabled inside visible and
    // enabled containers. Positions are in the control's event unit (Control::eventUnit). Each raises only
    // its own event and tells whether it was delivered.
    bool click(Control& control);
    bool doubleClick(Control& control);
    bool mouseDown(Control& control, int button, double x, double y, int shift = 0);
    bool mouseMove(Control& control, double x, double y, int button = MouseButton::None, int shift = 0);
    // Over the form itself (in pixels); nullptr means the first attached form.
    bool mouseMove(Control* control, double x, double y, int button = MouseButton::None, int shift = 0);
    bool mouseMove(Form& form, double x, double y, int button = MouseButton::None, int shift = 0);
    bool keyDown(Control& control, int keyCode, int shift = 0);
    bool keyUp(Control& control, int keyCode, int shift = 0);
    // A button let go over the control where it went down (a window reports it there, wherever the pointer
    // is by then); for the left button after the click it completes, which click() raises.
    bool mouseUp(Control& control, int button, double x = 0, double y = 0, int shift = 0);
    // Raises an event without asking whether a window would deliver it.
    void raiseEvent(Control& control, const Event& event);
    void raiseEvent(Form& form, const Event& event);

private:
    struct TimerEntry {
        Control* timer = nullptr;
        int64_t due = 0;
        uint64_t order = 0;   // creation order, for timers due at the same moment
        bool active = false;  // enabled with an interval above 0
        bool running = false; // its handler runs
    };

    void controlAdded(Control& control) override;
    void controlRemoving(Control& control) override;
    void controlChanged(Control& control, Property property) override;
    void formChanged(Property property) override {}
    void zOrderChanged(Control* container) override {}
    void focusChanged(Control* control) override {}
    void formDestroying(Form& form) override;

    void cutSound();
    void schedule(Control& timer);
    TimerEntry* entryOf(const Control* timer);
    TimerEntry* nextDue(int64_t until);
    void tick(TimerEntry& entry);

    std::vector<Form*> forms_;
    std::vector<TimerEntry> timers_;
    uint64_t nextOrder_ = 0;
    int64_t now_ = 0;
    int64_t loopTurns_ = 0;
    std::vector<int> sleeps_;
    std::deque<int> answers_;
    std::deque<std::function<void()>> duringBoxes_;
    std::vector<ShownBox> boxes_;
    std::deque<std::optional<QString>> inputs_;
    QStringList inputPrompts_;
    std::optional<FaultPlace> errorPlace_; // for the box that errorBox is about to record
    QString clipboard_;
    int screenWidth_ = 1366, screenHeight_ = 768;
    QString picturesFolder_;
    std::vector<PlayedSound> sounds_;
    std::vector<ShownPopup> popups_;
    std::vector<ShownList> lists_;
    QStringList announcements_;
    std::deque<QString> popupChoices_;
    std::vector<ShownFileChooser> fileChoosers_;
    std::deque<QString> fileAnswers_;
    std::vector<ShownChoiceList> choiceLists_;
    std::deque<int> listAnswers_;
    bool ended_ = false;
    int exitStatus_ = 0;
};
