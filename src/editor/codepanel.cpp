#include "editor/codepanel.h"

#include "data/conversions.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "editor/devmode.h"
#include "editor/history.h"
#include "game/game.h"
#include "scene/scene.h"
#include "script/interpreter.h"
#include "script/status.h"
#include "toolkit/events.h"

#include <optional>
#include <vector>

namespace {

const QString kSonderaktionen = QStringLiteral("Sonderaktionen");
const QString kNewImageTemplate = QStringLiteral("0;0;True;1;1;1;1;False;aktionen\\BEISPIEL.jpg;True;z.cur");
// What the game's readers see of a stored value; the rest stays in the file unread.
constexpr qsizetype kReadLimit = 254;

// ---- reading the place's entries

QString placeEntry(Game& g, const QString& key)
{
    return readIniUncut(g.scriptFile(), g.state.currentBild, key);
}

QString imageKey(const QString& word, int number)
{
    return word + QString::number(number);
}

QString musicLabel(Game& g)
{
    return QStringLiteral("Hintergrundmusik: ")
           + readIni(g.scriptFile(), g.state.currentBild, QStringLiteral("Hintergrundmusik"));
}

// The picture file of the selected Image: field 9 of its entry.
QString selectedPicture(Game& g)
{
    QString entry = readIni(g.scriptFile(), g.state.currentBild, imageKey(QStringLiteral("Image"), g.state.selectedImage));
    return getField(9, entry);
}

QString placeTitle(Game& g)
{
    return QStringLiteral("Bild ") + g.state.currentBild;
}

// A list box or file list that lies over the code box, shown on top of it.
void showOverCode(Game& g, Control& control)
{
    control.setVisible(true);
    g.frmMain.bringToFront(control);
}

// Points the file list at \data\hintergrundmusik, matched without regard to case; a game without the folder
// lists nothing.
void listMusicFiles(Game& g)
{
    const QString folder = resolveGamePath(g.path(QStringLiteral("\\data\\hintergrundmusik")));
    g.frmMain.File1.setFileFolder(gameFolderExists(folder) ? folder : QString());
}

// ---- opening

// What an opening action puts into the panel; a control left out keeps what it shows.
struct PanelSetup {
    std::optional<QString> title = std::nullopt;        // Label5
    std::optional<QString> subtitle = std::nullopt;     // Label6
    std::optional<QString> code = std::nullopt;         // Text1
    std::optional<QString> storeCaption = std::nullopt; // Command1
    bool specialName = false;                           // Text2 and Command8
    bool modeButtons = false;                           // Command3, Command4, Command5
    bool musicFiles = false;                            // File1
};

PanelSetup setupFor(Game& g, const QString& mode)
{
    const QString image = QStringLiteral("Image ") + QString::number(g.state.selectedImage);
    const int n = g.state.selectedImage;
    if (mode == u"direkt")
        return {.title = QStringLiteral("Direkt Code"), .subtitle = QString(), .code = QString(),
                .storeCaption = QStringLiteral("ausführen")};
    if (mode == u"sonder")
        return {.title = QStringLiteral("Sonderaktionen"), .subtitle = QString(), .code = QString(),
                .storeCaption = QStringLiteral("eintragen"), .specialName = true};
    if (mode == u"imgadd")
        return {.title = QStringLiteral("Image hinzufügen"), .subtitle = QString(), .code = kNewImageTemplate,
                .storeCaption = QStringLiteral("hinzufügen")};
    if (mode == u"unload")
        return {.title = placeTitle(g), .subtitle = QStringLiteral("Unloadskript"),
                .code = placeEntry(g, QStringLiteral("unload")), .storeCaption = QStringLiteral("eintragen"),
                .modeButtons = true};
    if (mode == u"onload")
        return {.title = placeTitle(g), .subtitle = QStringLiteral("Onloadskript"),
                .code = placeEntry(g, QStringLiteral("onload")), .storeCaption = QStringLiteral("eintragen"),
                .modeButtons = true};
    if (mode == u"musik")
        return {.subtitle = musicLabel(g), .storeCaption = QStringLiteral("eintragen"), .modeButtons = true,
                .musicFiles = true};
    // The Image modes leave Command1 as the last opening action captioned it.
    if (mode == u"imagecode")
        return {.title = image, .subtitle = selectedPicture(g), .code = placeEntry(g, imageKey(QStringLiteral("Image"), n))};
    return {.title = image, .subtitle = selectedPicture(g), .code = placeEntry(g, imageKey(QStringLiteral("Aktion"), n))};
}

void applySetup(Game& g, const PanelSetup& setup)
{
    MainWindow& w = g.frmMain;
    if (setup.title)
        w.Label5.setCaption(*setup.title);
    if (setup.subtitle)
        w.Label6.setCaption(*setup.subtitle);
    if (setup.code)
        w.Text1.setText(*setup.code);
    if (setup.storeCaption)
        w.Command1.setCaption(*setup.storeCaption);
    w.Text2.setVisible(setup.specialName);
    w.Command8.setVisible(setup.specialName);
    for (Control* button : {&w.Command3, &w.Command4, &w.Command5})
        button->setVisible(setup.modeButtons);
    w.List1.setVisible(false);
    w.Command9.setVisible(false);
    if (setup.musicFiles) {
        listMusicFiles(g);
        showOverCode(g, w.File1);
    } else {
        w.File1.setVisible(false);
    }
}

// ---- the mode buttons and the special scripts

// What every mode button does last.
void endModeSwitch(Game& g)
{
    MainWindow& w = g.frmMain;
    w.List1.setVisible(false);
    w.Command9.setVisible(false);
    w.Command1.setCaption(QStringLiteral("eintragen"));
    w.Command2.setCaption(QStringLiteral("schließen"));
    moveFocusToTarget(g);
}

void switchToScript(Game& g, const QString& mode, const QString& key, const QString& subtitle)
{
    MainWindow& w = g.frmMain;
    w.File1.setVisible(false);
    w.Label5.setCaption(placeTitle(g));
    w.Text1.setText(placeEntry(g, key));
    w.Label6.setCaption(subtitle);
    w.eintragenFunktion = mode;
    endModeSwitch(g);
}

void switchToMusic(Game& g)
{
    MainWindow& w = g.frmMain;
    listMusicFiles(g);
    showOverCode(g, w.File1);
    w.Label6.setCaption(musicLabel(g));
    w.eintragenFunktion = QStringLiteral("musik");
    endModeSwitch(g);
}

void listSpecialScripts(Game& g)
{
    MainWindow& w = g.frmMain;
    showOverCode(g, w.List1);
    showOverCode(g, w.Command9);
    w.Text2.setText(QString());
    w.List1.clearList();
    listboxfüllen(w.List1, g.scriptFile(), kSonderaktionen);
}

void takeSpecialScript(Game& g)
{
    MainWindow& w = g.frmMain;
    const QString name = w.List1.chosenListText();
    w.Text1.setText(name.isEmpty() ? QString() : readIniUncut(g.scriptFile(), kSonderaktionen, name));
    w.Text2.setText(name);
    w.List1.setVisible(false);
    w.Command9.setVisible(false);
    moveFocusToTarget(g);
}

void closePanel(Game& g)
{
    g.frmMain.Picture5.setVisible(false);
    moveFocusToTarget(g);
}

// ---- storing

void refuse(Game& g, const QString& text, const QString& title)
{
    g.platform.messageBox(text, MsgButtons::Ok, MsgIcon::None, title);
}

// The checks of the store button by mode; false after a message.
bool passesCheck(Game& g, const QString& mode)
{
    MainWindow& w = g.frmMain;
    if (mode == u"musik" && w.File1.listIndex() < 0) {
        refuse(g, QStringLiteral("Bitte zuerst Datei auswählen!"), QStringLiteral("DateiError"));
        return false;
    }
    const bool needsCode = mode == u"direkt" || mode == u"unload" || mode == u"onload" || mode == u"sonder";
    if (needsCode && w.Text1.text().isEmpty()) {
        refuse(g, QStringLiteral("Kein Code eingetragen!"), QStringLiteral("CodeError"));
        return false;
    }
    // A name of blanks only is no name: the file would hold an entry without a key, which nothing reads.
    if (mode == u"sonder" && trimBlanks(w.Text2.text()).isEmpty()) {
        refuse(g, QStringLiteral("Kein Name für die Sonderaktion eingetragen!"), QStringLiteral("CodeError"));
        return false;
    }
    return true;
}

// One entry of the script file that the store button writes.
struct ScriptWrite {
    QString section;
    QString key;
    QString value;
    QString description; // for the edit history
};

std::optional<ScriptWrite> writeFor(Game& g, const QString& mode)
{
    MainWindow& w = g.frmMain;
    const QString& place = g.state.currentBild;
    const int image = g.state.selectedImage;
    const QString code = w.Text1.text();
    const QString onPlace = QStringLiteral(" von Bild ") + place + QStringLiteral(" gespeichert");
    if (mode == u"aktionscode")
        return ScriptWrite{place, imageKey(QStringLiteral("Aktion"), image), code,
                           QStringLiteral("Aktionscode von Image %1 gespeichert").arg(image)};
    if (mode == u"imagecode")
        return ScriptWrite{place, imageKey(QStringLiteral("Image"), image), code,
                           QStringLiteral("Imagecode von Image %1 gespeichert").arg(image)};
    if (mode == u"imgadd") {
        int n = 1;
        while (!readIni(g.scriptFile(), place, imageKey(QStringLiteral("Image"), n)).isEmpty())
            ++n;
        return ScriptWrite{place, imageKey(QStringLiteral("Image"), n), code,
                           QStringLiteral("Image %1 hinzugefügt").arg(n)};
    }
    if (mode == u"musik")
        return ScriptWrite{place, QStringLiteral("Hintergrundmusik"), w.File1.chosenListText(),
                           QStringLiteral("Hintergrundmusik") + onPlace};
    if (mode == u"unload")
        return ScriptWrite{place, QStringLiteral("Unload"), code, QStringLiteral("Unload") + onPlace};
    if (mode == u"onload")
        return ScriptWrite{place, QStringLiteral("Onload"), code, QStringLiteral("Onload") + onPlace};
    if (mode == u"sonder")
        return ScriptWrite{kSonderaktionen, w.Text2.text(), code,
                           QStringLiteral("Sonderaktion %1 gespeichert").arg(w.Text2.text())};
    return std::nullopt; // "direkt" writes nothing, and neither does a mode the panel does not know
}

bool holdsLineBreak(const QString& text)
{
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

// An entry is one line of the file: a line break would cut the value there and leave the rest as a line of
// its own that nothing reads. A key with "=" would be read back as a shorter key, one that begins with ";"
// is a comment and one that begins with "[" a section header. Such a write is refused, with nothing written.
bool fitsTheFile(Game& g, const ScriptWrite& write)
{
    if (holdsLineBreak(write.value)) {
        refuse(g,
               QStringLiteral("Der Code enthält einen Zeilenumbruch. Ein Eintrag der Skriptdatei ist eine einzige "
                              "Zeile: bitte schreibe den Code ohne Zeilenumbruch (mehrere Befehle mit \"Mult\" "
                              "und \";\" dazwischen). Es wurde nichts eingetragen."),
               QStringLiteral("CodeError"));
        return false;
    }
    const QStringView key = trimBlanks(write.key);
    if (holdsLineBreak(write.key) || key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'[')) {
        refuse(g,
               QStringLiteral("Der Name \"%1\" kann nicht in die Skriptdatei eingetragen werden: ein Name darf "
                              "kein \"=\" und keinen Zeilenumbruch enthalten und nicht mit \";\" oder \"[\" "
                              "beginnen. Es wurde nichts eingetragen.")
                   .arg(write.key),
               QStringLiteral("CodeError"));
        return false;
    }
    return true;
}

bool confirmed(Game& g, const std::optional<ScriptWrite>& write)
{
    QString question = QStringLiteral("Sind sie sich, das sie diesen Code eintragen möchten?");
    if (write && write->value.size() > kReadLimit)
        question += QStringLiteral("\n\nDer Code ist %1 Zeichen lang. Das Spiel liest von einem Eintrag nur die "
                                   "ersten %2 Zeichen; der Rest wird gespeichert, aber nicht ausgeführt.")
                        .arg(write->value.size())
                        .arg(kReadLimit);
    return g.platform.messageBox(question, MsgButtons::OkCancel, MsgIcon::Question, QStringLiteral("Code eintragen"))
           == MsgResult::Ok;
}

// Writes the entry through the edit history; a failure is reported and the panel stays as it is.
bool store(Game& g, const ScriptWrite& write)
{
    const QString file = g.scriptFile();
    const bool stored = recordScriptChange(g, write.description, [&] {
        return writeIni(file, write.section, write.key, write.value);
    });
    if (!stored)
        g.platform.messageBox(
            QStringLiteral("Der Code wurde nicht gespeichert: die Datei \\data\\skript.txt konnte nicht geschrieben "
                           "werden (Abschnitt \"%1\", Eintrag \"%2\"). Der Code bleibt im Fenster stehen.")
                .arg(write.section, write.key),
            MsgButtons::Ok, MsgIcon::Error, QStringLiteral("DateiError"));
    return stored;
}

// What follows a successful write: the Image modes close the panel, and an Image entry shows at once.
void afterWrite(Game& g, const QString& mode)
{
    MainWindow& w = g.frmMain;
    if (mode == u"aktionscode" || mode == u"imagecode" || mode == u"imgadd")
        w.Picture5.setVisible(false);
    if (mode == u"imagecode" || mode == u"imgadd")
        loadBild(g, g.state.currentBild);
}

void storeCode(Game& g)
{
    MainWindow& w = g.frmMain;
    const QString mode = w.eintragenFunktion;
    if (!passesCheck(g, mode))
        return;
    const std::optional<ScriptWrite> write = writeFor(g, mode);
    if (write && !fitsTheFile(g, *write))
        return;
    if (!confirmed(g, write))
        return;
    if (write) {
        if (!store(g, *write))
            return;
        afterWrite(g, mode);
    } else if (mode == u"direkt") {
        runScript(g, w.Text1.text(), 0);
        w.Text1.setText(QString());
    }
    w.List1.setVisible(false);
    w.Command9.setVisible(false);
    showStatus(g, QStringLiteral("Code eingetragen..."), 0);
}

// ---- dragging

void startDrag(Game& g, const Event& event)
{
    g.frmMain.codex = roundToInteger(event.x);
    g.frmMain.codey = roundToInteger(event.y);
}

void drag(Game& g, const Event& event)
{
    if (event.button != MouseButton::Left)
        return;
    Control& panel = g.frmMain.Picture5;
    panel.setLeft(panel.left() + (event.x - g.frmMain.codex));
    panel.setTop(panel.top() + (event.y - g.frmMain.codey));
}

void panelSurfaceEvent(Game& g, const Event& event)
{
    if (event.type == EventType::MouseDown)
        startDrag(g, event);
    else if (event.type == EventType::MouseMove)
        drag(g, event);
}

void buttonClicked(Game& g, Control& button)
{
    MainWindow& w = g.frmMain;
    if (&button == &w.Command1)
        storeCode(g);
    else if (&button == &w.Command2)
        closePanel(g);
    else if (&button == &w.Command3)
        switchToMusic(g);
    else if (&button == &w.Command4)
        switchToScript(g, QStringLiteral("unload"), QStringLiteral("unload"), QStringLiteral("Unloadskript"));
    else if (&button == &w.Command5)
        switchToScript(g, QStringLiteral("onload"), QStringLiteral("onload"), QStringLiteral("Onloadskript"));
    else if (&button == &w.Command8)
        listSpecialScripts(g);
    else if (&button == &w.Command9)
        takeSpecialScript(g);
}

} // namespace

void openCodePanel(Game& g, const QString& mode)
{
    MainWindow& w = g.frmMain;
    centreOverBild(g, w.Picture5);
    w.eintragenFunktion = mode;
    applySetup(g, setupFor(g, mode));
    w.Picture5.setVisible(true);
    if (mode != u"direkt")
        w.bringToFront(w.Picture5);
    w.setFocus(&w.Picture5);
}

void codePanelEvent(Game& g, Control& control, const Event& event)
{
    if (&control == &g.frmMain.Picture5)
        panelSurfaceEvent(g, event);
    else if (event.type == EventType::Click && control.kind() == ControlKind::CommandButton)
        buttonClicked(g, control);
}

void listboxfüllen(Control& listboxname, const QString& InIdatei, const QString& Sektion)
{
    for (const QString& name : readIniKeyNames(InIdatei, Sektion))
        listboxname.addListItem(name);
}
