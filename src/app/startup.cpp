#include "app/startup.h"

#include "achievements/achievements.h"
#include "data/errors.h"
#include "data/conversions.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/userfolder.h"
#include "data/writeplace.h"
#include "game/game.h"
#include "scene/scene.h"
#include "script/interpreter.h"
#include "script/textduration.h"
#include "skin/layout.h"
#include "skin/skinbuilder.h"
#include "toolkit/picture.h"
#include "toolkit/platform.h"

#include <QStringList>
#include <cmath>

namespace {

// The whole argument text, with case: "Developer" or "developer x" start the plain game.
void setDeveloperMode(Game& g)
{
    MainWindow& w = g.frmMain;
    g.state.devMode = g.commandLine == QStringLiteral("developer");
    if (g.state.devMode)
        w.Label1.setVisible(true);
    for (Control* c : w.developerToolbar())
        c->setVisible(g.state.devMode);
}

// The skin named in config.ini; a game without config.ini or without a skin name cannot be shown.
QString skinName(Game& g)
{
    const QString config = g.path(QStringLiteral("\\config.ini"));
    if (!gameFileExists(config))
        throw RuntimeError(QStringLiteral("Die Datei \\config.ini wurde im Spielordner %1 nicht gefunden.")
                               .arg(g.programFolder));
    const QString name = readIni(config, QStringLiteral("Skin"), QStringLiteral("Skin"));
    if (name.isEmpty())
        throw RuntimeError(QStringLiteral("In der Datei \\config.ini fehlt der Name der Skin (Abschnitt Skin, "
                                          "Eintrag Skin)."));
    const QString file = QStringLiteral("\\skins\\") + name + QStringLiteral(".fim");
    if (!gameFileExists(g.path(file)))
        throw RuntimeError(QStringLiteral("Die Skin-Datei %1 wurde nicht gefunden.").arg(file));
    return name;
}

// The real path of a picture named by a game file; "" for none.
QString pictureFile(const QString& programFolder, const QString& folder, const QString& field)
{
    if (field.isEmpty() || field == QStringLiteral("0"))
        return {};
    return resolveGamePath(programFolder, folder + field, GamePathUse::Read);
}

} // namespace

// Each picture at the size the first screen shows it (its file decoded no larger), as the window will ask
// for it once it is built; a skin whose design cannot be used asks for every picture whole.
void decodeFirstPicturesAhead(const QString& programFolder, QSize screen, double pixelRatio)
{
    const QString skin = readIni(programFolder + QStringLiteral("\\config.ini"), QStringLiteral("Skin"), QStringLiteral("Skin"));
    const QString skinFile = programFolder + QStringLiteral("\\skins\\") + skin + QStringLiteral(".fim");
    QString form = readIni(skinFile, QStringLiteral("Form"), QStringLiteral("Form"));
    QString bild = readIni(skinFile, QStringLiteral("Form"), QStringLiteral("Bild"));
    QString box = readIni(skinFile, QStringLiteral("Achievement"), QStringLiteral("Picturebox"));
    ShownSize background, placeShown, objects;
    try {
        const QString designSize = getField(2, form) + QStringLiteral(";") + getField(3, form);
        const DesignFit fit = fitDesignOn(screen, designSize);
        const double height = fit.top > 0 ? screen.height() - 2.0 * fit.top : screen.height();
        const auto device = [&](double pixels) { return std::max(1, int(std::lround(pixels * pixelRatio))); };
        background.bounds = QSize(device(double(std::lround(height / 3 * 4))), device(double(std::lround(height))));
        const auto scaled = [&](int field) { return double(float(toNumber(getField(int16_t(field), bild))) * fit.factor); };
        placeShown.bounds = QSize(device(scaled(4)), device(scaled(3)));
        objects.scale = fit.factor * pixelRatio;
    } catch (const RuntimeError&) {
        background = placeShown = objects = ShownSize{};
    }
    QList<PictureRequest> place = {
        {pictureFile(programFolder, QStringLiteral("\\data\\bilder\\"), QStringLiteral("01.jpg")), placeShown, {}}};
    const QString script = programFolder + QStringLiteral("\\data\\skript.txt");
    for (int n = 1;; ++n) {
        QString entry = readIni(script, QStringLiteral("01"), QStringLiteral("Image") + QString::number(n));
        if (entry.isEmpty())
            break;
        place.append({pictureFile(programFolder, QStringLiteral("\\data\\"), getField(9, entry)), objects, {}});
    }
    QList<PictureRequest> pictures = {
        {pictureFile(programFolder, QStringLiteral("\\skins\\"), getField(8, form)), background, {}},
        {pictureFile(programFolder, QStringLiteral("\\data\\achievements\\"), getField(3, box)), {}, {}}};
    pictures.removeIf([](const PictureRequest& picture) { return picture.realPath.isEmpty(); });
    decodeAhead(pictures);
    // What place 01 could not hold is not decoded either (its loading says so); the headers that tell it are
    // read on a decoding thread, while the window's controls are made here.
    place.removeIf([](const PictureRequest& picture) { return picture.realPath.isEmpty(); });
    decodeAhead(place, pictureBudgetFor((QSizeF(screen) * pixelRatio).toSize()).placePixels);
}

void buildWindow(Game& g)
{
    setDeveloperMode(g);
    const QString skin = skinName(g);
    g.state.currentSkin = skin;
    loadTextDuration(g);
    const QString skinFile = QStringLiteral("\\skins\\") + skin + QStringLiteral(".fim");
    loadSkinFile(g, skinFile, 0, true, false);
    applyBildEntry(g, skin);
    g.state.bflag.clear();
    layoutAchievementBox(g, 0, true);
    g.frmMain.Player.setLoop(true);
    const double ratio = g.platform.devicePixelRatio();
    setPictureBudget(pictureBudgetFor((QSizeF(screenPixels(g)) * ratio).toSize()));
    try {
        scaleLayout(g, 0);
    } catch (const RuntimeError& e) {
        // Without a usable Form entry the skin has no design size; say which file lacks it.
        const FaultPlace file{skinFile, {}, {}, std::nullopt, {}};
        throw faultInFile(file, file, e);
    }
}

void startFirstPlace(Game& g)
{
    const QString start = readIni(g.scriptFile(), QStringLiteral("Start"), QStringLiteral("Start"));
    if (!start.isEmpty())
        runScript(g, start, 0, ScriptOrigin{QStringLiteral("Start"), QStringLiteral("Start")});
    // Place "01" is the first place on screen, also when the start script loaded another one.
    loadBild(g, QStringLiteral("01"));
}

void sayWhenEditsCannotBeStored(Game& g)
{
    const std::optional<QString> why = writeProblem(g.scriptFile());
    if (!why)
        return;
    QString text = QStringLiteral("Änderungen im Editor lassen sich in diesem Spiel nicht speichern: ") + *why;
    const QString saves = playerFilePlaces(g.programFolder, QStringLiteral("\\data\\Spielstände\\Save1.ini")).front();
    if (!saves.startsWith(g.programFolder + u'\\'))
        text += QStringLiteral("\nSpielstände legt das Spiel im Ordner %1 ab.").arg(userGameFolder(g.programFolder));
    g.platform.messageBox(text, MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Entwicklermodus"));
}
