#include "editor/storecheck.h"

#include "check/gamefiles.h"
#include "check/scripts.h"
#include "editor/codehelp.h"
#include "editor/codemodes.h"
#include "game/game.h"

namespace {

// The game reads the first 254 characters of an entry: that is what runs, and what is judged.
constexpr qsizetype kReadLimit = 254;

} // namespace

QStringList storeCheckFindings(Game& g, CodePanelMode mode, const QString& code)
{
    const CodeMode& row = codeMode(mode);
    if (!row.holdsScript || code.isEmpty())
        return {};
    const GameFiles files(g.programFolder);
    QStringList lines;
    for (const Finding& f : checkScriptText(g.commands, files, scriptSiteOf(g, row), code.left(kReadLimit)))
        lines.append(findingLine(f));
    return lines;
}
