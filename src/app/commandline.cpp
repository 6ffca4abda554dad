/*
 * Turns the argument list into a CommandLine and supplies the German usage and not-a-game texts.
 * parseCommandLine first takes "--trace" out, then lets takesFolderForm choose: either folderForm
 * reads the arguments one by one as options and folders, or they are joined into one game text.
 * Relative paths are resolved against the working folder passed in, and the disk is only looked
 * at, never changed. Problems come back as a Refused result with a message, not as an exception.
 */
#include "app/commandline.h"

#include "data/gamepath.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kDeveloperWord = QStringLiteral("developer");

// A bare "--" counts too, while a single dash does not: "-x" is read as a folder name.
bool startsOption(const QString& argument) { return argument.startsWith(QStringLiteral("--")); }

// An absolute path ignores the working folder; from /home/a the argument "../b/" becomes /home/b.
QString absoluteIn(const QString& workingFolder, const QString& path)
{
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
}

bool namesFolder(const QString& workingFolder, const QString& argument)
{
    // Without the test for empty, an empty argument would resolve to the working folder itself and
    // count as a game folder.
    return !argument.isEmpty() && QFileInfo(absoluteIn(workingFolder, argument)).isDir();
}

bool takesFolderForm(const QStringList& arguments, const QString& workingFolder)
{
    for (const QString& a : arguments)
        if (startsOption(a) || namesFolder(workingFolder, a))
            return true;
    return false;
}

CommandLine refused(const QString& problem)
{
    // Starts from a fresh line, so that no folder or text read before the problem reaches the
    // caller.
    CommandLine line;
    line.action = CommandLine::Action::Refused;
    line.problem = problem;
    return line;
}

// The game folder named by a word that is no option: an existing folder, or refused as a file or as
// nothing at all. The bare word "developer" that names no folder is the editor's switch, as in the game's own
// form, so that "fabelkraft developer --trace" opens the editor.
struct FolderWord {
    // Exactly one of the three is set in a result of folderWord.
    bool developer = false;
    QString folder;
    QString problem;
};

FolderWord folderWord(const QString& workingFolder, const QString& argument)
{
    // The folder test comes first, so an existing folder called "developer" is opened as a game.
    if (namesFolder(workingFolder, argument))
        return {false, absoluteIn(workingFolder, argument), {}};
    if (argument == kDeveloperWord)
        return {true, {}, {}};
    // A file as the only argument never gets here, since it does not select the folder form;
    // "--developer notes.txt" does.
    if (!argument.isEmpty() && QFileInfo::exists(absoluteIn(workingFolder, argument)))
        return {false, {}, QStringLiteral("„%1“ ist kein Ordner; ein Spiel ist ein Ordner.").arg(argument)};
    return {false, {}, QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(argument)};
}

CommandLine folderForm(const QStringList& arguments, const QString& workingFolder)
{
    CommandLine line;
    bool developer = false;
    bool optionsEnd = false; // after "--" every argument is a folder
    for (const QString& a : arguments) {
        if (!optionsEnd && startsOption(a)) {
            // Answers at once, even after an earlier problem: "--foo --help" shows the help. After
            // "--" the same word is a folder name.
            if (a == u"--help" || a == u"--version") {
                line.action = a == u"--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
                return line;
            }
            if (a == u"--developer")
                developer = true;
            else if (a == u"--")
                optionsEnd = true;
            else if (line.problem.isEmpty())
                line.problem = QStringLiteral("Unbekannte Angabe „%1“.").arg(a);
            continue;
        }
        const FolderWord word = folderWord(workingFolder, a);
        if (!word.problem.isEmpty() && line.problem.isEmpty())
            line.problem = word.problem;
        developer = developer || word.developer;
        // Empty for the word "developer" and for a refused word.
        if (word.folder.isEmpty())
            continue;
        // Naming the same folder twice is refused as well.
        if (!line.gameFolder.isEmpty() && line.problem.isEmpty())
            line.problem = QStringLiteral("Es kann nur ein Spielordner angegeben werden, nicht „%1“ und „%2“.")
                               .arg(line.gameFolder, word.folder);
        line.gameFolder = word.folder;
    }
    if (!line.problem.isEmpty())
        return refused(line.problem);
    // The option ends in the same text as the game's own form, so the caller has one thing to test
    // for the editor.
    line.gameText = developer ? kDeveloperWord : QString();
    return line;
}

} // namespace

// "--trace" belongs to both forms: it is taken off first, and the rest of the command line reads as
// without it ("fabelkraft developer --trace" is the editor with the trace).
CommandLine parseCommandLine(const QStringList& arguments, const QString& workingFolder)
{
    QStringList rest = arguments;
    // Every occurrence goes, even one after "--". Left in, it would itself select the folder form.
    const bool trace = rest.removeAll(QStringLiteral("--trace")) > 0;
    CommandLine line;
    if (takesFolderForm(rest, workingFolder)) {
        line = folderForm(rest, workingFolder);
    } else {
        // Several words stay one text: "developer x" is not the exact word and starts the plain
        // game.
        line.gameText = rest.join(u' ');
    }
    line.trace = trace && line.action != CommandLine::Action::Refused;
    return line;
}

QString commandLineUsage()
{
    return QStringLiteral(
        "Aufruf: fabelkraft [--developer] [--trace] [SPIELORDNER]\n"
        "        fabelkraft [developer]\n"
        "\n"
        "Spielt ein Fabelkraft-Spiel, ein Point-and-Click-Abenteuer aus einem Ordner einfacher Dateien; im\n"
        "Entwicklermodus ist es zugleich der Editor des Spiels.\n"
        "Ohne SPIELORDNER spielt es das Spiel im Ordner, den FABELKRAFT_GAME nennt, sonst das Spiel neben dem\n"
        "Programm, sonst das mitgelieferte Demospiel.\n"
        "\n"
        "  --developer   im Entwicklermodus starten (wie das Wort developer allein)\n"
        "  --trace       jeden Schritt der Skripte auf die Standardfehlerausgabe schreiben\n"
        "  --help        diese Hilfe zeigen\n"
        "  --version     die Version zeigen\n"
        "\n"
        "Ein Spielordner enthält config.ini, die Skins in skins/ und das Skript data/skript.txt.\n"
        "Geprüft wird ein Spiel mit fabelkraft-check.\n");
}

QString notAGameMessage(const QString& folder)
{
    // Only config.ini decides; a missing skin or script is not noticed here.
    if (gameFileExists(folder + QStringLiteral("\\config.ini")))
        return {};
    return QStringLiteral(
               "Der Ordner %1 ist kein Fabelkraft-Spiel: In ihm fehlt die Datei config.ini.\n\n"
               "Ein Spielordner enthält die Datei config.ini, die die Skin des Spiels nennt, die Skins im Ordner "
               "skins (Dateien *.fim mit ihren Bildern), das Skript data/skript.txt mit den Orten, ihren Objekten "
               "und Skripten, und die Bilder der Orte in data/bilder. Gespielt wird ein Spiel mit "
               "„fabelkraft SPIELORDNER“, bearbeitet mit „fabelkraft --developer SPIELORDNER“.")
        .arg(QDir::toNativeSeparators(folder));
}
