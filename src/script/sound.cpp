// Sound effects, and where the media files of the game lie.
#include "script/media.h"

#include "data/gamepath.h"
#include "game/game.h"
#include "toolkit/platform.h"

#include <QStringList>

namespace {

bool leavesFolder(const QString& name)
{
    for (QStringView component : QStringView(name).tokenize(u'\\')) {
        for (QStringView part : component.tokenize(u'/')) {
            if (part == u"." || part == u"..")
                return true;
        }
    }
    return false;
}

} // namespace

QString mediaFilePath(const Game& g, const QString& name)
{
    const QString whole = g.path(name);
    if (QString real = resolveGamePath(whole, GamePathUse::Read); !real.isEmpty())
        return real;
    // A missing file is still given to the player (it plays nothing), under the name it would have.
    if (QString would = resolveGamePath(whole, GamePathUse::Write); !would.isEmpty())
        return would;
    if (leavesFolder(name))
        return {};
    return g.programFolder + QString(name).replace(u'\\', u'/');
}

void playSound(Game& g, const QString& name)
{
    g.platform.playSound(mediaFilePath(g, QStringLiteral("\\data\\sound\\") + name + QStringLiteral(".wav")));
}
