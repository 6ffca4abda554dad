#include "editor/storecheck.h"

#include "check/gamefiles.h"
#include "check/scripts.h"
#include "editor/codemodes.h"
#include "game/game.h"

namespace {

// The game reads the first 254 characters of an entry: that is what runs, and what is judged.
constexpr qsizetype kReadLimit = 254;

ScriptSite siteOf(Game& g, CodeRuns runs, const QString& section, const QString& key)
{
    ScriptSite site{inScript(section, key), {}, false, QStringLiteral("*")};
    if (runs == CodeRuns::OnPlace || runs == CodeRuns::WithItem)
        site.place = g.state.currentBild;
    site.itemsuche = runs == CodeRuns::WithItem;
    return site;
}

} // namespace

QStringList storeCheckFindings(Game& g, CodePanelMode mode, const QString& section, const QString& key,
                               const QString& code)
{
    const CodeRuns runs = codeMode(mode).runs;
    if (runs == CodeRuns::NotAScript || code.isEmpty())
        return {};
    const GameFiles files(g.programFolder);
    QStringList lines;
    for (const Finding& f : checkScriptText(g.commands, files, siteOf(g, runs, section, key), code.left(kReadLimit)))
        lines.append((f.severity == Severity::Error ? QStringLiteral("Fehler: ") : QStringLiteral("Warnung: ")) +
                     f.message);
    return lines;
}
