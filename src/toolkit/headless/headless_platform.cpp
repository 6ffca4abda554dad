/*
 * Stands in for the window system by answering at once what a real window would wait for. Boxes,
 * choosers and popup menus are recorded and then take the front of a queue filled beforehand, or a
 * fixed fallback when it is empty, so the queues must be filled before the code under test runs.
 * Input helpers check that the control can be reached, build an event and pass it through
 * raiseEvent to the form's handler, which runs before they return. Everything timed shares the
 * clock now_: sleep only shifts it, while processEvents and runEventsUntil go through advance.
 */
#include "toolkit/headless/headless_platform.h"

#include "toolkit/colour.h"

#include <QFileInfo>
#include <utility>
#include <algorithm>
#include <cmath>

namespace {

Event makeEvent(EventType type)
{
    Event event;
    event.type = type;
    return event;
}

Event pointerEvent(EventType type, int button, int shift, double x, double y)
{
    Event event = makeEvent(type);
    event.button = button;
    event.shift = shift;
    event.x = x;
    event.y = y;
    return event;
}

// autoRepeat stays false, so each keyDown counts as a first press.
Event keyEvent(EventType type, int keyCode, int shift)
{
    Event event = makeEvent(type);
    event.keyCode = keyCode;
    event.shift = shift;
    return event;
}

// A window delivers input only to a control that can be seen and used, and only where its containers can.
bool reachable(const Control& control)
{
    if (control.kind() == ControlKind::Timer)
        return false;
    // Starts at the control itself and climbs outwards: an enabled button in a disabled container
    // is out of reach. The form's own visibility is not asked.
    for (const Control* c = &control; c; c = c->container()) {
        if (!c->visible() || !c->enabled())
            return false;
    }
    return true;
}

} // namespace

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform::~HeadlessPlatform()
{
    // The forms are not owned and may outlive the platform; without this they would notify a
    // destroyed observer.
    for (Form* form : forms_)
        form->setObserver(nullptr);
}

void HeadlessPlatform::attach(Form& form)
{
    if (std::find(forms_.begin(), forms_.end(), &form) != forms_.end())
        return;
    form.setObserver(this);
    forms_.push_back(&form);
    // The form does not replay its controls to a new observer, so those made before attaching are
    // reported here.
    for (Control* control : form.controls())
        controlAdded(*control);
}

std::optional<QString> HeadlessPlatform::inputBox(const QString& prompt, const QString&, const QString&)
{
    inputPrompts_.append(prompt);
    if (inputs_.empty())
        return std::nullopt;
    // Three cases differ: an empty queue cancels, a queued nullopt is used up and cancels, and a
    // queued text is returned. The front is read before pop_front destroys it.
    const bool given = inputs_.front().has_value();
    const QString text = inputs_.front().value_or(QString());
    inputs_.pop_front();
    if (!given)
        return std::nullopt;
    return text;
}

int HeadlessPlatform::messageBox(const QString& text, int buttons, MsgIcon icon, const QString& title)
{
    tellBoxShown(text, buttons, title);
    boxes_.push_back(ShownBox{text, buttons, icon, title, std::exchange(errorPlace_, std::nullopt)});
    if (!duringBoxes_.empty()) {
        // Taken off the queue before it runs, so a box opened by these events uses the next entry
        // instead of this one again. Such an inner box also answers first: with 6 and 7 queued, it
        // gets 6 and this one 7.
        const std::function<void()> events = std::move(duringBoxes_.front());
        duringBoxes_.pop_front();
        events();
    }
    if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    const bool asks = buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel;
    return asks ? MsgResult::Yes : MsgResult::Ok;
}

int HeadlessPlatform::errorBox(const QString& text, const RuntimeError& error, const QString& title)
{
    // Handed over through the member because messageBox has no parameter for it; messageBox
    // empties it again, so the next plain box records no place.
    errorPlace_ = error.place();
    return messageBox(text, MsgButtons::Ok, MsgIcon::Error, title);
}

QStringList HeadlessPlatform::boxTexts() const
{
    QStringList texts;
    for (const ShownBox& box : boxes_)
        texts.append(box.text);
    return texts;
}

void HeadlessPlatform::processEvents()
{
    ++loopTurns_;
    advance(1);
}

void HeadlessPlatform::runEventsUntil(const std::function<bool()>& done)
{
    while (!ending() && !done()) {
        const TimerEntry* next = nextDue(INT64_MAX);
        if (!next)
            return;
        ++loopTurns_;
        // A sleep may have carried the clock past a due time: at 500 with a timer due at 300 the
        // difference is -200, and the step becomes 0 instead of turning time back.
        advance(std::max<int64_t>(next->due - now_, 0));
    }
}

void HeadlessPlatform::sleep(int ms)
{
    sleeps_.push_back(ms);
    // A negative time is recorded as given but does not move the clock.
    now_ += std::max(ms, 0);
}

void HeadlessPlatform::playSound(const QString& realPath)
{
    // Must come before the new entry is added, since cutSound marks the last one. A missing file
    // cuts the previous sound too.
    cutSound();
    sounds_.push_back(PlayedSound{realPath, QFileInfo(realPath).isFile(), now_, std::nullopt});
}

void HeadlessPlatform::cutSound()
{
    // Only the last sound can still be uncut, and a time already set is kept.
    if (!sounds_.empty() && !sounds_.back().cutAt)
        sounds_.back().cutAt = now_;
}

