// The game checker on generated games of 10 to 10,000 places, static checks alone and with playing.
// A game is a road of chapters of ten places each: every place has a sign, a way on and (but the first of
// a chapter) a way back; the fourth place of a chapter has a key that can be taken once, and the last one a
// door that opens with the key (used up) and leads into the next chapter, whose way back ends at its own
// first place. The last place ends the game. So its states grow with its places (about thirty a chapter),
// as in a game whose chapters close behind the player; the counters report the states explored.
//
// The game has 101 object flags and 1,000 flags, fewer than such a game has chapters: a chapter's key and
// door use the flags of their number modulo those, and the door clears the flags of the chapter it leads
// into before it goes there (the chapter before, which used them too, lies closed behind the player). So
// every chapter can be played through however long the road, and the states keep growing with it.
#include "benchsupport.h"
#include "language/commands.h"
#include "check/checker.h"
#include "data/textfile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using benchsupport::writeFile;
using benchsupport::writePicture;

QString skin()
{
    QStringList lines{"[Form]", "Form=Bench;300;400;&H00FF8000;Tahoma;10;False;0;0", "Bild=20;0;200;400;1;0;0", "[Objekte]",
                      "Label1=;230;0;20;300;Tahoma;8;False;0;16777215;True;0;0"};
    for (int i = 1; i <= 12; ++i)
        lines << QString("PictureBox%1=0;0;True;%2;%3;20;20;True;False;0;0;True;0").arg(i).arg(20 + (i - 1) / 4 * 22).arg(310 + (i - 1) % 4 * 22);
    return lines.join("\r\n") + "\r\n";
}

// The road begins at place 01, where every game begins.
QString id(int place) { return place == 0 ? QStringLiteral("01") : QString("%1").arg(place, 4, 10, QChar('0')); }

QString object(int top, int left) { return QString("0;0;True;%1;%2;1;1;False;aktionen\\o.png;True;0").arg(top).arg(left); }

int objectFlag(int chapter) { return 800 + chapter % 101; }
int doorFlag(int chapter) { return 1 + chapter % 1000; }

// Place p (from 0) of a game of n places.
QStringList placeLines(int p, int n)
{
    const int chapter = p / 10, within = p % 10;
    QStringList lines{"[" + id(p) + "]", "Image1=" + object(10, 10), QString("Aktion1=mesgOrt %1, Kapitel %2.").arg(p).arg(chapter)};
    const bool door = within == 9 && p + 1 < n;
    if (p + 1 == n)
        lines << "Image2=" + object(10, 60) << "Aktion2=ende";
    else if (door)
        lines << "Image2=" + object(10, 60)
              // All fields at once: a chained arg() would read the "%8" of "relo%801" as a marker of its own.
              << QString("Aktion2=wenn|bflag+|%1|Mult3;relo%%2;bflg%%3%False;lade%4|mesgDie Tür ist verschlossen.")
                     .arg(QString::number(doorFlag(chapter)), QString::number(objectFlag(chapter + 1)),
                          QString::number(doorFlag(chapter + 1)), id(p + 1))
              << QString("Itemsuche=item2%Schlüssel%%1%True%mesgDie Tür geht auf.").arg(doorFlag(chapter));
    else
        lines << "Image2=" + object(10, 60) << "Aktion2=lade" + id(p + 1);
    if (within > 0)
        lines << "Image3=" + object(10, 110) << "Aktion3=lade" + id(p - 1);
    if (within == 3) {
        const int flag = objectFlag(chapter);
        lines << QString("Unload=%1%4").arg(flag) << "Image4=" + object(60, 10)
              << QString("Aktion4=Mult2;inv+Schlüssel;unlo%4%%1").arg(flag);
    }
    return lines;
}

struct Generated {
    QTemporaryDir dir;
};

// Each size is written once.
QString game(int places)
{
    static std::map<int, std::unique_ptr<Generated>> games;
    std::unique_ptr<Generated>& made = games[places];
    if (!made) {
        made = std::make_unique<Generated>();
        const QString root = made->dir.path();
        writeFile(root + "/config.ini", "[Skin]\r\nSkin=bench\r\n");
        writeFile(root + "/skins/bench.fim", encodeWindows1252(skin()));
        writePicture(root + "/data/aktionen/o.png", 10, 10, Qt::blue);
        writePicture(root + "/data/objekte/Schlüssel.jpg", 8, 8, Qt::gray);
        writeFile(root + "/data/objekte/quotes.ini", encodeWindows1252(QStringLiteral("[Sätze]\r\nSchlüssel=Passt.|Passt nicht.\r\n")));
        QStringList script;
        for (int p = 0; p < places; ++p) {
            script << placeLines(p, places);
            writePicture(root + "/data/bilder/" + id(p) + ".jpg", 16, 12, Qt::darkGreen);
        }
        writeFile(root + "/data/skript.txt", encodeWindows1252(script.join("\r\n") + "\r\n"));
    }
    return made->dir.path();
}

void run(benchmark::State& state, bool explore)
{
    const QString folder = game(int(state.range(0)));
    CheckOptions options;
    options.explore = explore;
    options.maxSeconds = 600;
    int states = 0;
    for (auto _ : state) {
        const CheckReport report = checkGame(gameCommands(), folder, options);
        if (report.errors() > 0 || (explore && !report.exploration.endReachable))
            state.SkipWithError("the generated game does not pass the checker");
        states = report.exploration.states;
    }
    state.counters["states"] = states;
    state.SetComplexityN(state.range(0));
}

void staticChecks(benchmark::State& state) { run(state, false); }
void wholeCheck(benchmark::State& state) { run(state, true); }

} // namespace

BENCHMARK(staticChecks)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(wholeCheck)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Complexity();

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
