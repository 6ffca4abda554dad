#include "scene/skinswitch.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/writeplace.h"
#include "game/game.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "scene/scene.h"
#include "skin/layout.h"
#include "skin/skinbuilder.h"
#include "toolkit/platform.h"

#include <QList>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

constexpr int kSlots = 12;

// The parked inventory is a player's file: in the user's folder for a game whose \data cannot be written.
QString invFile(const Game& g) { return playerFileToWrite(g.programFolder, QStringLiteral("\\data\\INV.ini")); }

// Removes the parked file however the switch ends.
struct ParkedFile {
    const QString& file;
    ~ParkedFile() { removeGameFile(file); }
};

void park(Game& g, const QString& file, const std::array<QString, kSlots + 1>& parked)
{
    QList<std::pair<QString, std::optional<QString>>> entries;
    for (int i = 1; i <= kSlots; ++i) {
        if (!parked[i].isEmpty())
            entries.append({QStringLiteral("Inv") + QString::number(i), parked[i]});
    }
    if (const WriteTarget target = writeTarget(file); !target.refusal.isEmpty()) {
        g.platform.messageBox(target.refusal + QStringLiteral(" Die Gegenstände bleiben beim Wechsel der Skin "
                                                              "trotzdem erhalten."),
                              MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    if (!entries.isEmpty())
        writeIniEntries(file, QStringLiteral("IFLAG"), entries);
}

// The new skin's slot count: "Anzahl" less one as the builder recorded it, else (a game folder that
// cannot be written) the slot controls it built.
int newSlotCount(const Game& g, const QString& file)
{
    const QString anzahl = readIni(file, QStringLiteral("IFLAG"), QStringLiteral("Anzahl"));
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
    // Read whole before anything changes (the build then reads the kept copy): a skin file that cannot be
    // read leaves the old skin standing.
    readIniSectionNames(g.path(skinFile));

    g.state.currentSkin = name;
    std::array<QString, kSlots + 1> parked;
    for (int i = 1; i <= kSlots; ++i)
        parked[i] = g.state.inv[i];
    const QString inv = invFile(g);
    removeGameFile(inv);
    QStringList missingPictures;
    {
        ParkedFile cleanup{inv};
        park(g, inv, parked);
        loadSkinFile(g, skinFile, 0, true, true);
        applyBildEntry(g, name);
        scaleSkinElements(g);
        const int kept = std::min(newSlotCount(g, inv), kSlots);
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
