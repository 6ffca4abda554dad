// Fuzz target of the save loader: the input is a slot file. Loading it either succeeds or says why not; then
// the state it left is saved, and the slot file read back by the profile reader as loading reads it must
// hold that state exactly (every flag, counter, item, the place and the skin): a slot holds every value as
// it was. (The read back goes through a snapshot, as loading does, without rebuilding the window again.)
#include "data/errors.h"
#include "fuzzcheck.h"
#include "fuzzgame.h"
#include "data/conversions.h"
#include "data/profile.h"
#include "saves/savefile.h"

namespace {

// The first difference between the state and what the slot file's bytes hold, or "" when there is none.
QString difference(const GameState& s, const QString& slotFile)
{
    const ProfileSnapshot saved(slotFile);
    auto flags = [&](const char* section, const auto& array) -> QString {
        for (int i = array.first; i <= array.last; ++i) {
            if (array[i] == saved.readIni(section, QString::number(i)).isEmpty())
                return QString("%1 %2").arg(section).arg(i);
        }
        return {};
    };
    for (const QString& found : {flags("BFLAG", s.bflag), flags("AFLAG", s.aflag), flags("UFLAG", s.uflag)}) {
        if (!found.isEmpty())
            return found;
    }
    for (int i = 1; i <= 1000; ++i) {
        const QString counter = saved.readIni("CFLAG", QString::number(i));
        if ((counter.isEmpty() ? 0 : toInteger(counter)) != s.cflag[i])
            return QString("counter %1: %2 and [%3]").arg(i).arg(s.cflag[i]).arg(counter);
    }
    for (int i = 1; i <= 12; ++i) {
        const QString entry = saved.readIni("IFLAG", "Inv" + QString::number(i));
        if (entry != s.inv[i])
            return QString("slot %1: [%2] and [%3]").arg(i).arg(s.inv[i], entry);
    }
    if (saved.readIni("Bild", "Aktuell") != s.currentBild)
        return QString("place [%1]").arg(s.currentBild);
    if (saved.readIni("Bild", "Skin") != s.currentSkin)
        return QString("skin [%1]").arg(s.currentSkin);
    return {};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    makeFuzzGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeFuzzGameFile(QString::fromUtf8("data/Spielstände/Save1.ini"), fuzzBytes(data, size));
    FuzzGame fuzz;
    Game& g = fuzz.game;
    try {
        loadGame(g, 1);
        writeFuzzGameFile(QString::fromUtf8("data/Spielstände/Save2.ini"), saveFileBytes(g.state));
        const QString differs = difference(g.state, saveSlotPath(g, 2));
        FUZZ_CHECK(differs.isEmpty(), "a saved state loads back as it was: " + differs);
    } catch (const RuntimeError& e) {
        FUZZ_CHECK(!e.message().isEmpty(), "an error says what failed");
    } catch (const EndProgram&) {
    }
    return 0;
}
