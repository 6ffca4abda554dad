#include "toolkit/qt/mediaview.h"

#include <QAudio>
#include <QAudioOutput>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

MediaView::MediaView(Control& control, QWidget* parent, std::function<void(std::function<void()>)> report)
    : control_(&control), report_(std::move(report)), player_(new QMediaPlayer(this)),
      audio_(new QAudioOutput(this)), video_(new QVideoWidget(parent)), watchdog_(new QTimer(this))
{
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_.data());
    video_->setAspectRatioMode(Qt::IgnoreAspectRatio);
    video_->setVisible(false);
    audio_->setVolume(gain(control.volume()));
    player_->setLoops(control.loop() ? QMediaPlayer::Infinite : 1);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &MediaView::mediaStatusChanged);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { reportEnd(); });
    watchdog_->setInterval(kWatchInterval);
    connect(watchdog_, &QTimer::timeout, this, &MediaView::watch);
    if (!control.url().isEmpty())
        open();
}

MediaView::~MediaView()
{
    player_->stop();
    delete video_.data();
}

QWidget* MediaView::widget() const { return video_.data(); }

float MediaView::gain(int volume)
{
    const float linear = float(std::clamp(volume, 0, 100)) / 100.0f;
    return QAudio::convertVolume(linear, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
}

void MediaView::sync(Property property)
{
    if (!control_)
        return;
    switch (property) {
    case Property::MediaUrl:
        open();
        break;
    case Property::MediaState:
        followState();
        break;
    case Property::Volume:
        audio_->setVolume(gain(control_->volume()));
        break;
    case Property::Loop:
        player_->setLoops(control_->loop() ? QMediaPlayer::Infinite : 1);
        break;
    default:
        break;
    }
}

void MediaView::silence()
{
    control_ = nullptr;
    watchdog_->stop();
    audio_->setMuted(true);
}

void MediaView::detach()
{
    control_ = nullptr;
    watchdog_->stop();
    player_->stop();
}

// A file that does not exist is not handed to the media framework at all: it would only report an error
// that nothing shows, and the game goes on as if the media were silent.
void MediaView::open()
{
    endReported_ = false;
    const QString path = control_->url();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        player_->setSource(QUrl());
        return;
    }
    player_->setSource(QUrl::fromLocalFile(path));
    followState();
}

void MediaView::followState()
{
    watchdog_->stop();
    switch (control_->playState()) {
    case PlayState::Playing:
        if (player_->source().isEmpty())
            return;
        if (player_->mediaStatus() == QMediaPlayer::EndOfMedia || player_->playbackState() == QMediaPlayer::StoppedState)
            endReported_ = false;
        player_->play();
        if (!control_->loop()) {
            stalledFor_ = 0;
            lastPosition_ = -1;
            watchdog_->start();
        }
        break;
    case PlayState::Paused:
        player_->pause();
        break;
    default:
        player_->stop();
        break;
    }
}

// The media framework can stall on a file it has opened (seen on busy machines, with or without sound: no
// picture, no progress, no end, no error). A video that makes no progress for a while counts as ended, so
// the place is not covered for good and its after-video script still runs. Music loops and is left alone.
void MediaView::watch()
{
    if (!control_ || control_->playState() != PlayState::Playing || endReported_) {
        watchdog_->stop();
        return;
    }
    const qint64 position = player_->position();
    if (position != lastPosition_) {
        lastPosition_ = position;
        stalledFor_ = 0;
        return;
    }
    stalledFor_ += kWatchInterval;
    if (stalledFor_ >= kLongestStall) {
        watchdog_->stop();
        reportEnd();
        player_->stop(); // a framework that wakes up later plays into a hidden area; it must not
    }
}

// A file that the framework cannot play ends as if it had played: otherwise a video would cover the place
// until the player thought of double-clicking it, and its after-video script would never run.
void MediaView::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
        reportEnd();
}

// Only an end reached while the model still thinks the media plays is an end: after the model stopped or
// paused the player, whatever the framework reports is the echo of that. The framework may report an error
// and then the invalid media for one file; the model hears of one end.
void MediaView::reportEnd()
{
    if (!control_ || endReported_ || player_->source().isEmpty())
        return;
    if (control_->playState() != PlayState::Playing)
        return;
    endReported_ = true;
    Control* control = control_;
    report_([control] { control->reportPlayState(PlayState::MediaEnded); });
}
