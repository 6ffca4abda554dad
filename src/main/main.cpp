// The program: a Qt application with the real window system under the game. The program folder is the
// game folder (FABELKRAFT_GAME, or the folder of the executable, where the build puts the demo game); the
// command line is one text, so that only the exact argument "developer" turns the editor on. Start-up runs
// at the game's event boundary; afterwards the game lives on window events and timers until it ends.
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
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

namespace {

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

// The window's icon: a book in the colours of the demo.
QIcon programIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(120, 60, 30));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(6, 8, 52, 48, 6, 6);
    p.setBrush(QColor(250, 240, 210));
    p.drawRect(12, 12, 19, 40);
    p.drawRect(33, 12, 19, 40);
    p.setPen(QPen(QColor(120, 60, 30), 2));
    for (int y = 20; y <= 44; y += 8) {
        p.drawLine(15, y, 28, y);
        p.drawLine(36, y, 49, y);
    }
    return QIcon(pixmap);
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

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--version") {
            std::printf("Fabelkraft %s\n", FABELKRAFT_VERSION);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fabelkraft"));
    QApplication::setApplicationVersion(QStringLiteral(FABELKRAFT_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(programIcon());
    substituteWindowsFonts();

    const QString folder = defaultProgramFolder(QCoreApplication::applicationDirPath());
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // "--trace" writes the game's trace to standard error (game/trace.h); the rest reads as without it.
    if (takeTraceArgument(arguments))
        switchTraceOn();
    const QString commandLine = arguments.join(u' ');
    // What a killed earlier run left of its own writes and place loads goes before anything is read.
    removeWriteLeftovers(folder);
    removeWriteLeftovers(userGameFolder(folder)); // the saves of a game that cannot be written
    removePlaceLeftovers(QDir::tempPath());

    decodeFirstPicturesAhead(folder); // while the window's controls are made
    QtPlatform platform;
    platform.setFailureHandler([&platform](std::exception_ptr error) { return endOnEndProgram(platform, error); });
    Game g(platform, gameCommands(), folder, commandLine);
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
