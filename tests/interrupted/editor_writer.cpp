// The editor writing without end, for the interrupted-writes test: on a game folder whose script file is in
// state A, it deletes object 2 (state B), undoes it, redoes it, undoes it again, stores object 1 at a fixed
// place (state C) and undoes that, over and over, through the editor's own procedures on the headless
// platform. After the first round it writes the states B and C it saw and then the round's length in
// microseconds into the output folder (files B, C and, last, ready), so the test knows what the file may
// hold and when and over how long to kill it. Every later round checks that the file is what each step
// should leave; the program ends with status 2 when it is not.
//
//     editor_writer <game folder> <output folder>
#include "app/events.h"
#include "editor/editorevents.h"
#include "data/textfile.h"
#include "editor/deletion.h"
#include "editor/history.h"
#include "editor/positionpanel.h"
#include "game/game.h"
#include "language/commands.h"
#include "scene/scene.h"
#include "toolkit/headless/headless_platform.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

QByteArray bytesOf(const QString& path) { return readFileBytes(path).value_or(QByteArray()); }

QByteArray scriptOf(const Game& g) { return bytesOf(g.programFolder + "/data/skript.txt"); }

bool writeOut(const QString& path, const QByteArray& bytes)
{
    QFile part(path + ".part");
    if (!part.open(QIODevice::WriteOnly) || part.write(bytes) != bytes.size())
        return false;
    part.close();
    QFile::remove(path);
    return QFile::rename(path + ".part", path);
}

struct States {
    QByteArray a, b, c;
};

void expectState(const Game& g, QByteArray& state, const char* step)
{
    if (state.isNull()) {
        state = scriptOf(g); // the first round learns the state
        return;
    }
    if (scriptOf(g) != state) {
        std::fprintf(stderr, "editor_writer: the script file is not as %s should leave it\n", step);
        std::exit(2);
    }
}

void round(Game& g, HeadlessPlatform& platform, States& s)
{
    QByteArray& a = s.a;
    QByteArray& b = s.b;
    QByteArray& c = s.c;
    platform.answerNext(MsgResult::Ok);
    g.state.selectedImage = 2;
    deleteSelectedImage(g);
    expectState(g, b, "the deletion");
    undoScriptChange(g);
    expectState(g, a, "undoing the deletion");
    redoScriptChange(g);
    expectState(g, b, "redoing the deletion");
    undoScriptChange(g);
    expectState(g, a, "undoing it again");

    openPositionPanel(g, PositionImage::Kept);
    g.frmMain.cmdInfo.setText("1");
    Control& object = *g.frmMain.skinimage(1);
    object.setGeometry(g.frmMain.bild.left() + 77, g.frmMain.bild.top() + 33, object.width(), object.height());
    platform.answerNext(MsgResult::Yes);
    moveImage(g, 6);
    expectState(g, c, "the position store");
    undoScriptChange(g);
    expectState(g, a, "undoing the position store");
    platform.clearBoxes();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor_writer <game folder> <output folder>\n");
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    States states;
    states.a = bytesOf(folder + "/data/skript.txt");

    HeadlessPlatform platform;
    platform.setScreenPixels(640, 480);
    Game g(platform, gameCommands(), folder);
    g.state.designSize = "480;640";
    g.frmMain.bild.setGeometry(32, 40, 640, 480);
    wireEvents(g, &editorEvents());
    g.startingUp = false;
    g.state.devMode = true;
    loadBild(g, "01");

    QElapsedTimer timer;
    timer.start();
    round(g, platform, states);
    const QByteArray roundLength = QByteArray::number(timer.nsecsElapsed() / 1000);
    if (!writeOut(out + "/B", states.b) || !writeOut(out + "/C", states.c) || !writeOut(out + "/ready", roundLength))
        return 1;
    for (;;)
        round(g, platform, states);
}
