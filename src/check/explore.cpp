/*
 * Plays the game on a private copy of its folder and adds the findings that only the finished
 * search allows; if the copy or the start fails, the result carries just the reason.
 */
#include "check/explore.h"

#include "check/analysis.h"
#include "check/explorer.h"
#include "check/gamefiles.h"
#include "check/privatecopy.h"

ExploreResult explore(const CommandTable& commands, const GameFiles& files, const GameFacts& facts,
                      const Findings& known, const ExploreOptions& options)
{
    ExploreResult none;
    // Must outlive the explorer, which works in the copy's path.
    PrivateCopy copy(files.folder());
    if (!copy.isValid()) {
        none.exploration.notRun = QStringLiteral("nicht möglich, die Kopie des Spielordners zum Durchspielen ließ sich nicht anlegen.");
        return none;
    }
    Explorer explorer(commands, files, facts, known, copy.path(), options);
    QString why;
    if (!explorer.start(why)) {
        none.exploration.notRun = why;
        return none;
    }
    explorer.run();
    ExploreResult result = explorer.result(facts);
    addPlayFindings(files, facts, known, result);
    return result;
}
