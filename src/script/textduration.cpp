#include "script/textduration.h"

#include "data/profile.h"
#include "data/userfolder.h"
#include "game/game.h"
#include "script/status.h"

#include <QDir>

#include <array>
#include <optional>

namespace {

constexpr std::array kTextDurationSteps{0.5, 0.75, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};

const QString kOptions = QStringLiteral("Optionen");
const QString kTextDuration = QStringLiteral("Textdauer");

// A factor from a file: a number with a decimal comma or point, within the limits.
std::optional<double> factorOf(const QString& text)
{
    QString number = text.trimmed();
    number.replace(u',', u'.');
    bool ok = false;
    const double factor = number.toDouble(&ok);
    if (!ok || factor < kShortestTextDuration || factor > kLongestTextDuration)
        return std::nullopt;
    return factor;
}

QString startUpSkinFile(const Game& g)
{
    const QString skin = readIni(g.path(QStringLiteral("\\config.ini")), QStringLiteral("Skin"), QStringLiteral("Skin"));
    return g.path(QStringLiteral("\\skins\\") + skin + QStringLiteral(".fim"));
}

// The next step in the direction; a factor already past the last step there stays.
double nextStep(double factor, int steps)
{
    if (steps > 0) {
        for (double step : kTextDurationSteps)
            if (step > factor + 1e-9)
                return step;
        return factor;
    }
    for (auto it = kTextDurationSteps.rbegin(); it != kTextDurationSteps.rend(); ++it)
        if (*it < factor - 1e-9)
            return *it;
    return factor;
}

// The player's factor goes into the settings file; a write that fails (no home folder, a read-only one)
// leaves the factor for this run only.
void keepTextDuration(const Game& g, double factor)
{
    if (!QDir().mkpath(userGameFolder(g.programFolder)))
        return;
    writeIni(playerSettingsFile(g), kOptions, kTextDuration, textDurationText(factor));
}

} // namespace

QString playerSettingsFile(const Game& g)
{
    return userGameFolder(g.programFolder) + QStringLiteral("\\einstellungen.ini");
}

QString textDurationText(double factor)
{
    return QString::number(factor, 'g', 4).replace(u'.', u',');
}

void loadTextDuration(Game& g)
{
    const QString sources[] = {playerSettingsFile(g), startUpSkinFile(g), g.path(QStringLiteral("\\config.ini"))};
    for (const QString& file : sources) {
        if (const std::optional<double> factor = factorOf(readIni(file, kOptions, kTextDuration))) {
            g.aids.textDuration = *factor;
            return;
        }
    }
    g.aids.textDuration = 1;
}

void changeTextDuration(Game& g, int steps)
{
    const double before = g.aids.textDuration;
    const double after = nextStep(before, steps);
    g.aids.textDuration = after;
    keepTextDuration(g, after);
    QString text = QStringLiteral("Textdauer: ") + textDurationText(after) + QStringLiteral("-fach");
    if (after == before)
        text += steps > 0 ? QStringLiteral(" (länger geht es nicht)") : QStringLiteral(" (kürzer geht es nicht)");
    showStatus(g, text, 0);
}
