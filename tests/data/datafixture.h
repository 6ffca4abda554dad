// Fixtures for the data tests: a temporary game folder that a test fills with the raw bytes of the few files
// a case needs, and a guard that sets the default locale for one test.
#pragma once

#include "support/locale_scope.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>
#include <ostream>

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A game folder in a temporary directory; relative names use "/" and are taken exactly.
class GameFolder {
public:
    GameFolder() : program_(dir_.path() + QStringLiteral("/game")) { QDir().mkpath(program_); }

    // The program folder, a plain Linux path.
    const QString& program() const { return program_; }
    // The path as callers build it: program folder followed by a "\" name, e.g. "\data\skript.txt".
    QString game(const QString& name) const { return program_ + name; }
    // A path in the temporary directory but outside the game folder.
    QString outside(const QString& relative) const { return dir_.path() + u'/' + relative; }
    QString real(const QString& relative) const { return program_ + u'/' + relative; }

    void write(const QString& relative, const QByteArray& bytes) const { writeAt(real(relative), bytes); }
    void mkdir(const QString& relative) const { QDir().mkpath(real(relative)); }
    QByteArray read(const QString& relative) const { return readAt(real(relative)); }
    bool exists(const QString& relative) const { return QFileInfo::exists(real(relative)); }

    static void writeAt(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }
    static QByteArray readAt(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QString program_;
};

// Limits the size of files this process may write, so that a write fails part-way as on a full disk. Root
// ignores permissions but not this limit. Keep the guard's life short: it applies to every file written.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};
