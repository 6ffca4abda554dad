// Profile reads as the game makes them: one entry from script files of three sizes, the same from files
// written a moment ago (by another program, and by the program itself), a whole save load (about 3,000 reads
// of one slot file), a read through a path written in other case, and a save written key by key; and the
// memory the profile model takes per megabyte of file, for files of large and of small sections. The goal
// for reads from an unchanged file is at most 5 us (median), 1 MB file included. The files of the first
// benchmarks are written first and left alone for a few seconds, as a game's files are older than the
// session reading them.
#include "data/inifile.h"
#include "data/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <thread>

namespace {

QTemporaryDir& benchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString programFolder()
{
    return benchFolder().path();
}

void writeFile(const QString& relative, const QByteArray& bytes)
{
    QString path = programFolder() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// A script file of about `bytes` bytes: places with ten Image and ten Aktion entries each.
QByteArray scriptFile(qsizetype bytes)
{
    QByteArray text;
    for (int place = 1; text.size() < bytes; ++place) {
        text += "[" + QByteArray::number(place).rightJustified(2, '0') + "]\r\n";
        for (int i = 1; i <= 10; ++i) {
            text += "Image" + QByteArray::number(i) + "=" + QByteArray::number(i * 40) +
                    ";120;64;64;objekte\\ding" + QByteArray::number(i) + ".jpg;True;hand.cur\r\n";
            text += "Aktion" + QByteArray::number(i) + "=mesgDas ist Ding " + QByteArray::number(i) +
                    " in Raum " + QByteArray::number(place) + ";play klick\r\n";
        }
        text += "Onload=musiBach.mp3\r\n\r\n";
    }
    return text;
}

QString placeCount(const QByteArray& script)
{
    return QString::number(script.count("Onload="));
}

constexpr qsizetype kScriptSizes[] = {1 << 10, 100 << 10, 1 << 20};
constexpr qsizetype kRecentSizes[] = {1 << 10, 1 << 20, 10 << 20};

QString scriptName(qsizetype bytes)
{
    return QStringLiteral("script%1.txt").arg(bytes);
}

void readScriptEntry(benchmark::State& state)
{
    const QString name = scriptName(state.range(0));
    const QByteArray script = scriptFile(state.range(0));
    const QString path = programFolder() + "\\data\\" + name;
    const QString lastPlace = placeCount(script).rightJustified(2, u'0');
    if (readIni(path, lastPlace, QString("Aktion7")).isEmpty())
        state.SkipWithError("entry not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(readIni(path, lastPlace, QString("Aktion7")));
    state.SetLabel(QStringLiteral("%1 places").arg(placeCount(script)).toStdString());
}

// A script file written a moment ago, before each measured stretch: by another program (plain file writes),
// or by the program itself (one writeIni into it). Every read must still see a change by anyone at once.
void readRecentScriptEntry(benchmark::State& state)
{
    const bool ownWrite = state.range(1) != 0;
    const QString name = QStringLiteral("recent%1-%2.txt").arg(state.range(0)).arg(state.range(1));
    const QByteArray script = scriptFile(state.range(0));
    const QString path = programFolder() + "\\data\\" + name;
    const QString lastPlace = placeCount(script).rightJustified(2, u'0');
    writeFile("data/" + name, script);
    if (ownWrite)
        writeIni(path, "01", "Aktion1", QString("mesgNeu"));
    if (readIni(path, lastPlace, QString("Aktion7")).isEmpty())
        state.SkipWithError("entry not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(readIni(path, lastPlace, QString("Aktion7")));
    state.SetLabel(ownWrite ? "written by the program" : "written by another program");
}

// The first read of a file: its bytes taken apart into lines, sections and keys.
void parseScriptFile(benchmark::State& state)
{
    const QByteArray script = scriptFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(IniFile(script).value(u"01", u"Aktion1"));
    state.SetBytesProcessed(state.iterations() * script.size());
}

size_t heapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A file of `bytes` bytes in sections of `keys` entries each.
QByteArray sectionsFile(qsizetype bytes, int keys)
{
    QByteArray text;
    text.reserve(bytes + 100);
    for (int section = 1; text.size() < bytes; ++section) {
        text += "[" + QByteArray::number(section) + "]\r\n";
        for (int k = 1; k <= keys && text.size() < bytes; ++k)
            text += "k" + QByteArray::number(k) + "=" + QByteArray::number(section % 97) + "\r\n";
    }
    return text;
}

// The heap the profile model of a fresh file takes (the file's bytes included), per byte of the file.
void profileMemory(benchmark::State& state)
{
    const qsizetype bytes = state.range(0) << 20;
    const int keys = int(state.range(1));
    const QString name = QStringLiteral("memory%1-%2.ini").arg(state.range(0)).arg(keys);
    writeFile("data/" + name, sectionsFile(bytes, keys));
    double perByte = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = heapInUse();
        const ProfileSnapshot snapshot(programFolder() + "\\data\\" + name);
        const size_t after = heapInUse();
        benchmark::DoNotOptimize(snapshot.readIni("1", "k1"));
        perByte = double(after - before) / double(bytes);
    }
    state.counters["memory_per_file_byte"] = perByte;
    state.SetLabel(keys == 1 ? "sections of one key" : "sections of 1,000 keys");
}

QByteArray saveFile()
{
    QByteArray text = "[BFLAG]\r\n";
    for (int i = 1; i <= 1000; i += 4)
        text += QByteArray::number(i) + "=1\r\n";
    text += "[AFLAG]\r\n";
    for (int i = 1; i <= 40; ++i)
        text += QByteArray::number(i * 3) + "=1\r\n";
    text += "[IFLAG]\r\nInv1=Schl\xFC" "ssel.jpg\r\nInv2=Lampe.jpg\r\nInv3=Brief.jpg\r\n[UFLAG]\r\n";
    for (int i = 800; i <= 900; i += 5)
        text += QByteArray::number(i) + "=1\r\n";
    text += "[CFLAG]\r\n";
    for (int i = 1; i <= 1000; i += 7)
        text += QByteArray::number(i) + "=" + QByteArray::number(i % 13 - 6) + "\r\n";
    text += "[Bild]\r\nAktuell=07\r\nSkin=Standard\r\n";
    return text;
}

// What loading a save does: every flag, slot and counter read one by one.
void loadSave(benchmark::State& state)
{
    const QString path = programFolder() + QString::fromUtf8("\\data\\Spielstände\\Save1.ini");
    int reads = 0;
    for (auto _ : state) {
        reads = 0;
        for (const char* section : {"BFLAG", "AFLAG", "CFLAG"}) {
            for (int i = 1; i <= 1000; ++i, ++reads)
                benchmark::DoNotOptimize(readIni(path, section, QString::number(i)));
        }
        for (int i = 1; i <= 12; ++i, ++reads)
            benchmark::DoNotOptimize(readIni(path, "IFLAG", "Inv" + QString::number(i)));
        for (int i = 800; i <= 900; ++i, ++reads)
            benchmark::DoNotOptimize(readIni(path, "UFLAG", QString::number(i)));
        benchmark::DoNotOptimize(readIni(path, "Bild", QString("Aktuell")));
        ++reads;
    }
    state.SetLabel(std::to_string(reads) + " reads");
}

// A path in other case than on disk: each read lists the folders from the first mismatch down.
void readThroughOtherCase(benchmark::State& state)
{
    const QString path = programFolder() + "\\Skins\\Standard.FIM";
    for (auto _ : state)
        benchmark::DoNotOptimize(readIni(path, "01", QString("Image3")));
}

// What saving does: the slot file deleted, then one profile write per key, or one batch per section.
void writeSave(benchmark::State& state)
{
    const bool batched = state.range(0) != 0;
    const QString path = programFolder() + QString::fromUtf8("\\data\\Spielstände\\Save2.ini");
    for (auto _ : state) {
        QFile::remove(programFolder() + QString::fromUtf8("/data/Spielstände/Save2.ini"));
        QList<std::pair<QString, std::optional<QString>>> bflag, cflag;
        for (int i = 1; i <= 1000; i += 4)
            bflag.append({QString::number(i), QString("1")});
        for (int i = 1; i <= 1000; i += 7)
            cflag.append({QString::number(i), QString::number(i % 13 - 6)});
        for (const auto& [section, entries] : {std::pair{"BFLAG", bflag}, std::pair{"CFLAG", cflag}}) {
            if (batched) {
                writeIniEntries(path, section, entries);
                continue;
            }
            for (const auto& [key, value] : entries)
                writeIni(path, section, key, value);
        }
        writeIni(path, "Bild", "Aktuell", QString("07"));
    }
    state.SetLabel(batched ? "3 rewrites" : "394 rewrites");
}

void writeFiles()
{
    for (qsizetype bytes : kScriptSizes)
        writeFile("data/" + scriptName(bytes), scriptFile(bytes));
    writeFile(QString::fromUtf8("data/Spielstände/Save1.ini"), saveFile());
    writeFile("skins/standard.fim", scriptFile(1000));
}

} // namespace

BENCHMARK(readScriptEntry)->Arg(kScriptSizes[0])->Arg(kScriptSizes[1])->Arg(kScriptSizes[2])
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(readRecentScriptEntry)->ArgsProduct({{kRecentSizes[0], kRecentSizes[1], kRecentSizes[2]}, {0, 1}})
    ->MinTime(0.3);
BENCHMARK(parseScriptFile)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(profileMemory)->ArgsProduct({{1, 10, 60}, {1, 1000}})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(loadSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(readThroughOtherCase)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(writeSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    writeFiles();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
