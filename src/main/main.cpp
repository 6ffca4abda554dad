// The program: a Qt application with the real window system under the game. The program folder is the
// game folder: the one the command line names, else FABELKRAFT_GAME, else the game beside the executable (the
// build puts the demo game there), else the installed demo. The command line has the game's own form, one
// text in which only the exact argument "developer" turns the editor on, and the form of a Linux program
// (app/commandline.h). Start-up runs at the game's event boundary; afterwards the game lives on window events
// and timers until it ends.
#include "app/commandline.h"
#include "app/events.h"
#include "app/startup.h"
#include "data/atomicfile.h"
#include "data/gamepath.h"
#include "data/userfolder.h"
#include "editor/editorevents.h"
#include "game/game.h"
#include "game/trace.h"
#include "language/commands.h"
#include "toolkit/qt/qtplatform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

// Decoded pictures are blocks of megabytes, made on the decoding threads and freed on the user-interface
// thread whenever the picture budget lets one go. The C library would serve them from an arena per thread
// and, once it has seen such blocks freed, from its heaps, which give little back to the system: a few
// places of large pictures left hundreds of megabytes behind. Blocks from half a megabyte up are mapped one
// by one instead (and unmapped when freed), and the threads share two arenas.
void returnPictureMemory()
{
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    mallopt(M_ARENA_MAX, 2);
}

// Skins name Windows fonts. Wine's Tahoma lies outside the font folders on Debian, so it is loaded by hand;
// the others map to installed families with the same metrics, so that texts fit the boxes they were made for.
void substituteWindowsFonts()
{
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (QFileInfo::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Wine Tahoma"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

// The window's icon: the program's icon of the desktop's menu (dist/icons), in all its sizes.
QIcon programIcon()
{
    QIcon icon;
    for (const QString& file : QDir(QStringLiteral(":/icons")).entryList(QDir::Dirs))
        icon.addFile(QStringLiteral(":/icons/%1/org.fabelkraft.Fabelkraft.png").arg(file));
    return icon;
}

// An exception that slipped past the game's boundary: "ende" still ends the program.
bool endOnEndProgram(QtPlatform& platform, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EndProgram& end) {
        platform.endProgram(end.exitStatus);
        return true;
    } catch (...) {
        return false;
    }
}

void print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

// --help, --version and a refused command line are answered before any window exists, so that they work
// without a display too. 0 or 2 when the program ends with that; -1 to go on.
int answerWithoutWindow(const CommandLine& line)
{
    switch (line.action) {
    case CommandLine::Action::Help:
        print(stdout, commandLineUsage());
        return 0;
    case CommandLine::Action::Version:
        print(stdout, QStringLiteral("fabelkraft %1\n").arg(QStringLiteral(FABELKRAFT_VERSION)));
        return 0;
    case CommandLine::Action::Refused:
        print(stderr, QStringLiteral("fabelkraft: ") + line.problem + QStringLiteral("\n\n") + commandLineUsage());
        return 2;
    case CommandLine::Action::Play:
        break;
    }
    return -1;
}

QStringList rawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    if (const int status = answerWithoutWindow(parseCommandLine(rawArguments(argc, argv), QDir::currentPath()));
        status >= 0)
        return status;

    returnPictureMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fabelkraft"));
    QApplication::setApplicationVersion(QStringLiteral(FABELKRAFT_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.fabelkraft.Fabelkraft"));
    substituteWindowsFonts();

    // Read again without the options that Qt took for itself (-platform, -display, ...).
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const CommandLine line = parseCommandLine(arguments, QDir::currentPath());
    if (const int status = answerWithoutWindow(line); status >= 0)
        return status;
    if (line.trace)
        switchTraceOn(); // the game's trace to standard error (game/trace.h)
    const QString folder =
        line.gameFolder.isEmpty() ? defaultProgramFolder(QCoreApplication::applicationDirPath()) : line.gameFolder;
    // A folder that is no game is left untouched: the program says what a game folder holds and ends.
    if (const QString problem = notAGameMessage(folder); !problem.isEmpty()) {
        print(stderr, QStringLiteral("fabelkraft: ") + problem + u'\n');
        QtPlatform platform;
        platform.messageBox(problem, MsgButtons::Ok, MsgIcon::Error);
        return 1;
    }
    // What a killed earlier run left of its own writes and place loads goes before anything is read.
    removeWriteLeftovers(folder);
    removeWriteLeftovers(userGameFolder(folder)); // the saves of a game that cannot be written
    removePlaceLeftovers(QDir::tempPath());

    const QScreen* screen = QGuiApplication::primaryScreen();
    decodeFirstPicturesAhead(folder, screen ? screen->geometry().size() : QSize(1366, 768),
                             screen ? std::max(1.0, double(screen->devicePixelRatio())) : 1.0); // while the controls are made
    QtPlatform platform;
    platform.setFailureHandler([&platform](std::exception_ptr error) { return endOnEndProgram(platform, error); });
    Game g(platform, gameCommands(), folder, line.gameText);
    const bool started = startGame(g, &editorEvents()); // wires the window's events first
    platform.handBack();
    if (platform.endRequested())
        return platform.exitStatus();
    if (!started)
        return 1;
    const int status = app.exec();
    // The game is over and all it keeps is on disk: a save or a script write is whole the moment it is made.
    // Taking the window and the media framework apart would only hold the process after its window has gone
    // (each player's pipeline may wait a second for the sound server as it stops), so the process ends here.
    std::fflush(nullptr);
    std::_Exit(status);
}
