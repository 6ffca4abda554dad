// The skin builder. A skin file is read entry by entry, each entry a ";" list whose fields are assigned as
// text to the toolkit's properties, so a skin is converted exactly as the toolkit converts (locale numbers,
// "&H" colours, "True"/"False"). Whatever goes wrong is reported with the skin file, the entry and the field,
// because that is what an author has to fix; the build stops there and keeps what it built so far.
#include "skin/skinbuilder.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/writeplace.h"
#include "game/game.h"
#include "skin/layout.h"
#include "skin/placepixels.h"
#include "toolkit/platform.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace {

using P = TextProperty;

// The skin file being built, with the folder its pointers and pictures come from. A place's objects are
// built from memory instead: its Image entries in order, and a list that collects the entries that could
// not be built, which are left out rather than ending the build.
struct SkinSource {
    Game& g;
    QString name;           // the game name as the caller gave it: "\skins\demo.fim", "\data\skript.txt"
    QString file;           // program folder + name, for the profile functions
    QString resourceFolder; // the game name of the folder holding the file, ending in "\"
    const QStringList* placeEntries = nullptr; // Image1, Image2, ... of a place
    QList<RuntimeError>* leftOut = nullptr;    // the errors of the place's entries that were left out
    QHash<QString, QString>* pictureFiles = nullptr; // a place's pictures: game name -> real path, as found
    PlacePixels* pixels = nullptr;                    // what the place holds of pictures
    QHash<QString, RuntimeError>* refused = nullptr;  // a place's pictures that would take it past its budget
};

// One entry of the skin file. Fields are read with getField, which appends ";" to the list.
struct Entry {
    const SkinSource& source;
    QString key; // "Button2"
    QString value;

    QString field(int n) { return getField(int16_t(n), value); }
};

// The section an entry stands in: Form and Bild in section Form of a skin file, the controls in Objekte. A
// place's objects stand in the place's section, which scene loading names.
QString sectionOf(const Entry& entry)
{
    if (entry.source.placeEntries)
        return {};
    return entry.key == u"Form" || entry.key == u"Bild" ? QStringLiteral("Form") : QStringLiteral("Objekte");
}

// "Fehler in der Skin-Datei \skins\x.fim, Eintrag Button2[, Feld 4]: ..."; the section is the error's place
// only, the message does not name it.
RuntimeError faultAt(const Entry& entry, std::optional<int> field, const RuntimeError& cause)
{
    const FaultPlace place{entry.source.name, sectionOf(entry), entry.key, field, {}};
    return faultInFile(place, FaultPlace{entry.source.name, {}, entry.key, field, {}}, cause);
}

// Runs one field's assignment; a failure gets the file, the entry and the field in front of its message.
template <typename Apply>
void inField(const Entry& entry, int field, Apply&& apply)
{
    try {
        apply();
    } catch (const RuntimeError& e) {
        throw faultAt(entry, field, e);
    }
}

void applyField(Entry& entry, Control& c, P property, int field)
{
    const QString text = entry.field(field);
    inField(entry, field, [&] { setPropertyText(c, property, text); });
}

// Applies fields first, first + 1, ... as the listed properties.
template <size_t N>
void applyFields(Entry& entry, Control& c, const P (&properties)[N], int first = 1)
{
    for (size_t i = 0; i < N; ++i)
        applyField(entry, c, properties[i], first + int(i));
}

// The real path of a picture or pointer file named by a field. A name that leaves the game folder or names
// nothing is reported like a missing file.
QString fileOfField(const SkinSource& source, const QString& gameName)
{
    const QString real = resolveGamePath(source.g.programFolder, gameName, GamePathUse::Read);
    if (real.isEmpty() || !gameFileExists(real))
        throw RuntimeError(QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(gameName));
    return real;
}

// A missing file is told apart from one that is no picture only when loading fails: a place change asks
// the file system as little as it can.
Picture pictureOfField(const SkinSource& source, const QString& gameName, const ShownSize& shown = {})
{
    if (source.refused) {
        if (const auto it = source.refused->constFind(gameName); it != source.refused->cend())
            throw *it;
    }
    QString real = source.pictureFiles ? source.pictureFiles->value(gameName) : QString();
    if (real.isEmpty())
        real = resolveGamePath(source.g.programFolder, gameName, GamePathUse::Read);
    if (real.isEmpty())
        throw RuntimeError(QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(gameName));
    try {
        return loadPicture(real, shown);
    } catch (const RuntimeError&) {
        if (!gameFileExists(real))
            throw RuntimeError(QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(gameName));
        throw RuntimeError(QStringLiteral("Das Bild %1 kann nicht geladen werden.").arg(gameName));
    }
}

