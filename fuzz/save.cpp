// Fuzz target of the save loader: the input is a slot file. Loading it either succeeds or says why not; then
// the state it left is saved and loaded again, and must come back exactly (every flag, counter, item, the
// place and the skin): a slot holds every value as it was.
#include "data/errors.h"
#include "fuzzcheck.h"
#include "fuzzgame.h"
#include "saves/savefile.h"

namespace {

bool sameState(const GameState& a, const GameState& b)
{
    for (int i = 1; i <= 1000; ++i) {
        if (a.bflag[i] != b.bflag[i] || a.aflag[i] != b.aflag[i] || a.cflag[i] != b.cflag[i])
            return false;
    }
    for (int i = 800; i <= 900; ++i) {
        if (a.uflag[i] != b.uflag[i])
            return false;
    }
    for (int i = 1; i <= 12; ++i) {
        if (a.inv[i] != b.inv[i])
            return false;
    }
    return a.currentBild == b.currentBild && a.currentSkin == b.currentSkin;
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
        FUZZ_CHECK(sameState(g.state, loaded), "a saved state loads back as it was");
    } catch (const RuntimeError& e) {
        FUZZ_CHECK(!e.message().isEmpty(), "an error says what failed");
    } catch (const EndProgram&) {
    }
    return 0;
}
