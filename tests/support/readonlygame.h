// A game that cannot be written, for tests, and a user's data folder of the test's own.
//
// ReadOnlyFolder makes a folder and everything in it read-only as a package manager installs a game:
// folders r-x, files r--. Root ignores those bits, so for root the guard also drops, for the calling thread
// only, the two capabilities that let it pass them by (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH): the kernel
// then refuses this thread's writes there with EACCES as it refuses a player's. The game's code runs on the
// test's thread; everything comes back when the guard goes.
//
// UserDataHome points XDG_DATA_HOME at a temporary folder while it lives, so that the user's folder for a
// game (data/userfolder.h) lies there and no test writes into the real one.
#pragma once

#include "data/userfolder.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : folder_(std::move(folder))
    {
        setModes(0555, 0444);
        if (::geteuid() == 0)
            dropCapabilities();
    }
    ~ReadOnlyFolder()
    {
        if (dropped_)
            ::syscall(SYS_capset, &header_, saved_);
        setModes(0755, 0644);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    void setModes(mode_t folders, mode_t files) const
    {
        // Deepest first, so that a folder is still open to the walk while its entries change.
        QStringList entries;
        QDirIterator it(folder_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.prepend(it.next());
        if (folders == 0555)
            entries.append(folder_);
        else
            entries.prepend(folder_);
        for (const QString& entry : entries) {
            struct stat st;
            const QByteArray path = QFile::encodeName(entry);
            if (::lstat(path.constData(), &st) == 0 && !S_ISLNK(st.st_mode))
                ::chmod(path.constData(), S_ISDIR(st.st_mode) ? folders : files);
        }
    }

    void dropCapabilities()
    {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }

    QString folder_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

class UserDataHome {
public:
    UserDataHome() : before_(qgetenv("XDG_DATA_HOME")), hadOne_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path()));
    }
    ~UserDataHome()
    {
        if (hadOne_)
            qputenv("XDG_DATA_HOME", before_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    UserDataHome(const UserDataHome&) = delete;
    UserDataHome& operator=(const UserDataHome&) = delete;

    QString path() const { return dir_.path(); }
    // The user's folder for the game in that program folder, and a file in it by its game name's "/" form.
    QString folderFor(const QString& programFolder) const { return userGameFolder(programFolder); }
    QString fileFor(const QString& programFolder, const QString& relative) const
    {
        return folderFor(programFolder) + u'/' + relative;
    }

private:
    QTemporaryDir dir_;
    QByteArray before_;
    bool hadOne_;
};
