// Fuzz target of the interpreter on a headless game: the input's first line is a script, run as a click's
// script is run; its further lines are the special actions of the script file ("name=script", before the
// game's own), which "extr" runs. Then the clock moves on so that intervals, fades and the status line tick. A script either runs,
// stops with a message (RuntimeError) or ends the game; nothing else may happen.
#include "data/errors.h"
#include "fuzzcheck.h"
#include "fuzzgame.h"
#include "script/interpreter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    makeFuzzGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzzBytes(data, size);
    const qsizetype firstBreak = input.indexOf('\n');
    const QByteArray script = firstBreak < 0 ? input : input.first(firstBreak);
    const bool actions = firstBreak >= 0;
    if (actions)
        writeFuzzGameFile("data/skript.txt", "[Sonderaktionen]\r\n" + input.sliced(firstBreak + 1) + "\r\n" +
                                                 fuzzGameText("data/skript.txt"));
    {
        FuzzGame fuzz;
        Game& g = fuzz.game;
        try {
            runScript(g, QString::fromLatin1(script), 0);
            fuzz.platform.advance(5000);
        } catch (const RuntimeError& e) {
            FUZZ_CHECK(!e.message().isEmpty(), "an error says what failed");
        } catch (const EndProgram&) {
        }
    }
    if (actions)
        restoreFuzzGame();
    return 0;
}
