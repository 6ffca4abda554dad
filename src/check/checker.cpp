/*
 * Runs the check in stages, each needing the one before: the folder must exist and hold a game,
 * the static checks gather facts and findings, and then the game is played. Both stages fill the
 * same Findings, which is sorted into the report at the end.
 */
#include "check/checker.h"

#include "check/explore.h"
#include "check/findings.h"
#include "check/gamefiles.h"
#include "check/staticcheck.h"

#include <QFileInfo>

namespace {

// A folder holds a game when it has a config.ini or a script file, found as the game finds them.
bool holdsGame(const GameFiles& files)
{
    return files.exists(QStringLiteral("\\config.ini")) || files.exists(QStringLiteral("\\data\\skript.txt"));
}

} // namespace

CheckReport checkGame(const CommandTable& commands, const QString& folder, const CheckOptions& options)
{
    CheckReport report;
    report.folder = folder;
    const QFileInfo info(folder);
    if (!info.isDir()) {
        report.checkable = false;
        report.notCheckable = QStringLiteral("Den Ordner %1 gibt es nicht.").arg(folder);
        return report;
    }
    const GameFiles files(info.absoluteFilePath());
    if (!holdsGame(files)) {
        report.checkable = false;
        report.notCheckable = QStringLiteral("Im Ordner %1 liegt kein Spiel (weder config.ini noch data\\skript.txt).")
                                  .arg(folder);
        return report;
    }
    Findings findings;
    const StaticResult checked = checkStatically(commands, files, findings);
    // A game that does not start up cannot be played, so the static result decides whether the
    // search runs at all.
    if (options.explore && checked.startsUp) {
        const ExploreResult played =
            explore(commands, files, checked.facts, findings, ExploreOptions{options.maxStates, options.maxSeconds});
        report.exploration = played.exploration;
        for (const Finding& f : played.findings)
            findings.add(f);
    } else {
        // Without a search the report still tells whether the game has an end, from the static
        // facts, and why nothing was played.
        report.exploration.endPresent = checked.facts.endPresent;
        report.exploration.notRun = options.explore ? QStringLiteral("nicht möglich, das Spiel startet nicht.")
                                                    : QStringLiteral("nicht verlangt.");
    }
    report.findings = findings.sorted(files);
    return report;
}
