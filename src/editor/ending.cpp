/*
 * Turns a script's ending in developer mode into a question, and on any answer but Yes rebuilds
 * the running game in place. Whatever still runs is stopped while the old state is there, a
 * reduced copy of that state then replaces it, and inventory, skin and first place follow. Only
 * g.state is replaced, so g.editor and its edit history carry over.
 */
#include "editor/ending.h"

#include "app/startup.h"
#include "data/profile.h"
#include "game/game.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "saves/chooser.h"
#include "scene/skinswitch.h"
#include "script/media.h"
#include "toolkit/platform.h"

namespace {

// What a fresh start keeps of the running game: developer mode, the window's skin and look, the music
// that plays (the first place's music takes over as it does at start).
GameState freshState(const GameState& now)
{
    GameState fresh;
    fresh.devMode = now.devMode;
    // Carried over so that restartGame can compare it with the skin in config.ini and switch only
    // when they differ.
    fresh.currentSkin = now.currentSkin;
    fresh.currentMusic = now.currentMusic;
    fresh.statusForeColor = now.statusForeColor;
    fresh.designSize = now.designSize;
    fresh.afterVideoScript = QStringLiteral("kein");
    return fresh;
}

void stopWhatRuns(Game& g)
{
    MainWindow& w = g.frmMain;
    dropHeldItem(g);
    stopInterval(g);
    if (w.WindowsMediaPlayer1.visible()) {
        w.WindowsMediaPlayer1.stop();
        w.WindowsMediaPlayer1.setVisible(false);
    }
    if (chooserOpen(g))
        closeChooser(g);
}

} // namespace

bool scriptEndedTheGame(Game& g)
{
    if (!g.state.devMode)
        return false;
    const int answer = g.platform.messageBox(
        QStringLiteral("Das Spiel ist zu Ende: ein Skript hat „ende“ ausgeführt. Den Editor verlassen?\n\n"
                       "„Nein“ beginnt das Spiel von vorn (Startskript, Ort 01, alle Merker und das Inventar "
                       "zurückgesetzt); was sich rückgängig machen lässt, bleibt es."),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Spielende"));
    if (answer == MsgResult::Yes)
        return false;
    restartGame(g);
    return true;
}

void restartGame(Game& g)
{
    stopWhatRuns(g);
    g.state = freshState(g.state);
    clearInventory(g);
    // A missing entry, or one differing only in case, keeps the current skin: "Holz" against
    // "holz" causes no switch.
    const QString skin = readIni(g.path(QStringLiteral("\\config.ini")), QStringLiteral("Skin"), QStringLiteral("Skin"));
    if (!skin.isEmpty() && skin.compare(g.state.currentSkin, Qt::CaseInsensitive) != 0)
        switchSkin(g, skin);
    startFirstPlace(g);
}
