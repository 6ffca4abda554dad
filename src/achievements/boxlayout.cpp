// The achievement box's layout, from the "Achievement" section of the start-up skin: the skin named in
// config.ini, read afresh every time, so a skin switch during play never moves the box. Positions are design
// pixels from bild's corner (the box) and from the box's corner (icon, heading, text).
//
// A skin without an "Achievement" section is a game without achievements: a missing key leaves its control
// where it is. A key that is there but holds no number is an author's mistake and is reported with the
// skin file, the key and the field.
#include "achievements/achievements.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "game/game.h"

namespace {

struct AchievementSection {
    Game& g;
    QString name; // "\skins\demo.fim"
    float k;
};

struct Key {
    const AchievementSection& section;
    QString key;
    QString value;

    bool missing() const { return value.isEmpty(); }
    QString field(int n) { return getField(int16_t(n), value); }

    [[noreturn]] void fail(int field, const QString& why) const
    {
        const FaultPlace place{section.name, QStringLiteral("Achievement"), key, field, {}};
        throw faultInFile(place, place, why);
    }

    double number(int n)
    {
        const QString text = field(n);
        try {
            return toNumber(text);
        } catch (const RuntimeError& e) {
            fail(n, e.message());
        }
    }

    // A design-pixel field times the factor, in the factor's own precision.
    double scaled(int n) { return float(number(n)) * section.k; }
};

Key readKey(const AchievementSection& section, const QString& key)
{
    return {section, key, readIni(section.g.path(section.name), QStringLiteral("Achievement"), key)};
}

// Places a control inside the box: left; top; width; height from the box's top left corner.
void placeInBox(Key key, Control& c, const Control& box)
{
    if (key.missing())
        return;
    const double left = key.scaled(1) + box.left();
    const double top = key.scaled(2) + box.top();
    const double width = key.scaled(3);
    const double height = key.scaled(4);
    c.setGeometry(left, top, width, height);
}

// font name; fore colour; font size in points.
void style(Key key, Control& label)
{
    if (key.missing())
        return;
    label.setFontName(key.field(1));
    const QString colour = key.field(2);
    try {
        label.setForeColor(toColour(colour));
    } catch (const RuntimeError& e) {
        key.fail(2, e.message());
    }
    label.setFontSize(key.scaled(3));
}

void placeBox(Key key, Control& box, const Control& bild)
{
    if (key.missing())
        return;
    const double left = key.scaled(1) + bild.left();
    const double top = key.scaled(2) + bild.top();
    const QString file = key.field(3);
    const double width = key.scaled(4);
    const double height = key.scaled(5);
    box.setGeometry(left, top, width, height);
    if (file.isEmpty() || file == QStringLiteral("0")) {
        box.clearPicture();
        return;
    }
    const QString gameName = QStringLiteral("\\data\\achievements\\") + file;
    const QString real = resolveGamePath(key.section.g.programFolder, gameName, GamePathUse::Read);
    if (real.isEmpty() || !gameFileExists(real))
        key.fail(3, QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(gameName));
    try {
        box.setPicture(loadPicture(real));
    } catch (const RuntimeError&) {
        key.fail(3, QStringLiteral("Das Bild %1 kann nicht geladen werden.").arg(gameName));
    }
}

} // namespace

void layoutAchievementBox(Game& g, float factor, bool withStyle)
{
    const QString skin = readIni(g.path(QStringLiteral("\\config.ini")), QStringLiteral("Skin"), QStringLiteral("Skin"));
    const AchievementSection section{g, QStringLiteral("\\skins\\") + skin + QStringLiteral(".fim"),
                                     factor == 0 ? 1.0f : factor};
    MainWindow& w = g.frmMain;

    placeBox(readKey(section, QStringLiteral("Picturebox")), w.Picture3, w.bild);
    placeInBox(readKey(section, QStringLiteral("Icon")), w.Picture4, w.Picture3);
    placeInBox(readKey(section, QStringLiteral("Überschrift")), w.Label3, w.Picture3);
    if (withStyle)
        style(readKey(section, QStringLiteral("Überschriftstyle")), w.Label3);
    placeInBox(readKey(section, QStringLiteral("Text")), w.Label4, w.Picture3);
    if (withStyle)
        style(readKey(section, QStringLiteral("Textstyle")), w.Label4);
}
