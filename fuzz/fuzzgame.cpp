/*
 * Lays out a small game on disk from texts and pictures made in code, and opens it on a headless
 * platform. makeFuzzGame() has to run first: it sets the folder and the table of text files that
 * the other functions use without a null check. The same table serves the first write, the lookup
 * of a file's first bytes and the restore, so these agree on the contents.
 */
#include "fuzzgame.h"

#include "data/textfile.h"
#include "language/commands.h"
#include "scene/scene.h"
#include "skin/layout.h"
#include "skin/skinbuilder.h"
#include "support/smallskin.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>

namespace {

QTemporaryDir* folder = nullptr;
// The first bytes of each text file by relative path. Pictures are not in it.
std::map<QString, QByteArray>* textFiles = nullptr;

QByteArray skinFile()
{
    return encodeWindows1252(smallSkinText(QStringLiteral("Fuzz")));
}

QByteArray scriptFile()
{
    // Places 01 and 02 each hold a lade command naming the other, and Selbst names itself, so the
    // script contains cycles.
    return encodeWindows1252(QStringLiteral(
        "[Start]\r\nStart=cflg%1%0\r\n"
        "[01]\r\nOnload=mesgLichtung\r\nImage1=0;0;True;10;10;1;1;False;objekte\\Pilz.jpg;True;0\r\nAktion1=lade02\r\n"
        "Image2=0;0;True;50;50;1;1;False;objekte\\Karte.jpg;True;0\r\nAktion2=inv+Karte\r\nUnload=801%2\r\n"
        "[02]\r\nImage1=0;0;True;10;10;1;1;False;objekte\\Pilz.jpg;True;0\r\nAktion1=lade01\r\nItemsuche=item%Pilz%1%mesgJa%nix\r\n"
        "[03]\r\nOnload=bflg%3%+\r\n[04]\r\nHintergrundmusik=wald.mp3\r\n"
        "[Sonderaktionen]\r\nGruss=mesgHallo\r\nZaehlen=cflg%2%+\r\nSelbst=extrSelbst\r\n"
        "[Items]\r\nPilz=mesgEin Pilz\r\n"));
}

void writePicture(const QString& relative, const QColor& colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    image.save(path, "JPG");
}

} // namespace

void writeFuzzGameFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = folder->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

void makeFuzzGame()
{
    // A second call changes nothing; Qt allows just one application object per process.
    if (folder)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    // In memory where the system has it: the targets rewrite files for every input, and a disk would make
    // them wait for its writes.
    const bool shm = QFileInfo(QStringLiteral("/dev/shm")).isWritable();
    folder = shm ? new QTemporaryDir(QStringLiteral("/dev/shm/fabelkraft-fuzz-XXXXXX")) : new QTemporaryDir;
    std::atexit([] { delete folder; }); // the folder goes when the target ends, also from a replay
    textFiles = new std::map<QString, QByteArray>{
        {"config.ini", "[Skin]\r\nSkin=haupt\r\n"},
        {"skins/haupt.fim", skinFile()},
        {"data/skript.txt", scriptFile()},
        {"data/objekte/quotes.ini", "[Sätze]\r\nAnzahl=1\r\n1=Das geht nicht.\r\n"},
    };
    for (const auto& [name, bytes] : *textFiles)
        writeFuzzGameFile(name, bytes);
    QDir().mkpath(folder->filePath(QString::fromUtf8("data/Spielstände")));
    for (const char* place : {"01", "02", "03", "04"})
        writePicture(QStringLiteral("data/bilder/%1.jpg").arg(place), Qt::darkGreen);
    for (const char* item : {"Pilz", "Karte", "Schlüssel"})
        writePicture(QStringLiteral("data/objekte/%1.jpg").arg(QString::fromUtf8(item)), Qt::darkRed);
}

const QString& fuzzGameFolder()
{
    static const QString path = folder->path();
    return path;
}

QByteArray fuzzGameText(const QString& relative)
{
    // The path must match a key of the table exactly, with "/" between folders; at() throws
    // std::out_of_range otherwise.
    return textFiles->at(relative);
}

void restoreFuzzGame()
{
    // Rewrites the text files of the table only: pictures, and files a target added under other
    // names, stay as they are.
    for (const auto& [name, bytes] : *textFiles)
        writeFuzzGameFile(name, bytes);
}

// platform is declared before game, so it exists when game is constructed with it and outlives it.
// The skin is loaded and applied before place 01 is shown, and startingUp is cleared last.
FuzzGame::FuzzGame() : game(platform, gameCommands(), fuzzGameFolder())
{
    game.state.currentSkin = "haupt";
    loadSkinFile(game, "\\skins\\haupt.fim", 0, true, false);
    applyBildEntry(game, "haupt");
    scaleLayout(game, 0);
    loadBild(game, "01");
    game.startingUp = false;
}
