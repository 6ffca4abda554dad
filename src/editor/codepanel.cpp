#include "editor/codepanel.h"

#include "data/conversions.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/writeplace.h"
#include "editor/codemodes.h"
#include "editor/devmode.h"
#include "editor/history.h"
#include "game/game.h"
#include "scene/scene.h"
#include "script/interpreter.h"
#include "script/status.h"
#include "toolkit/events.h"

#include <optional>

namespace {

const QString kSonderaktionen = QStringLiteral("Sonderaktionen");
// What the game's readers see of a stored value; the rest stays in the file unread.
constexpr qsizetype kReadLimit = 254;

// A list box or file list that lies over the code box, shown on top of it.
void showOverCode(Game& g, Control& control)
{
    control.setVisible(true);
    g.frmMain.bringToFront(control);
}

// The file list shows only in a mode that chooses a music file. It then lists \data\hintergrundmusik,
// matched without regard to case; a game without the folder lists nothing.
void showMusicFiles(Game& g, bool shown)
{
    if (!shown) {
        g.frmMain.File1.setVisible(false);
        return;
    }
    const QString folder = resolveGamePath(g.path(QStringLiteral("\\data\\hintergrundmusik")));
    g.frmMain.File1.setFileFolder(gameFolderExists(folder) ? folder : QString());
    showOverCode(g, g.frmMain.File1);
}

// ---- filling the panel for a mode

void showText(Game& g, Control& control, const ModeText& text)
{
    if (text.given())
        control.setCaption(text.of(g));
}

// Label5, Label6 and Text1 as the mode's row says.
void showModeTexts(Game& g, const CodeMode& mode)
{
    MainWindow& w = g.frmMain;
    showText(g, w.Label5, mode.title);
    showText(g, w.Label6, mode.subtitle);
    if (mode.code.given())
        w.Text1.setText(mode.code.of(g));
}

void fillPanel(Game& g, const CodeMode& mode)
{
    MainWindow& w = g.frmMain;
    showModeTexts(g, mode);
    showText(g, w.Command1, mode.storeCaption);
    w.Text2.setVisible(mode.nameBox);
    w.Command8.setVisible(mode.nameBox);
    for (Control* button : {&w.Command3, &w.Command4, &w.Command5})
        button->setVisible(mode.modeButtons);
    w.List1.setVisible(false);
    w.Command9.setVisible(false);
    showMusicFiles(g, mode.musicFiles);
}

// ---- the mode buttons and the special scripts

// A mode button changes the job where the panel lies: it keeps its place, its name box and its mode buttons.
void switchMode(Game& g, CodePanelMode to)
{
    MainWindow& w = g.frmMain;
    const CodeMode& mode = codeMode(to);
    w.eintragenFunktion = to;
    showMusicFiles(g, mode.musicFiles);
    showModeTexts(g, mode);
    w.List1.setVisible(false);
    w.Command9.setVisible(false);
    w.Command1.setCaption(QStringLiteral("eintragen"));
    w.Command2.setCaption(QStringLiteral("schließen"));
    moveFocusToTarget(g);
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

// The mode's checks in order; false after the message of the first that fails.
bool passesChecks(Game& g, const CodeMode& mode)
{
    for (const StoreCheck* check : mode.checks) {
        if (check && !check->holds(g)) {
            refuse(g, QString::fromUtf16(check->refusal), QString::fromUtf16(check->title));
            return false;
        }
    }
    return true;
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
bool fitsTheFile(Game& g, const EntryWrite& write)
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

bool confirmed(Game& g, const std::optional<EntryWrite>& write)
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
bool store(Game& g, const EntryWrite& write)
{
    const QString file = g.path(write.file);
    const bool stored = recordScriptChange(g, write.description, [&] {
        return writeIni(file, write.section, write.key, write.value);
    });
    if (!stored)
        g.platform.messageBox(
            withWriteProblem(QStringLiteral("Der Code wurde nicht gespeichert: die Datei %1 konnte nicht geschrieben "
                                            "werden (Abschnitt \"%2\", Eintrag \"%3\"). Der Code bleibt im Fenster stehen.")
                                 .arg(write.file, write.section, write.key),
                             file),
            MsgButtons::Ok, MsgIcon::Error, QStringLiteral("DateiError"));
    return stored;
}

void afterWrite(Game& g, const CodeMode& mode)
{
    if (mode.closesPanel)
        g.frmMain.Picture5.setVisible(false);
    if (mode.reloadsPlace)
        loadBild(g, g.state.currentBild);
}

void runCode(Game& g)
{
    runScript(g, g.frmMain.Text1.text(), 0, ScriptOrigin{{}, {}, QStringLiteral("Direkteingabe")});
    g.frmMain.Text1.setText(QString());
}

// After the question every mode ends alike, unless its write failed: also one that neither writes nor runs.
void storeCode(Game& g)
{
    MainWindow& w = g.frmMain;
    const CodeMode& mode = codeMode(w.eintragenFunktion);
    if (!passesChecks(g, mode))
        return;
    const std::optional<EntryWrite> write = entryWriteOf(g, mode);
    if (write && !fitsTheFile(g, *write))
        return;
    if (!confirmed(g, write))
        return;
    if (write) {
        if (!store(g, *write))
            return;
        afterWrite(g, mode);
    } else if (mode.runsCode) {
        runCode(g);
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
    // The pointer's positions are the panel's own pixels; drawn at the interface scale, each is that many of
    // the window's.
    Control& panel = g.frmMain.Picture5;
    const double scale = panel.drawnScale();
    panel.setLeft(panel.left() + (event.x - g.frmMain.codex) * scale);
    panel.setTop(panel.top() + (event.y - g.frmMain.codey) * scale);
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
        switchMode(g, CodePanelMode::Musik);
    else if (&button == &w.Command4)
        switchMode(g, CodePanelMode::Unload);
    else if (&button == &w.Command5)
        switchMode(g, CodePanelMode::Onload);
    else if (&button == &w.Command8)
        listSpecialScripts(g);
    else if (&button == &w.Command9)
        takeSpecialScript(g);
}

} // namespace

// The mode is set before the panel fills itself, so that a row's readers see the mode they open.
void openCodePanel(Game& g, CodePanelMode mode)
{
    MainWindow& w = g.frmMain;
    const CodeMode& row = codeMode(mode);
    centreOverBild(g, w.Picture5);
    w.eintragenFunktion = mode;
    fillPanel(g, row);
    w.Picture5.setVisible(true);
    if (row.toFront)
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