Pointer pointerOfField(const SkinSource& source, const QString& gameName)
{
    const QString real = fileOfField(source, gameName);
    try {
        return loadPointer(real);
    } catch (const RuntimeError&) {
        throw RuntimeError(QStringLiteral("Der Mauszeiger %1 kann nicht geladen werden.").arg(gameName));
    }
}

// A pointer field: "0" keeps the pointer as it is, anything else is a file in the resource folder.
void applyPointerField(Entry& entry, Control& c, int field)
{
    const QString file = entry.field(field);
    if (file == QStringLiteral("0"))
        return;
    inField(entry, field, [&] { c.setPointer(pointerOfField(entry.source, entry.source.resourceFolder + file)); });
}

// A picture field of an image or picture box: "0" for none. A place's objects are decoded no larger than
// the screen shows them.
void applyPictureField(Entry& entry, Control& c, int field)
{
    const QString file = entry.field(field);
    if (file == QStringLiteral("0")) {
        c.clearPicture();
        return;
    }
    const ShownSize shown = entry.source.placeEntries ? objectShownSize(entry.source.g) : ShownSize{};
    inField(entry, field, [&] { c.setPicture(pictureOfField(entry.source, entry.source.resourceFolder + file, shown)); });
}

// A place's objects have nothing but the Image entries of section "Objekte".
QString placeEntry(const QStringList& entries, const QString& section, const QString& key)
{
    if (section != QStringLiteral("Objekte") || !key.startsWith(QStringLiteral("Image")))
        return {};
    bool isNumber = false;
    const int n = QStringView(key).mid(5).toInt(&isNumber);
    return isNumber && n >= 1 && n <= entries.size() ? entries[n - 1] : QString();
}

QString readEntry(const SkinSource& source, const QString& section, const QString& key)
{
    if (source.placeEntries)
        return placeEntry(*source.placeEntries, section, key);
    return readIni(source.file, section, key);
}

// A new element of a skin array, loaded as a hidden copy of its template.
Control& createElement(Entry& entry, const QString& array, int index)
{
    Control* created = nullptr;
    try {
        created = &entry.source.g.frmMain.load(array, index);
    } catch (const RuntimeError& e) {
        throw faultAt(entry, std::nullopt, e);
    }
    return *created;
}

// The templates and every fixed control stay; what earlier builds created goes.
void removeSkinElements(Form& window)
{
    for (Control* c : window.controls()) {
        switch (c->kind()) {
        case ControlKind::CommandButton:
        case ControlKind::Label:
        case ControlKind::TextBox:
        case ControlKind::ListBox:
        case ControlKind::Image:
        case ControlKind::PictureBox:
            break;
        default:
            continue;
        }
        if (c->tag() == QStringLiteral("skinbase") && c->index() && *c->index() > 0)
            window.unload(c->name(), *c->index());
    }
}

} // namespace

void placeBackground(Game& g, const QString& designSize)
{
    MainWindow& window = g.frmMain;
    double top = 0;
    double height = window.innerHeight();
    try {
        const DesignFit fit = fitDesign(g, designSize);
        if (fit.top > 0) {
            top = fit.top;
            height = window.innerHeight() - 2.0 * fit.top;
        }
    } catch (const RuntimeError&) {
    }
    const double width = height / 3 * 4;
    window.Background.setGeometry(window.innerWidth() / 2 - width / 2, top, width, height);
}

