// What the benchmark programs of the game share: writing the files of the games they generate, and their
// main, a GUI application on the offscreen platform (pictures and fonts work without a display) around the
// benchmarks chosen on the command line. The data layer's benchmark links the layer alone and needs neither.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

namespace benchsupport {

// Writes the file whole, making the folders on its way.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// A picture of one colour, in the format that the name's suffix names.
inline void writePicture(const QString& path, int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).path());
    image.save(path);
}

// The whole of a benchmark program's main: `prepare` makes what the benchmarks measure, once, before them.
inline int runBenchmarks(int argc, char** argv, void (*prepare)() = nullptr)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport
