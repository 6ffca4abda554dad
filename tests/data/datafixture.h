// Fixtures for the data tests: a temporary game folder that a test fills with the raw bytes of the few files
// a case needs, a guard that sets the default locale for one test, and a full disk (file_size_limit.h).
#pragma once

#include "support/file_size_limit.h"
#include "support/locale_scope.h"

#include <QByteArray>
#include <QDir>
#include "support/printqstring.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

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
