// The checker's program: fabelkraft-check [GAME_FOLDER] [--json] [--max-states N] [--max-seconds S]
// [--static-only]. Without a folder it checks the game that fabelkraft beside it would play. It prints the
// report (German text, or JSON for tools) and ends with 0 when the game has no errors, 1 when it has, and 2
// when the folder cannot be checked at all. It needs no display: pictures are read on the offscreen platform.
#include "check/checker.h"
#include "data/gamepath.h"
#include "language/commands.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

const char* const kUsage =
    "Aufruf: fabelkraft-check [SPIELORDNER] [--json] [--max-states N] [--max-seconds S] [--static-only]\n"
    "\n"
    "Prüft ein Fabelkraft-Spiel: jede kaputte Angabe mit Datei, Abschnitt und Eintrag, dann spielt es das\n"
    "Spiel selbst durch (was erreichbar ist, ob das Ende erreichbar ist, Sackgassen, Lösungswege).\n"
    "Ohne SPIELORDNER wird das Spiel geprüft, das fabelkraft daneben spielen würde.\n"
    "\n"
    "  --json            den Bericht als JSON ausgeben\n"
    "  --max-states N    höchstens N Zustände durchsuchen (Voreinstellung 200000)\n"
    "  --max-seconds S   höchstens S Sekunden durchsuchen (Voreinstellung 60)\n"
    "  --static-only     nur die Dateien prüfen, nicht durchspielen\n"
    "\n"
    "Rückgabewert: 0 ohne Fehler (Warnungen erlaubt), 1 mit Fehlern, 2 wenn sich der Ordner nicht prüfen lässt.\n";

void print(FILE* to, const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), to);
    std::fflush(to);
}

int usageError(const QString& why)
{
    print(stderr, (QStringLiteral("fabelkraft-check: ") + why + u'\n').toUtf8() + kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    CheckOptions options;
    bool json = false;
    QString folder;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        bool ok = true;
        if (a == u"--help" || a == u"-h") {
            print(stdout, kUsage);
            return 0;
        } else if (a == u"--json") {
            json = true;
        } else if (a == u"--static-only") {
            options.explore = false;
        } else if (a == u"--max-states" && i + 1 < arguments.size()) {
            options.maxStates = arguments[++i].toInt(&ok);
            ok = ok && options.maxStates > 0;
        } else if (a == u"--max-seconds" && i + 1 < arguments.size()) {
            options.maxSeconds = arguments[++i].toDouble(&ok);
            ok = ok && options.maxSeconds > 0;
        } else if (a.startsWith(u"--") || !folder.isEmpty()) {
            return usageError(QStringLiteral("unbekannte Angabe „%1“").arg(a));
        } else {
            folder = a;
        }
        if (!ok)
            return usageError(QStringLiteral("„%1“ braucht eine Zahl über 0").arg(a));
    }
    if (folder.isEmpty())
        folder = defaultProgramFolder(QCoreApplication::applicationDirPath());

    const CheckReport report = checkGame(gameCommands(), folder, options);
    print(stdout, json ? reportJson(report) : reportText(report).toUtf8());
    return report.exitStatus();
}
