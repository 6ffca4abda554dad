// A small running game for the inventory, item, save, chooser, achievement and skin-switch tests. The game
// folder holds config.ini naming the skin "haupt", that skin (three menu buttons, the status line, twelve
// inventory slots of 36 by 36 pixels with a three-dimensional border, so 32 by 32 inside), places "01" and
// "04" whose Onload scripts count their runs in cflag(9), and item pictures of 16 by 16 pixels, each of its
// own colour, so a slot shows whether an item was stretched over it or drawn at its own size. start() builds
// the window as the game does and shows place "01".
#pragma once

#include "support/gamefolder.h"
#include "support/headless_game.h"
#include "support/placeview.h"
#include "support/smallskin.h"

#include "game/game.h"
#include "items/inventory.h"
#include "scene/scene.h"
#include "skin/skinbuilder.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace itemgame {

inline const QColor kSlotBack{255, 255, 255};

struct ItemPicture {
    const char* name;
    QColor colour;
};
inline const ItemPicture kItems[] = {
    {"Schlüssel", {220, 0, 0}}, {"Stein", {0, 160, 0}}, {"stein", {0, 0, 220}}, {"Seil", {220, 220, 0}},
    {"Karte", {0, 200, 200}}, {"A", {200, 0, 200}}, {"B", {120, 60, 0}}, {"C", {0, 90, 160}},
    {"D", {160, 160, 160}}, {"E", {90, 0, 0}}, {"F", {0, 90, 0}}, {"G", {240, 130, 0}},
    {"H", {130, 0, 240}}, {"I", {30, 30, 30}}, {"J", {250, 180, 190}},
};

// The small skin with that many slots, and the achievement box's display time.
inline QString skinText(int slotCount, const QString& caption = QStringLiteral("Haupt"),
                        const QString& displayTime = QStringLiteral("2,5"))
{
    QString t = smallSkinText(caption, slotCount);
    t += QStringLiteral("[Achievement]\r\nAnzeigezeit=%1\r\n").arg(displayTime);
    return t;
}

struct ItemWorld {
    ItemWorld()
    {
        folder.write("config.ini", "[Skin]\r\nSkin=haupt\r\n");
        folder.write("skins/haupt.fim", skinText(12));
        folder.write("data/skript.txt", "[01]\r\nOnload=cflg%9%+\r\n[04]\r\nOnload=cflg%9%+\r\n"
                                        "[Items]\r\nKarte=bflg%42%True\r\n");
        folder.writePicture("data/bilder/01.jpg", 600, 400, QColor(10, 10, 80));
        folder.writePicture("data/bilder/04.jpg", 600, 400, QColor(80, 10, 10));
        for (const ItemPicture& item : kItems)
            folder.writePicture(QStringLiteral("data/objekte/%1.jpg").arg(QString::fromUtf8(item.name)), 16, 16, item.colour);
        folder.write("data/objekte/quotes.ini", "[Sätze]\r\nLeer=Da ist nichts.\r\n");
        test = std::make_unique<TestGame>(folder.path());
    }

    GameFolder folder;
    std::unique_ptr<TestGame> test;

    Game& g() { return test->game; }
    HeadlessPlatform& platform() { return test->platform; }

    // The window built from the skin, place "01" on screen: what a game looks like once it has started.
    void start()
    {
        g().state.currentSkin = QStringLiteral("haupt");
        loadSkinFile(g(), QStringLiteral("\\skins\\haupt.fim"), 0, true, false);
        applyBildEntry(g(), QStringLiteral("haupt"));
        loadBild(g(), QStringLiteral("01"));
        g().startingUp = false;
    }

    Control& slot(int i)
    {
        Control* c = g().frmMain.skinpicturebox(i);
        if (!c)
            throw std::runtime_error("slot control missing");
        return *c;
    }

    QStringList entries()
    {
        QStringList list;
        for (int i = 1; i <= 12; ++i)
            list << g().state.inv[i];
        return list;
    }

    // Puts the items in as "inv+" does, lowest free slot first.
    void carry(const QStringList& names)
    {
        for (const QString& name : names)
            changeInventory(g(), true, name);
    }

    // The text on the status line, without the one blank the line shows in front of every text.
    QString status() { return statusText(g()); }
    int statusTime() { return g().frmMain.Timer1.interval(); }
};

struct ItemGame : ::testing::Test, ItemWorld {
};

inline bool near(QRgb pixel, const QColor& colour, int tolerance = 40)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

inline QColor itemColour(const QString& name)
{
    for (const ItemPicture& item : kItems) {
        if (QString::fromUtf8(item.name) == name)
            return item.colour;
    }
    return {};
}

// How a slot shows its item: stretched over the whole slot, at the picture's own 16 by 16 pixels from the
// top left corner, or not at all.
enum class Shown { Stretched, OwnSize, Nothing };

inline Shown shownAs(const Control& slot, const QString& name)
{
    const QImage image = slot.composedImage();
    const QColor colour = itemColour(name);
    const bool corner = near(image.pixel(2, 2), colour);
    const bool farCorner = near(image.pixel(image.width() - 3, image.height() - 3), colour);
    if (corner && farCorner)
        return Shown::Stretched;
    if (corner && near(image.pixel(image.width() - 3, image.height() - 3), kSlotBack))
        return Shown::OwnSize;
    return Shown::Nothing;
}

// Whether a control shows the tile that stands for an item without picture: a framed, light tile with dark
// writing (the item's name) inside.
inline bool showsNameTile(const Control& c)
{
    const QImage image = c.composedImage();
    if (image.width() < 8 || image.height() < 8)
        return false;
    if (!near(image.pixel(0, 0), QColor(120, 100, 70), 30) || !near(image.pixel(1, 1), QColor(246, 240, 224), 12))
        return false;
    int writing = 0;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            writing += qRed(image.pixel(x, y)) < 90 && qGreen(image.pixel(x, y)) < 90 && qBlue(image.pixel(x, y)) < 90;
    return writing >= 5;
}

inline const char* shownName(Shown s)
{
    return s == Shown::Stretched ? "stretched" : s == Shown::OwnSize ? "own size" : "nothing";
}

} // namespace itemgame
