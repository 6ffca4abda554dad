#include "scene/skinswitch.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "game/game.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "scene/scene.h"
#include "skin/layout.h"
#include "skin/skinbuilder.h"

#include <QList>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

constexpr int kSlots = 12;

QString invFile(const Game& g) { return g.path(QStringLiteral("\\data\\INV.ini")); }

// Removes the parked file however the switch ends.
struct ParkedFile {
    const Game& g;
    ~ParkedFile() { removeGameFile(invFile(g)); }
};

void park(const Game& g, const std::array<QString, kSlots + 1>& parked)
{
    QList<std::pair<QString, std::optional<QString>>> entries;
    for (int i = 1; i <= kSlots; ++i) {
        if (!parked[i].isEmpty())
            entries.append({QStringLiteral("Inv") + QString::number(i), parked[i]});
    }
    if (!entries.isEmpty())
        writeIniEntries(invFile(g), QStringLiteral("IFLAG"), entries);
}

// The new skin's slot count: "Anzahl" less one as the builder recorded it, else (a game folder that
// cannot be written) the slot controls it built.
int newSlotCount(const Game& g)
{
    const QString anzahl = readIni(invFile(g), QStringLiteral("IFLAG"), QStringLiteral("Anzahl"));
    if (isNumber(anzahl))
        return std::max(0, int(roundToLong(std::clamp(toNumber(anzahl), 0.0, 1000.0))) - 1);
    int built = 0;
    for (int index : g.frmMain.elementIndices(QStringLiteral("skinpicturebox")))
        built += index > 0 ? 1 : 0;
    return built;
}

} // namespace

void switchSkin(Game& g, const QString& name, MissingPictures missing)
{
    // The rebuild throws the old skin away before it reads the new one, so a name without a skin file
    // would leave a window without menu, status line and slots: refuse it while the old skin still stands.
    const QString skinFile = QStringLiteral("\\skins\\") + name + QStringLiteral(".fim");
    if (!gameFileExists(g.path(skinFile)))
        throw RuntimeError(QStringLiteral("Die Skin-Datei %1 wurde nicht gefunden.").arg(skinFile));

    g.state.currentSkin = name;
    std::array<QString, kSlots + 1> parked;
    for (int i = 1; i <= kSlots; ++i)
        parked[i] = g.state.inv[i];
    removeGameFile(invFile(g));
    QStringList missingPictures;
    {
        ParkedFile cleanup{g};
        park(g, parked);
        loadSkinFile(g, skinFile, 0, true, true);
        applyBildEntry(g, name);
        scaleSkinElements(g);
        const int kept = std::min(newSlotCount(g), kSlots);
        // Every item is restored, also after one whose picture is missing: stopping there would lose the
        // items of the later slots from the bag.
        for (int i = 1; i <= kSlots; ++i) {
            g.state.inv.set(i, i <= kept ? parked[i] : QString());
            if (i > kept || parked[i].isEmpty())
                continue;
            if (const std::optional<QString> problem = paintInventorySlot(g, i))
                missingPictures.append(*problem);
        }
    }
    // A held item stays held, and the new skin's slots were made in front of its picture.
    keepHeldItemInFront(g);
    // A switch from the start script comes before any place is on screen; "01" follows it anyway.
    if (!g.state.currentBild.isEmpty())
        loadBild(g, g.state.currentBild);
    if (missing == MissingPictures::ReportAtTheEnd)
        reportMissingItemPictures(g, missingPictures);
}
