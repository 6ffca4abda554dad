// Fuzz target of the save loader: the input is a slot file. Loading it either succeeds or says why not; then
// the state it left is saved and loaded again, and must come back exactly (every flag, counter, item, the
// place and the skin): a slot holds every value as it was.
#include "data/errors.h"
#include "fuzzcheck.h"
#include "fuzzgame.h"
#include "saves/savefile.h"

namespace {

// The first difference between two states, or "" when they are the same.
QString difference(const GameState& a, const GameState& b)
{
    for (int i = 1; i <= 1000; ++i) {
        if (a.bflag[i] != b.bflag[i] || a.aflag[i] != b.aflag[i] || a.cflag[i] != b.cflag[i])
            return QString("flag or counter %1").arg(i);
    }
    for (int i = 800; i <= 900; ++i) {
        if (a.uflag[i] != b.uflag[i])
            return QString("uflag %1").arg(i);
    }
    for (int i = 1; i <= 12; ++i) {
        if (a.inv[i] != b.inv[i])
            return QString("slot %1: [%2] and [%3]").arg(i).arg(a.inv[i], b.inv[i]);
    }
    if (a.currentBild != b.currentBild)
        return QString("place [%1] and [%2]").arg(a.currentBild, b.currentBild);
    if (a.currentSkin != b.currentSkin)
        return QString("skin [%1] and [%2]").arg(a.currentSkin, b.currentSkin);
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
        const GameState loaded = g.state;
        writeFuzzGameFile(QString::fromUtf8("data/Spielstände/Save2.ini"), saveFileBytes(loaded));
        loadGame(g, 2);
        const QString differs = difference(g.state, loaded);
        FUZZ_CHECK(differs.isEmpty(), "a saved state loads back as it was: " + differs);
    } catch (const RuntimeError& e) {
        FUZZ_CHECK(!e.message().isEmpty(), "an error says what failed");
    } catch (const EndProgram&) {
    }
    return 0;
}
