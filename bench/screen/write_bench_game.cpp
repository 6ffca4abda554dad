// Writes a game of the place-change benchmarks (benchgame.h) into a folder, for the real program:
//   write_bench_game FOLDER OBJECTS [--places N] [--place-picture WxH] [--object-picture WxH] [--one-bit]
//                    [--padded BYTES]
#include "../benchgame.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

namespace {

// Splits at a lower-case x, so "640x480" gives QSize(640, 480). A text without exactly two parts
// gives the default QSize(), which is invalid, and a part that is no number counts as 0.
QSize sizeOf(const char* text)
{
    const QStringList parts = QString::fromLatin1(text).split(u'x');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application is constructed, because Qt picks its platform plugin there; this
    // way no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: write_bench_game FOLDER OBJECTS [--places N] [--place-picture WxH] "
                             "[--object-picture WxH] [--one-bit] [--padded BYTES]\n");
        return 2;
    }
    benchgame::Shape shape;
    shape.objects = atoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        // An option that needs a value but stands last fails its test and falls through to the
        // unknown-argument branch.
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--places") && more)
            shape.places = atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--place-picture") && more)
            shape.placePicture = sizeOf(argv[++i]);
        else if (!std::strcmp(argv[i], "--object-picture") && more)
            shape.objectPicture = sizeOf(argv[++i]);
        else if (!std::strcmp(argv[i], "--one-bit"))
            shape.oneBitObjects = true;
        else if (!std::strcmp(argv[i], "--padded") && more)
            shape.paddedTo = atoll(argv[++i]);
        else {
            std::fprintf(stderr, "write_bench_game: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // The exit status is 0 for a written game and 1 for a failed write; 2 is kept for wrong
    // arguments.
    return benchgame::writeGame(QStringLiteral(FABELKRAFT_DEMO_GAME), folder, shape) ? 0 : 1;
}