namespace {

void buildFormEntry(const SkinSource& source)
{
    Entry entry{source, QStringLiteral("Form"), readEntry(source, QStringLiteral("Form"), QStringLiteral("Form"))};
    if (entry.value.isEmpty())
        return;
    Game& g = source.g;
    MainWindow& window = g.frmMain;

    window.setCaption(entry.field(1));
    const QString designSize = entry.field(2) + QStringLiteral(";") + entry.field(3);
    QSize windowSize = playArea(g);
    try {
        windowSize = windowSizeFor(g, designSize, window.windowed());
    } catch (const RuntimeError&) {
        // The scaling reports a design size that cannot be used; the window keeps the size it has.
    }
    window.setSize(windowSize.width(), windowSize.height());

    const QString backColour = entry.field(4);
    inField(entry, 4, [&] { window.setBackColor(toColour(backColour)); });
    // Name, size and bold one after the other, as three assignments: a size that fails leaves the new name.
    FontSpec font = window.font();
    font.name = entry.field(5);
    window.setFont(font);
    const QString size = entry.field(6);
    inField(entry, 6, [&] {
        font.size = toNumber(size);
        if (font.size <= 0)
            throw RuntimeError(QStringLiteral("Ungültiger Wert für FontSize: '%1'").arg(size));
    });
    window.setFont(font);
    const QString bold = entry.field(7);
    inField(entry, 7, [&] { font.bold = toBool(bold); });
    window.setFont(font);

    const QString background = entry.field(8);
    Control& bg = window.Background;
    if (background == QStringLiteral("0")) {
        bg.clearPicture();
    } else {
        // Placed first, so that its picture is decoded no larger than it is shown.
        placeBackground(g, designSize);
        const double ratio = g.platform.devicePixelRatio();
        const auto device = [&](double pixels) { return std::max(1, int(std::lround(double(std::lround(pixels)) * ratio))); };
        const ShownSize shown{1, QSize(device(bg.width()), device(bg.height()))};
        inField(entry, 8, [&] { bg.setPicture(pictureOfField(source, QStringLiteral("\\skins\\") + background, shown)); });
        bg.setVisible(true);
        window.sendToBack(bg);
    }

    const QString pointer = entry.field(9);
    if (pointer != QStringLiteral("0"))
        inField(entry, 9, [&] { window.setPointer(pointerOfField(source, source.resourceFolder + pointer)); });

    window.setVisible(true);
    g.state.designSize = entry.field(2) + QStringLiteral(";") + entry.field(3);
}

// Reads key + 1, key + 2, ... until the first empty value and calls build for each with the new element's
// index: the number of elements the array holds at that moment.
template <typename Build>
void buildList(const SkinSource& source, const QString& key, const QString& array, Build&& build)
{
    for (int n = 1;; ++n) {
        Entry entry{source, key + QString::number(n), readEntry(source, QStringLiteral("Objekte"), key + QString::number(n))};
        if (entry.value.isEmpty())
            return;
        Control& c = createElement(entry, array, source.g.frmMain.elementCount(array));
        build(entry, c);
    }
}

void buildButtons(const SkinSource& source)
{
    static constexpr P kFields[] = {P::Caption, P::Top, P::Left, P::Height, P::Width,
                             P::FontName, P::FontSize, P::FontBold, P::Visible};
    buildList(source, QStringLiteral("Button"), QStringLiteral("skinbutton"), [](Entry& entry, Control& c) {
        applyFields(entry, c, kFields);
        applyPointerField(entry, c, 10);
    });
}

void buildLabels(const SkinSource& source)
{
    static constexpr P kFields[] = {P::Caption, P::Top, P::Left, P::Height, P::Width,
                             P::FontName, P::FontSize, P::FontBold, P::BackColor, P::ForeColor};
    buildList(source, QStringLiteral("Label"), QStringLiteral("skinlabel"), [&](Entry& entry, Control& c) {
        applyFields(entry, c, kFields);
        // The status line's normal colour, kept exactly as the skin writes it.
        if (c.index() == 1)
            source.g.state.statusForeColor = entry.field(10);
        applyField(entry, c, P::Visible, 11);
        applyField(entry, c, P::BorderStyle, 13);
        source.g.frmMain.bringToFront(c);
        applyPointerField(entry, c, 12);
    });
}

// The window has no templates for text boxes and list boxes, so a skin cannot have them. Refusing the entry
// tells the author at once, instead of leaving controls out that the skin's layout counts on.
void refuseUnsupported(const SkinSource& source, const QString& key, const QString& what)
{
    const QString first = key + QStringLiteral("1");
    if (readEntry(source, QStringLiteral("Objekte"), first).isEmpty())
        return;
    const Entry entry{source, first, {}};
    throw faultAt(entry, std::nullopt,
                  RuntimeError(QStringLiteral("%1 gibt es in Skins nicht; bitte den Eintrag entfernen.").arg(what)));
}

// Up to ten missing numbers in a row are bridged: the next non-empty entry of the ten after n, or none.
std::optional<int> nextImageNumber(const SkinSource& source, int n, QString& value)
{
    value = readEntry(source, QStringLiteral("Objekte"), QStringLiteral("Image%1").arg(n));
    for (int k = n + 1; value.isEmpty() && k <= n + 10; ++k) {
        value = readEntry(source, QStringLiteral("Objekte"), QStringLiteral("Image%1").arg(k));
        if (!value.isEmpty())
            return k;
    }
    if (value.isEmpty())
        return std::nullopt;
    return n;
}

// Numbers measured from bild's corner: the field as a number plus bild's current top or left.
double fromBild(Entry& entry, int field, double bildEdge)
{
    const QString text = entry.field(field);
    double value = 0;
    inField(entry, field, [&] { value = toNumber(text); });
    return value + bildEdge;
}

void buildImage(Entry& entry, Control& c)
{
    MainWindow& window = entry.source.g.frmMain;
    static constexpr P kFields[] = {P::BorderStyle, P::Appearance, P::Enabled};
    applyFields(entry, c, kFields);
    c.setTop(fromBild(entry, 4, window.bild.top()));
    c.setLeft(fromBild(entry, 5, window.bild.left()));
    window.bringToFront(c);
    // Like the template, the new image does not stretch yet, so it takes its picture's natural size.
    applyPictureField(entry, c, 9);
    c.setStretch(true);
    c.setVisible(false);
    applyPointerField(entry, c, 11);
}

// A place's object pictures are counted against what the place may hold, in entry order, and those it can
// hold are decoded on other threads while its objects are built.
void preloadObjectPictures(const SkinSource& source)
{
    const ShownSize shown = objectShownSize(source.g);
    QList<PictureRequest> files;
    for (QString value : *source.placeEntries) {
        const QString picture = getField(9, value);
        if (value == QStringLiteral("Ungeladen") || picture.isEmpty() || picture == QStringLiteral("0"))
            continue;
        const QString gameName = source.resourceFolder + picture;
        if (source.pictureFiles->contains(gameName) || source.refused->contains(gameName))
            continue;
        const QString real = resolveGamePath(source.g.programFolder, gameName, GamePathUse::Read);
        if (real.isEmpty())
            continue;
        std::optional<PictureFootprint> footprint;
        if (std::optional<RuntimeError> refusal = source.pixels->admit(gameName, real, shown, &footprint)) {
            source.refused->insert(gameName, *refusal);
            continue;
        }
        source.pictureFiles->insert(gameName, real);
        files.append(PictureRequest{real, shown, footprint});
    }
    decodeAhead(files);
}

void buildImages(const SkinSource& source)
{
    MainWindow& window = source.g.frmMain;
    if (source.placeEntries)
        preloadObjectPictures(source);
    QString value;
    for (std::optional<int> n = nextImageNumber(source, 1, value); n; n = nextImageNumber(source, *n + 1, value)) {
        Entry entry{source, QStringLiteral("Image%1").arg(*n), value};
        Control& c = createElement(entry, QStringLiteral("skinimage"), *n);
        // The reserved value keeps the number taken, so later numbers keep theirs.
        if (value == QStringLiteral("Ungeladen")) {
            window.unload(QStringLiteral("skinimage"), *n);
            continue;
        }
        if (!source.leftOut) {
            buildImage(entry, c);
            continue;
        }
        // One broken object must not keep the rest of its place away, its way out among them.
        try {
            buildImage(entry, c);
        } catch (const RuntimeError& e) {
            window.unload(QStringLiteral("skinimage"), *n);
            source.leftOut->append(e);
        }
    }
}

void buildPictureBoxes(const SkinSource& source, bool recordSlots)
{
    static constexpr P kFields[] = {P::BorderStyle, P::Appearance, P::Enabled, P::Top, P::Left,
                             P::Height, P::Width, P::AutoRedraw, P::AutoSize, P::BackColor};
    int entries = 0;
    buildList(source, QStringLiteral("PictureBox"), QStringLiteral("skinpicturebox"), [&](Entry& entry, Control& c) {
        applyFields(entry, c, kFields);
        source.g.frmMain.bringToFront(c);
        applyPictureField(entry, c, 11);
        applyField(entry, c, P::Visible, 12);
        applyPointerField(entry, c, 13);
        ++entries;
    });
    // Skin switching reads the slot count back to carry the inventory over.
    if (recordSlots)
        writeIni(playerFileToWrite(source.g.programFolder, QStringLiteral("\\data\\INV.ini")), QStringLiteral("IFLAG"), QStringLiteral("Anzahl"),
                 QString::number(entries + 1));
}

// The game name of the folder that holds the file: everything up to its last "\".
QString folderOf(const QString& name)
{
    const qsizetype last = name.lastIndexOf(u'\\');
    return last < 0 ? QStringLiteral("\\") : name.left(last + 1);
}

QString withLeadingSeparator(const QString& name)
{
    return name.startsWith(u'\\') ? name : QStringLiteral("\\") + name;
}

} // namespace

