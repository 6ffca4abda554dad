// Sound effects on a thread of their own. "wait" puts the window's thread to sleep, and an effect fed from
// that thread falls silent with it (one started right before the wait would even start only after it). The
// effect therefore lives on a thread with an event loop of its own, which goes on feeding the sound device
// while the window sleeps. One sound at a time: a new one cuts the one still playing.
#pragma once

#include <QString>
#include <QThread>
#include <memory>

class QObject;
class QSoundEffect;

class SoundThread {
public:
    SoundThread();
    // Stops the sound and ends the thread.
    ~SoundThread();

    // Returns at once; the sound starts on the sound thread. A path that is no file only cuts the old sound.
    void play(const QString& realPath);
    // Cuts the sound that plays, if any.
    void stop();

private:
    QThread thread_;
    std::unique_ptr<QObject> context_; // lives on thread_: what it is asked to run, runs there
    QSoundEffect* effect_ = nullptr;   // made, used and deleted on thread_ only
};
