// Profile reads as the game makes them: one entry from script files of three sizes, a whole save load (about
// 3,000 reads of one slot file), a read through a path written in other case, and a save written key by key.
// The goal for reads from an unchanged file is at most 5 us (median), 1 MB file included. The files are
// written first and left alone for a few seconds, as a game's files are older than the session reading them:
// a file changed within the last two seconds is compared byte for byte on every read.
#include "data/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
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
