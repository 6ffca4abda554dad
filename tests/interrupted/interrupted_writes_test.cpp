// Editor writes killed at random moments: the editor_writer program deletes an object, undoes and redoes it
// and stores a position over and over on a script file of about a hundred kilobytes; it is killed hundreds
// of times at random moments of its rounds, and every time the script file must be wholly one of the states
// the steps lead to, never a torn or half-renumbered file.
//
// A file is replaced by writing an unnamed file, giving it a temporary name beside the old one and renaming
// that over it. A kill between the two leaves that copy, under a name the next start clears away: the test
// allows such a copy when it holds a whole state, counts it and clears it away itself.
#include "data/atomicfile.h"
#include "support/gamefolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kKills = 300;

QString entry(int top, int left, const char* picture)
{
    return QString("0;0;True;%1;%2;1;1;False;aktionen\\%3;True;0").arg(top).arg(left).arg(picture);
}

// Place 01 with four objects and their scripts, and enough other places that a rewrite takes a while.
QByteArray scriptFile()
{
    QStringList lines = {"[01]", "Onload=Mult1;mesgWillkommen"};
    const char* pictures[] = {"a.png", "b.png", "a.png", "b.png"};
    for (int n = 1; n <= 4; ++n)
        lines << QString("Image%1=").arg(n) + entry(n * 20, n * 30, pictures[n - 1]);
    for (int n = 1; n <= 4; ++n)
        lines << QString("Aktion%1=Mult1;mesgObjekt %1").arg(n);
    for (int place = 2; place <= 120; ++place) {
        lines << QString("[%1]").arg(place, 3, 10, QChar('0'));
        for (int n = 1; n <= 8; ++n)
            lines << QString("Image%1=").arg(n) + entry(n, n, "a.png") << QString("Aktion%1=Mult1;mesgText %1").arg(n);
    }
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

pid_t startWriter(const QString& folder, const QString& out)
{
    const QByteArray program = EDITOR_WRITER;
    const QByteArray folderArg = QFile::encodeName(folder), outArg = QFile::encodeName(out);
    char* args[] = {const_cast<char*>(program.constData()), const_cast<char*>(folderArg.constData()),
                    const_cast<char*>(outArg.constData()), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, program.constData(), nullptr, nullptr, args, environ) == 0 ? pid : -1;
}

// Waits for the writer's ready file; false when the writer ended or took too long.
bool waitUntilReady(pid_t pid, const QString& ready)
{
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(ready)) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid || waited.elapsed() > 20'000)
            return false;
        QThread::usleep(500);
    }
    return true;
}

TEST(InterruptedWrites, KilledAtRandomMomentsTheScriptFileIsWhollyOldOrWhollyNew)
{
    GameFolder game;
    game.writePicture("data/bilder/01.jpg", 16, 12);
    game.writePicture("data/aktionen/a.png", 10, 10);
    game.writePicture("data/aktionen/b.png", 20, 20);
    const QByteArray old = scriptFile();
    const QString script = game.realPath("data/skript.txt");
    QTemporaryDir out;
    std::mt19937 random(20240601);
    QByteArray deleted, stored;
    int seen[3] = {0, 0, 0};
    int copies = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        game.writeBytes("data/skript.txt", old);
        QFile::remove(out.filePath("ready"));
        const pid_t pid = startWriter(game.path(), out.path());
        ASSERT_GT(pid, 0);
        if (!waitUntilReady(pid, out.filePath("ready"))) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "the writer ended or hung before its first round, kill " << kill;
        }
        if (kill == 0) {
            deleted = read(out.filePath("B"));
            stored = read(out.filePath("C"));
            ASSERT_FALSE(deleted.isEmpty());
            ASSERT_FALSE(stored.isEmpty());
            ASSERT_NE(deleted, old);
            ASSERT_NE(stored, old);
        }
        // Anywhere in the next two rounds.
        const long round = read(out.filePath("ready")).toLong();
        if (kill == 0)
            std::printf("one round of the writer: %ld µs\n", round);
        QThread::usleep(std::uniform_int_distribution<long>(0, 2 * round)(random));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself (status " << WEXITSTATUS(status) << "), kill " << kill;

        const QByteArray now = read(script);
        const int state = now == old ? 0 : now == deleted ? 1 : now == stored ? 2 : -1;
        ASSERT_NE(state, -1) << "kill " << kill << " left a script file of " << now.size()
                             << " bytes that is none of the states";
        ++seen[state];
        for (const QString& name : QDir(game.realPath("data")).entryList(QDir::Files | QDir::Hidden)) {
            if (name == "skript.txt")
                continue;
            ASSERT_TRUE(isWriteLeftoverName(name)) << "kill " << kill << " left " << name.toStdString();
            const QByteArray copy = read(game.realPath("data/" + name));
            ASSERT_TRUE(copy == old || copy == deleted || copy == stored)
                << "kill " << kill << " left a torn temporary copy " << name.toStdString();
            QFile::remove(game.realPath("data/" + name));
            ++copies;
        }
    }
    std::printf("killed %d times: old %d, after the deletion %d, after the store %d; %d left a whole temporary "
                "copy beside the file\n",
                kKills, seen[0], seen[1], seen[2], copies);
    EXPECT_GT(seen[1] + seen[2], 0) << "no kill fell after a write";
}

} // namespace
