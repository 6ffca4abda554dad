// The real media player behind a media-player control: QMediaPlayer with QAudioOutput, and a QVideoWidget
// that shows the picture where the model places the control. Setting the model's URL opens the file and
// plays it; play, pause and stop follow the model's play state; the volume maps 0..100 onto a perceptual
// curve so that every step of a music fade is heard. The end of the media is reported to the model once per
// playing (state 8), and so is a file the framework cannot play; a stop the model asked for is never reported
// back as an end. A missing file is not opened and reports nothing. A machine without sound device plays the
// picture alone, and its media still end; a medium that does not loop and stalls counts as ended.
#pragma once

#include "toolkit/control.h"

#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <functional>

class QAudioOutput;
class QTimer;
class QVideoWidget;
class QWidget;

class MediaView : public QObject {
    Q_OBJECT
public:
    // report runs a model call at the edge of the backend (errors are caught there).
    MediaView(Control& control, QWidget* parent, std::function<void(std::function<void()>)> report);
    ~MediaView() override;

    QWidget* widget() const;
    QMediaPlayer& player() { return *player_; }
    // Follows one change of the model.
    void sync(Property property);
    // The control is going away: stop playing, report nothing more.
    void detach();
    // The program is ending: nothing more is heard or reported, at once; the player is not stopped, since
    // a stop may wait on the sound server.
    void silence();

    // The gain of a volume 0..100 on the audio output's linear scale.
    static float gain(int volume);

private:
    void open();
    void followState();
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void reportEnd();
    void watch();

    static constexpr int kWatchInterval = 1000; // ms
    static constexpr int kLongestStall = 10000; // ms without progress before a playing medium counts as ended

    Control* control_;
    std::function<void(std::function<void()>)> report_;
    QMediaPlayer* player_;
    QAudioOutput* audio_;
    QPointer<QVideoWidget> video_;
    QTimer* watchdog_;
    bool endReported_ = false;
    qint64 lastPosition_ = -1;
    int stalledFor_ = 0;
};
