// Fuzz target of the skin builder: the input is a skin file. Building the window from it, placing the place
// picture by its Bild entry and scaling the layout either succeed or throw RuntimeError (the message a
// player sees); nothing else may happen.
#include "data/errors.h"
#include "fuzzcheck.h"
#include "fuzzgame.h"
#include "skin/layout.h"
#include "skin/skinbuilder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    makeFuzzGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeFuzzGameFile("skins/fuzz.fim", fuzzBytes(data, size));
    FuzzGame fuzz;
    Game& g = fuzz.game;
    try {
        loadSkinFile(g, "\\skins\\fuzz.fim", 0, true, false);
        applyBildEntry(g, "fuzz");
        scaleLayout(g, 0);
    } catch (const RuntimeError& e) {
        FUZZ_CHECK(!e.message().isEmpty(), "an error says what failed");
    }
    return 0;
}
