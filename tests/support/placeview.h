// The place of a running game as a test writes and reads it: an Image entry for the script file, the numbers
// of the objects the place shows, and the text of the status line.
#pragma once

#include "game/game.h"

#include <QString>
#include <vector>

// An Image entry at a distance (pixels of bild) from bild's top left corner, showing \data\aktionen\<picture>.
inline QString image(int top, int left, const QString& picture)
{
    return QStringLiteral("0;0;True;%1;%2;1;1;False;aktionen\\%3;True;0").arg(top).arg(left).arg(picture);
}

// The numbers of the objects on the place (the skinimage elements above the builder's template 0), rising.
inline std::vector<int> placeObjects(const Game& g)
{
    std::vector<int> numbers;
    for (int n : g.frmMain.elementIndices("skinimage"))
        if (n > 0)
            numbers.push_back(n);
    return numbers;
}

// The status line's text without the blank that the line puts before every text; "" without a status line.
inline QString statusText(const Game& g)
{
    const Control* line = g.frmMain.skinlabel(1);
    const QString caption = line ? line->caption() : QString();
    return caption.startsWith(u' ') ? caption.mid(1) : caption;
}