namespace {

void build(const SkinSource& source, int16_t windowIndex, bool removeOld, bool recordSlots)
{
    // Skins build the main window only; the menu form has no controls to build.
    if (windowIndex != 0)
        throw RuntimeError(QStringLiteral("Die %1 %2 kann nur das Hauptfenster aufbauen, nicht Fenster %3.")
                               .arg(fileKind(source.name), source.name)
                               .arg(windowIndex));
    if (removeOld)
        removeSkinElements(source.g.frmMain);
    buildFormEntry(source);
    buildButtons(source);
    buildLabels(source);
    refuseUnsupported(source, QStringLiteral("Textbox"), QStringLiteral("Textfelder"));
    refuseUnsupported(source, QStringLiteral("Listbox"), QStringLiteral("Listenfelder"));
    buildImages(source);
    buildPictureBoxes(source, recordSlots);
}

} // namespace

void loadSkinFile(Game& g, const QString& skinFile, int16_t windowIndex, bool removeOld, bool recordSlots)
{
    const QString name = withLeadingSeparator(skinFile);
    build(SkinSource{g, name, g.path(name), folderOf(name)}, windowIndex, removeOld, recordSlots);
}

QList<RuntimeError> buildPlaceObjects(Game& g, const QStringList& entries, const QString& resourceFolder,
                                      const QString& shownName, PlacePixels* pixels)
{
    QString folder = withLeadingSeparator(resourceFolder);
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    QList<RuntimeError> leftOut;
    QHash<QString, QString> pictureFiles;
    QHash<QString, RuntimeError> refused;
    PlacePixels objectsAlone(pictureBudget());
    build(SkinSource{g, shownName, QString(), folder, &entries, &leftOut, &pictureFiles, pixels ? pixels : &objectsAlone,
                     &refused},
          0, false, false);
    return leftOut;
}

void applyBildEntry(Game& g, const QString& skinName)
{
    const QString name = QStringLiteral("\\skins\\") + skinName + QStringLiteral(".fim");
    const SkinSource source{g, name, g.path(name), QStringLiteral("\\skins\\")};
    Entry entry{source, QStringLiteral("Bild"), readEntry(source, QStringLiteral("Form"), QStringLiteral("Bild"))};
    if (entry.value.isEmpty()) {
        if (!gameFileExists(source.file))
            throw RuntimeError(QStringLiteral("Die Skin-Datei %1 wurde nicht gefunden.").arg(name));
        throw faultInFile(FaultPlace{name, QStringLiteral("Form"), QStringLiteral("Bild"), std::nullopt, {}},
                          FaultPlace{name, {}, {}, std::nullopt, {}},
                          QStringLiteral("Im Abschnitt Form fehlt der Eintrag Bild "
                                         "(oben;links;Höhe;Breite;Rahmen;Aussehen;Mauszeiger)."));
    }
    Control& bild = g.frmMain.bild;
    static constexpr P kFields[] = {P::Top, P::Left, P::Height, P::Width, P::BorderStyle, P::Appearance};
    applyFields(entry, bild, kFields);
    applyPointerField(entry, bild, 7);
}
