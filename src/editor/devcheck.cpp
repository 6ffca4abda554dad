#include "editor/devcheck.h"

#include "check/checker.h"
#include "game/game.h"
#include "script/status.h"
#include "toolkit/events.h"

namespace {

constexpr int kCheckKey = KeyCode::F9;
constexpr int kLinesShown = 18; // findings in the box; the clipboard holds them all
constexpr double kSecondsInWindow = 20; // the window waits for the check, so it is bounded shorter

// The box: the summary line first, then as many findings as fit, then what playing found.
QString boxText(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    QStringList findings, playing;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("Fehler")) || line.startsWith(QStringLiteral("Warnung")))
            findings.append(line);
        else if (line.startsWith(QStringLiteral("Durchspielen")) || line.startsWith(QStringLiteral("Orte")) ||
                 line.startsWith(QStringLiteral("Items")) || line.startsWith(QStringLiteral("Achievements")) ||
                 line.startsWith(QStringLiteral("Ende")) || line.startsWith(QStringLiteral("Sackgassen")))
            playing.append(line.endsWith(u':') ? line.chopped(1) + u'.' : line); // its steps stay in the clipboard
    }
    QStringList box{lines.value(lines.size() - 2)}; // the summary, before the final line break
    if (!findings.isEmpty()) {
        box << QString() << findings.mid(0, kLinesShown);
        if (findings.size() > kLinesShown)
            box << QStringLiteral("… und %1 weitere.").arg(findings.size() - kLinesShown);
    }
    box << QString() << playing << QString()
        << QStringLiteral("Der ganze Bericht liegt in der Zwischenablage; fabelkraft-check zeigt ihn auch im Terminal.");
    return box.join(u'\n');
}

} // namespace

bool checkKeyPressed(Game& g, const Event& e)
{
    if (!g.state.devMode || e.keyCode != kCheckKey || e.shift != ShiftMask::None)
        return false;
    if (!e.autoRepeat)
        checkGameInWindow(g);
    return true;
}

void checkGameInWindow(Game& g)
{
    showStatus(g, QStringLiteral("Das Spiel wird geprüft …"), 0);
    g.platform.processEvents(); // the status line shows before the window waits
    CheckOptions options;
    options.maxSeconds = kSecondsInWindow;
    const CheckReport report = checkGame(g.commands, g.programFolder, options);
    const QString text = reportText(report);
    g.platform.setClipboardText(text);
    g.platform.messageBox(boxText(text), MsgButtons::Ok, report.errors() > 0 ? MsgIcon::Error : MsgIcon::None,
                          QStringLiteral("Spielprüfung"));
}
