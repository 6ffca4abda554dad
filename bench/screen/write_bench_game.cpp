// Writes the game of the place-change benchmarks (benchgame.h) into a folder, for the real program:
//   write_bench_game FOLDER OBJECTS
#include "../benchgame.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: write_bench_game FOLDER OBJECTS\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    return benchgame::writeGame(QStringLiteral(FABELKRAFT_DEMO_GAME), folder, atoi(argv[2])) ? 0 : 1;
}
