#include "editor/codepanel.h"

#include "data/conversions.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/writeplace.h"
#include "editor/codemodes.h"
#include "editor/devmode.h"
#include "editor/editorstate.h"
#include "editor/history.h"
#include "editor/storecheck.h"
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
// Findings of the store check listed in the question; the rest are counted.
constexpr qsizetype kFindingsShown = 10;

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

// What the code box holds now counts as what the author has not changed.
void codeLoaded(Game& g)
{
    editorState(g).panelCode = g.frmMain.Text1.text();
}

// Label5, Label6 and Text1 as the mode's row says. A mode that leaves the code box as it is (the music)
// leaves what counts as changed as well.
void showModeTexts(Game& g, const CodeMode& mode)
{
    MainWindow& w = g.frmMain;
    showText(g, w.Label5, mode.title);
    showText(g, w.Label6, mode.subtitle);
    if (mode.code.given())
        w.Text1.setText(mode.code.of(g));
    if (mode.code.given() || !editorState(g).panelCode)
        codeLoaded(g);
}

// Before the code box is filled anew or the panel closes: code typed since the box was last filled or stored
// is given up only when the author says so. False when the author keeps it ("Nein"): the panel then stays
// as it is.
bool typedCodeMayGo(Game& g)
{
    MainWindow& w = g.frmMain;
    const std::optional<QString>& loaded = editorState(g).panelCode;
    if (!w.Picture5.visible() || !loaded || w.Text1.text() == *loaded)
        return true;
    const int answer = g.platform.messageBox(
        QStringLiteral("Der Code im Codefenster wurde geändert und noch nicht eingetragen. Soll er verworfen werden?"),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Code verwerfen"));
    if (answer != MsgResult::Yes)
        return false;
    codeLoaded(g);
    return true;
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
    if (!typedCodeMayGo(g))
        return;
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
    if (!typedCodeMayGo(g))
        return;
    MainWindow& w = g.frmMain;
    const QString name = w.List1.chosenListText();
    w.Text1.setText(name.isEmpty() ? QString() : readIniUncut(g.scriptFile(), kSonderaktionen, name));
    codeLoaded(g);
    w.Text2.setText(name);
    w.List1.setVisible(false);
    w.Command9.setVisible(false);
    moveFocusToTarget(g);
}

void closePanel(Game& g)
{
    if (!typedCodeMayGo(g))
        return;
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

// A file keeps the encoding it was written in (textfile.h): in a Windows-1252 file a character the code page
// lacks would be stored as "?" and the game would show or run something else than the author wrote.
bool fitsTheEncoding(Game& g, const EntryWrite& write)
{
    const TextEncoding encoding = profileEncoding(g.path(write.file));
    std::optional<QString> lacking = firstUnstorable(write.value, encoding);
    if (!lacking)
        lacking = firstUnstorable(write.key, encoding);
    if (!lacking)
        return true;
    const char32_t code = QStringView(*lacking).toUcs4().value(0);
    refuse(g,
           QStringLiteral("Das Zeichen „%1“ (U+%2) kann nicht in die Datei %3 eingetragen werden: sie ist in "
                          "Windows-1252 geschrieben, und diese Zeichen kennt es nicht. Bitte ersetze es. Es wurde "
                          "nichts eingetragen.")
               .arg(*lacking)
               .arg(uint(code), 4, 16, QChar(u'0'))
               .arg(write.file),
           QStringLiteral("CodeError"));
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
    if (!fitsTheEncoding(g, write))
        return false;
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

// The findings of the store check below the question, at most kFindingsShown of them.
QString findingsText(const QStringList& findings)
{
    QString text = QStringLiteral("\n\nDie Prüfung des Codes meldet:");
    for (qsizetype i = 0; i < findings.size() && i < kFindingsShown; ++i)
        text += u'\n' + findings[i];
    if (findings.size() > kFindingsShown)
        text += QStringLiteral("\nund %1 weitere").arg(findings.size() - kFindingsShown);
    return text;
}

bool confirmed(Game& g, const std::optional<EntryWrite>& write, const QStringList& findings)
{
    QString question = QStringLiteral("Sind sie sich, das sie diesen Code eintragen möchten?");
    if (write && write->value.size() > kReadLimit)
        question += QStringLiteral("\n\nDer Code ist %1 Zeichen lang. Das Spiel liest von einem Eintrag nur die "
                                   "ersten %2 Zeichen; der Rest wird gespeichert, aber nicht ausgeführt.")
                        .arg(write->value.size())
                        .arg(kReadLimit);
    if (!findings.isEmpty())
        question += findingsText(findings);
    return g.platform.messageBox(question, MsgButtons::OkCancel, MsgIcon::Question, QStringLiteral("Code eintragen"))
           == MsgResult::Ok;
}

// Writes the entry through the edit history; a failure is reported and the panel stays as it is.
bool store(Game& g, const EntryWrite& write)
{
    const QString file = g.path(write.file);
    const bool stored = recordChange(g, write.description, {write.file}, [&] {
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
    const QString code = g.frmMain.Text1.text();
    runScript(g, code, 0, ScriptOrigin{{}, {}, QStringLiteral("Direkteingabe")});
    g.frmMain.Text1.setText(QString());
    codeLoaded(g);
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
    const QStringList findings = storeCheckFindings(g, w.eintragenFunktion, w.Text1.text());
    if (!confirmed(g, write, findings))
        return;
    if (write) {
        if (!store(g, *write))
            return;
        codeLoaded(g);
        afterWrite(g, mode);
    } else if (mode.runsCode) {
        runCode(g);
    }
    w.List1.setVisible(false);
    w.Command9.setVisible(false);
    moveFocusToTarget(g);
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
    if (!typedCodeMayGo(g))
        return;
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
