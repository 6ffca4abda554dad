#include "toolkit/qt/soundthread.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

SoundThread::SoundThread() : context_(std::make_unique<QObject>())
{
    thread_.setObjectName(QStringLiteral("Fabelkraft sound"));
    context_->moveToThread(&thread_);
    thread_.start();
}

SoundThread::~SoundThread()
{
    QMetaObject::invokeMethod(
        context_.get(), [this] {
            delete effect_;
            effect_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void SoundThread::play(const QString& realPath)
{
    const bool playable = !realPath.isEmpty() && QFileInfo(realPath).isFile();
    // The sound device is looked up here, so that the media framework's device list belongs to the window's
    // thread like the music and video players that share it.
    const QAudioDevice device = playable ? QMediaDevices::defaultAudioOutput() : QAudioDevice();
    QMetaObject::invokeMethod(
        context_.get(), [this, realPath, playable, device] {
            delete effect_;
            effect_ = nullptr;
            if (!playable)
                return;
            effect_ = new QSoundEffect(device);
            effect_->setSource(QUrl::fromLocalFile(realPath));
            effect_->play();
        },
        Qt::QueuedConnection);
}

void SoundThread::stop() { play(QString()); }
