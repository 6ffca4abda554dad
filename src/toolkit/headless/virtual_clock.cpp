// The virtual clock of the headless platform. Each timer keeps the moment it falls due next; enabling it or
// setting its interval starts the count anew from the current moment. A tick that falls due while the clock
// jumps (a sleep, a long advance) is handled once, late, as a real window delivers a timer it could not
// serve in time.
#include "toolkit/headless/headless_platform.h"

#include <algorithm>

void HeadlessPlatform::controlAdded(Control& control)
{
    if (control.kind() != ControlKind::Timer)
        return;
    TimerEntry entry;
    entry.timer = &control;
    entry.order = nextOrder_++;
    timers_.push_back(entry);
    schedule(control);
}

void HeadlessPlatform::controlRemoving(Control& control)
{
    std::erase_if(timers_, [&](const TimerEntry& e) { return e.timer == &control; });
}

void HeadlessPlatform::controlChanged(Control& control, Property property)
{
    if (property == Property::Timer)
        schedule(control);
}

void HeadlessPlatform::formDestroying(Form& form)
{
    std::erase_if(timers_, [&](const TimerEntry& e) { return &e.timer->form() == &form; });
    std::erase(forms_, &form);
}

void HeadlessPlatform::schedule(Control& timer)
{
    TimerEntry* entry = entryOf(&timer);
    if (!entry)
        return;
    entry->active = timer.enabled() && timer.interval() > 0;
    entry->due = now_ + timer.interval();
}

HeadlessPlatform::TimerEntry* HeadlessPlatform::entryOf(const Control* timer)
{
    const auto it = std::find_if(timers_.begin(), timers_.end(), [&](const TimerEntry& e) { return e.timer == timer; });
    return it == timers_.end() ? nullptr : &*it;
}

HeadlessPlatform::TimerEntry* HeadlessPlatform::nextDue(int64_t until)
{
    TimerEntry* next = nullptr;
    for (TimerEntry& e : timers_) {
        if (!e.active || e.running || e.due > until)
            continue;
        if (!next || e.due < next->due || (e.due == next->due && e.order < next->order))
            next = &e;
    }
    return next;
}

void HeadlessPlatform::advance(int64_t ms)
{
    const int64_t until = now_ + std::max<int64_t>(ms, 0);
    // A handler that waits moves the clock on by itself and serves the other timers meanwhile; what it kept
    // from ticking is overdue and runs at the next advance, so a handler that always waits longer than its own
    // interval cannot hold the clock in one call forever.
    while (TimerEntry* entry = nextDue(until))
        tick(*entry);
    now_ = std::max(now_, until);
}

// The entry may move or vanish while the handler runs (timers created, removed, changed), so it is looked up
// again afterwards by its control.
void HeadlessPlatform::tick(TimerEntry& entry)
{
    now_ = std::max(now_, entry.due);
    entry.due = now_ + entry.timer->interval();
    entry.running = true;
    Control* timer = entry.timer;
    struct Done {
        HeadlessPlatform& platform;
        Control* timer;
        ~Done()
        {
            if (TimerEntry* e = platform.entryOf(timer))
                e->running = false;
        }
    } done{*this, timer};
    Event event;
    event.type = EventType::Tick;
    timer->form().raise(timer, event);
}
