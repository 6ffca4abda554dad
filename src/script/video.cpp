// Videos over the place: WindowsMediaPlayer1 covers the place area while a video plays and is hidden again
// when the video ends or the player double-clicks it. Either way the video is over once: the paused music
// goes on and the after-video script runs.
#include "script/media.h"

#include "game/game.h"
#include "script/interpreter.h"

#include <QFileInfo>

namespace {

const QString kNoScript = QStringLiteral("kein");

// What follows a video, after the video area is hidden.
void videoIsOver(Game& g)
{
    if (g.state.resumeMusicAfterVideo)
        g.frmMain.Player.play();
    if (g.state.afterVideoScript == kNoScript)
        return;
    // Marked as run before it runs: the script's own "plvi" keeps the next video's script, and an end
    // reported again while the script runs (it may wait for a music fade) cannot run it twice.
    const QString script = g.state.afterVideoScript;
    g.state.afterVideoScript = kNoScript;
    runScript(g, script, 0, ScriptOrigin{{}, {}, QStringLiteral("Ende des Videos")});
}

} // namespace

void playVideo(Game& g, const QString& name)
{
    MainWindow& w = g.frmMain;
    Control& video = w.WindowsMediaPlayer1;
    video.setGeometry(w.bild.left(), w.bild.top(), w.bild.width(), w.bild.height());
    w.bringToFront(video);
    if (g.state.resumeMusicAfterVideo)
        w.Player.pause();
    const QString file = mediaFilePath(g, QStringLiteral("\\data\\video\\") + name + QStringLiteral(".avi"));
    video.setUrl(file);
    video.setVisible(true);
    // A video that is not there would never end: the area would cover the place until a double click
    // that no player knows of. It is over at once instead, and the game goes on.
    if (!QFileInfo(file).isFile())
        videoDoubleClicked(g);
}

void videoPlayStateChanged(Game& g, int newState)
{
    MainWindow& w = g.frmMain;
    w.bringToFront(w.WindowsMediaPlayer1);
    if (newState != PlayState::MediaEnded)
        return;
    w.WindowsMediaPlayer1.setVisible(false);
    videoIsOver(g);
}

void videoDoubleClicked(Game& g)
{
    MainWindow& w = g.frmMain;
    Control& video = w.WindowsMediaPlayer1;
    video.stop(); // reported as "stopped", which only brings the area to the front
    w.bringToFront(video);
    video.setVisible(false);
    videoIsOver(g);
}
