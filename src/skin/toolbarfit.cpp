// The developer toolbar on a narrow play area. Its buttons lie in one row made for the window's design width
// (1366 pixels), scaled with the skin's factor and moved by its shift like every fixed control; where the
// design is as wide as the play area (a 1024 by 768 design on a 1024 by 768 screen) the row reaches past the
// right edge and its last button is cut off. Such a row is made narrower: a little too wide, its buttons and
// their fonts shrink together, so every caption still fits its button; much too wide, the row wraps into
// further rows below it, each button at its size. A player never sees the toolbar: its places stay as the
// layout put them.
#include "game/game.h"
#include "skin/layout.h"

#include <algorithm>
#include <map>

namespace {

// Below this share of their size captions grow hard to read; the row wraps instead.
constexpr double kLeastShrink = 0.8;

// Buttons that start at the same place ("G" lies on "Variablen zurücksetzten") move as one.
struct Group {
    std::vector<Control*> controls;
    double left = 0;
    double right = 0;
    double gapBefore = 0; // from the end of the group before it
};

std::vector<Group> groupsOf(std::vector<Control*> row)
{
    std::sort(row.begin(), row.end(), [](const Control* a, const Control* b) { return a->left() < b->left(); });
    std::vector<Group> groups;
    for (Control* c : row) {
        if (groups.empty() || c->left() >= groups.back().right) {
            Group g;
            g.left = c->left();
            g.gapBefore = groups.empty() ? 0 : c->left() - groups.back().right;
            groups.push_back(g);
        }
        groups.back().controls.push_back(c);
        groups.back().right = std::max(groups.back().right, c->left() + c->width());
    }
    return groups;
}

void keepRefitShape(MainWindow& window, Control& c)
{
    // A later change between window and whole screen scales from the fitted shape, and back to it.
    auto it = window.refitShapes.find(&c);
    if (it != window.refitShapes.end())
        it->second.second = {c.left(), c.top(), c.width(), c.height(), c.font().size};
}

void shrink(MainWindow& window, const std::vector<Group>& groups, double start, double k)
{
    for (const Group& g : groups)
        for (Control* c : g.controls) {
            c->setGeometry(start + (c->left() - start) * k, c->top(), c->width() * k, c->height());
            c->setFontSize(c->font().size * k);
            keepRefitShape(window, *c);
        }
}

void wrap(MainWindow& window, const std::vector<Group>& groups, double start, double end)
{
    const double top = groups.front().controls.front()->top();
    double rowTop = top;
    double x = start;
    double rowHeight = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        double left = i == 0 ? start : x + g.gapBefore;
        if (i > 0 && left + (g.right - g.left) > end) {
            rowTop += rowHeight + std::max(top, 1.0);
            left = start;
            rowHeight = 0;
        }
        for (Control* c : g.controls) {
            c->setGeometry(left + (c->left() - g.left), rowTop + (c->top() - top), c->width(), c->height());
            rowHeight = std::max(rowHeight, c->height());
            keepRefitShape(window, *c);
        }
        x = left + (g.right - g.left);
    }
}

} // namespace

void fitDeveloperToolbar(Game& g)
{
    MainWindow& window = g.frmMain;
    // Only a developer start shows the toolbar; a player's window keeps the layout's places.
    if (!window.varbutton.visible())
        return;
    std::vector<Control*> row = window.developerToolbar();
    std::erase(row, nullptr);
    const std::vector<Group> groups = groupsOf(row);
    if (groups.empty())
        return;
    const double start = groups.front().left;
    const double width = groups.back().right - start;
    // As far from the right edge as the buttons lie from each other.
    const double margin = groups.size() > 1 ? groups[1].gapBefore : 0;
    const double end = playArea(g).width() - margin;
    if (start + width <= end || width <= 0)
        return;
    const double k = (end - start) / width;
    if (k >= kLeastShrink)
        shrink(window, groups, start, k);
    else
        wrap(window, groups, start, end);
}