void HeadlessPlatform::popupMenu(Form& owner, const PopupMenu& menu)
{
    popups_.push_back(ShownPopup{owner.name(), menu.name});
    if (popupChoices_.empty())
        return;
    const QString choice = popupChoices_.front();
    // Used up even when the entry turns out hidden, disabled or absent, so it does not carry over
    // to a later menu.
    popupChoices_.pop_front();
    const auto entry = std::find_if(menu.entries.begin(), menu.entries.end(),
                                    [&](const MenuEntry& e) { return e.name == choice; });
    if (entry != menu.entries.end() && entry->visible && entry->enabled)
        chooseMenuEntry(owner, choice);
}

QString HeadlessPlatform::chooseFile(const QString& title, const QString& startFolder, const QString& filter)
{
    fileChoosers_.push_back(ShownFileChooser{title, startFolder, filter});
    if (fileAnswers_.empty())
        return {};
    const QString answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

int HeadlessPlatform::chooseFromList(const QString& title, const QStringList& items, int current)
{
    choiceLists_.push_back(ShownChoiceList{title, items, current});
    if (listAnswers_.empty())
        return -1;
    const int answer = listAnswers_.front();
    listAnswers_.pop_front();
    // With 3 items, an answer of 2 is returned and 3 becomes -1, so the caller gets a valid index
    // or -1.
    return answer >= 0 && answer < items.size() ? answer : -1;
}

void HeadlessPlatform::chooseMenuEntry(Form& owner, const QString& entry)
{
    Event event = makeEvent(EventType::MenuClick);
    event.menuEntry = entry;
    owner.raise(nullptr, event);
}

// The first request decides the exit status, as the real event loop's does.
QImage HeadlessPlatform::windowPicture(const Form& form) const
{
    // At least 1 by 1 pixel, because a QImage with a zero side is a null image; 1365.5 rounds to
    // 1366.
    QImage picture(std::max(1, int(std::lround(form.width()))), std::max(1, int(std::lround(form.height()))),
                   QImage::Format_RGB32);
    picture.fill(colourFromNumber(form.backColor()));
    return picture;
}

void HeadlessPlatform::endProgram(int exitStatus)
{
    // After endProgram(3), a later endProgram(0) leaves the status at 3.
    if (ended_)
        return;
    ended_ = true;
    exitStatus_ = exitStatus;
    cutSound();
}

void HeadlessPlatform::setScreenPixels(int width, int height)
{
    screenWidth_ = width;
    screenHeight_ = height;
}

// A looping player starts its media again and stays playing.
bool HeadlessPlatform::endMedia(Control& player)
{
    if (player.kind() != ControlKind::MediaPlayer || player.playState() != PlayState::Playing)
        return false;
    if (!player.loop())
        player.reportPlayState(PlayState::MediaEnded);
    return true;
}

bool HeadlessPlatform::click(Control& control)
{
    if (!reachable(control))
        return false;
    // What Form::raise returns is dropped: true here means delivered, not that the handler took
    // the event.
    raiseEvent(control, makeEvent(EventType::Click));
    return true;
}

bool HeadlessPlatform::doubleClick(Control& control)
{
    if (!reachable(control))
        return false;
    raiseEvent(control, makeEvent(EventType::DoubleClick));
    return true;
}

bool HeadlessPlatform::mouseDown(Control& control, int button, double x, double y, int shift)
{
    if (!reachable(control))
        return false;
    raiseEvent(control, pointerEvent(EventType::MouseDown, button, shift, x, y));
    return true;
}

bool HeadlessPlatform::mouseMove(Control& control, double x, double y, int button, int shift)
{
    if (!reachable(control))
        return false;
    raiseEvent(control, pointerEvent(EventType::MouseMove, button, shift, x, y));
    return true;
}

bool HeadlessPlatform::mouseMove(Control* control, double x, double y, int button, int shift)
{
    if (control)
        return mouseMove(*control, x, y, button, shift);
    // False when no form is attached; otherwise the form overload delivers without a reachability
    // check.
    return !forms_.empty() && mouseMove(*forms_.front(), x, y, button, shift);
}

bool HeadlessPlatform::mouseMove(Form& form, double x, double y, int button, int shift)
{
    raiseEvent(form, pointerEvent(EventType::MouseMove, button, shift, x, y));
    return true;
}

bool HeadlessPlatform::keyDown(Control& control, int keyCode, int shift)
{
    if (!reachable(control))
        return false;
    // Goes to the control given, whatever Form::focus says.
    raiseEvent(control, keyEvent(EventType::KeyDown, keyCode, shift));
    return true;
}

bool HeadlessPlatform::keyUp(Control& control, int keyCode, int shift)
{
    if (!reachable(control))
        return false;
    raiseEvent(control, keyEvent(EventType::KeyUp, keyCode, shift));
    return true;
}

bool HeadlessPlatform::mouseUp(Control& control, int button, double x, double y, int shift)
{
    if (!reachable(control))
        return false;
    raiseEvent(control, pointerEvent(EventType::MouseUp, button, shift, x, y));
    return true;
}

// The form comes from the control, so this works for a form that was not attached.
void HeadlessPlatform::raiseEvent(Control& control, const Event& event) { control.form().raise(&control, event); }

void HeadlessPlatform::raiseEvent(Form& form, const Event& event) { form.raise(nullptr, event); }
