// The checker's memory per explored state: fabelkraft-check plays a generated game whose states are far more
// than any bound, stopped at 20,000, 100,000 and 200,000 states (the default bound), each run a process of
// its own; the figure is the growth of its peak resident memory (the kernel's count, as /usr/bin/time -v
// reports it) from the smallest run, per state. The game is a ring of six places, each with a way on, a way
// back, three switches (flags that scripts test) and, in every second place, a stone to take or put down,
// with background music in some; the player starts with four items. The states differ in place, flags,
// inventory and objects, as a real game's do.
#include "benchsupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <vector>

extern char** environ;

namespace {

using benchsupport::writeFile;
using benchsupport::writePicture;

constexpr int kPlaces = 6;

QString skin()
{
    QStringList lines{"[Form]", "Form=Bench;300;400;&H00FF8000;Tahoma;10;False;0;0", "Bild=20;0;200;400;1;0;0", "[Objekte]",
                      "Label1=;230;0;20;300;Tahoma;8;False;0;16777215;True;0;0"};
    for (int i = 1; i <= 12; ++i)
        lines << QString("PictureBox%1=0;0;True;%2;%3;20;20;True;False;0;0;True;0").arg(i).arg(20 + (i - 1) / 4 * 22).arg(310 + (i - 1) % 4 * 22);
    return lines.join("\r\n") + "\r\n";
}

QString id(int place) { return place == 0 ? QStringLiteral("01") : QString("Ort%1").arg(place + 1); }
QString object(int n) { return QString("0;0;True;10;%1;1;1;False;aktionen\\o.png;True;0").arg(10 + 40 * n); }

QStringList placeLines(int p)
{
    QStringList lines{"[" + id(p) + "]", "Name=Ort Nummer " + QString::number(p + 1)};
    if (p % 2 == 1)
        lines << "Hintergrundmusik=lied.mp3";
    lines << "Image1=" + object(0) << "Aktion1=lade" + id((p + 1) % kPlaces);
    lines << "Image2=" + object(1) << "Aktion2=lade" + id((p + kPlaces - 1) % kPlaces);
    for (int k = 0; k < 3; ++k) {
        const int flag = 3 * p + k + 1;
        lines << QString("Image%1=").arg(k + 3) + object(k + 2)
              << QString("Aktion%1=wenn|bflag+|%2|bflg%%2%False|bflg%%2%True").arg(k + 3).arg(flag);
    }
    if (p % 2 == 0)
        lines << "Image6=" + object(5) << QString("Aktion6=wenn|itmch|Stein%1|inv-Stein%1|inv+Stein%1").arg(p);
    return lines;
}

struct Generated {
    QTemporaryDir dir;
};

QString game()
{
    static Generated made;
    static bool written = false;
    if (!written) {
        const QString root = made.dir.path();
        writeFile(root + "/config.ini", "[Skin]\r\nSkin=bench\r\n");
        writeFile(root + "/skins/bench.fim", skin().toLatin1());
        writePicture(root + "/data/aktionen/o.png", 10, 10, Qt::blue);
        writeFile(root + "/data/Hintergrundmusik/lied.mp3", "mp3");
        QStringList script{"[Start]", "Start=Mult4;inv+Laterne;inv+Seil;inv+Brotkanten;inv+Landkarte"};
        QString quotes = "[Sätze]\r\n";
        for (const char* item : {"Laterne", "Seil", "Brotkanten", "Landkarte"}) {
            writePicture(root + "/data/objekte/" + item + ".jpg", 8, 8, Qt::gray);
            quotes += QString(item) + "=Passt.|Passt nicht.\r\n";
        }
        for (int p = 0; p < kPlaces; ++p) {
            script << placeLines(p);
            writePicture(root + "/data/bilder/" + id(p) + ".jpg", 16, 12, Qt::darkGreen);
            if (p % 2 == 0) {
                writePicture(root + QString("/data/objekte/Stein%1.jpg").arg(p), 8, 8, Qt::gray);
                quotes += QString("Stein%1=Passt.|Passt nicht.\r\n").arg(p);
            }
        }
        writeFile(root + "/data/objekte/quotes.ini", quotes.toUtf8());
        writeFile(root + "/data/skript.txt", (script.join("\r\n") + "\r\n").toLatin1());
        written = true;
    }
    return made.dir.path();
}

// The peak resident memory of a checker run that stops at the bound, in kilobytes; -1 when it failed.
long peakKilobytes(int maxStates)
{
    const QByteArray program = FABELKRAFT_CHECK_PROGRAM;
    const QByteArray folder = game().toLocal8Bit();
    const QByteArray states = QByteArray::number(maxStates);
    std::vector<char*> argv{const_cast<char*>(program.constData()), const_cast<char*>(folder.constData()),
                            const_cast<char*>("--max-states"), const_cast<char*>(states.constData()),
                            const_cast<char*>("--max-seconds"), const_cast<char*>("3600"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return -1;
    return usage.ru_maxrss;
}

constexpr int kSmallest = 20000;

void memoryPerState(benchmark::State& state)
{
    static std::map<int, long> peaks;
    const int bound = int(state.range(0));
    for (auto _ : state) {
        if (!peaks.count(kSmallest))
            peaks[kSmallest] = peakKilobytes(kSmallest);
        peaks[bound] = peakKilobytes(bound);
    }
    if (peaks[bound] < 0 || peaks[kSmallest] < 0) {
        state.SkipWithError("the checker did not run");
        return;
    }
    state.counters["peakMB"] = double(peaks[bound]) / 1024;
    if (bound > kSmallest)
        state.counters["bytesPerState"] = double(peaks[bound] - peaks[kSmallest]) * 1024 / (bound - kSmallest);
}

} // namespace

BENCHMARK(memoryPerState)->Arg(kSmallest)->Arg(100000)->Arg(200000)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
