#include "editor/devmode.h"

#include "data/conversions.h"
#include "data/profile.h"
#include "editor/codemodes.h"
#include "editor/codepanel.h"
#include "editor/deletion.h"
#include "editor/editorstate.h"
#include "editor/objects.h"
#include "editor/places.h"
#include "editor/positionpanel.h"
#include "game/game.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "script/interpreter.h"
#include "script/status.h"
#include "toolkit/events.h"

namespace {

const QString kNoAddressHint = QStringLiteral(
    "Für dieses Spiel ist keine Emailadresse für Fehlerberichte eingetragen.\r\n"
    "Sie steht in der Datei config.ini im Abschnitt [Optionen] als BugReportEmail=...");

QString bugReportText(const QString& address)
{
    if (address.isEmpty())
        return kNoAddressHint;
    return QStringLiteral("Bitte schreibt mir eine Email an '") + address
           + QStringLiteral("' um mir alle Fehler/Ideen die euch auf-/einfallen mitzuteilen.\r\n"
                            "Wenn es möglich ist, schreibt mir eure Bildschirmauflösung dazu!\r\n"
                            "[Wendrik]");
}

// The action script of the Image whose menu was opened, run as it stands: no check for an open code panel
// and no held item, unlike a click on the Image itself.
void runSelectedAktion(Game& g)
{
    const QString key = QStringLiteral("Aktion") + QString::number(g.state.selectedImage);
    runScript(g, readIni(g.scriptFile(), g.state.currentBild, key), 0,
              ScriptOrigin{g.state.currentBild, key, QStringLiteral("Menü „Aktion ausführen“ auf Objekt %1 am Ort %2")
                                                        .arg(g.state.selectedImage)
                                                        .arg(g.state.currentBild)});
}

void copyBugReportAddress(Game& g)
{
    const QString address = bugReportAddress(g);
    if (address.isEmpty())
        return; // nothing to copy: the author's clipboard keeps what it holds
    g.platform.clearClipboard();
    g.platform.setClipboardText(address);
    showStatus(g, QStringLiteral("Kopiert..."), 0);
}

void bugPanelEvent(Game& g, Control& control, const Event& event)
{
    if (event.type != EventType::Click)
        return;
    if (&control == &g.frmMain.Command6)
        copyBugReportAddress(g);
    else if (&control == &g.frmMain.Command7)
        g.frmMain.Picture6.setVisible(false);
}

// The popup-menu entries that act on the Image whose menu was opened, apart from the code panel's.
struct MenuAction {
    const char16_t* entry;
    void (*run)(Game& g);
};

const MenuAction kMenuActions[] = {
    {u"mnuAusführen", runSelectedAktion},
    {u"mnuBearbeiten", [](Game& g) { openPositionPanel(g, PositionImage::Selected); }},
    {u"mnuVerschieben", [](Game& g) { openPositionPanel(g, PositionImage::Kept); }},
    {u"mnuImagedel", deleteSelectedImage},
    {u"mnubildaendern", changeObjectPicture},
    {u"mnuortwechseln", changePlace},
    {u"mnuortneu", createPlace},
    {u"mnuobjektneu", insertObjectHere},
};

bool inside(const Control& control, const Control& panel)
{
    for (const Control* c = &control; c; c = c->container()) {
        if (c == &panel)
            return true;
    }
    return false;
}

} // namespace

// Only the right button counts. The held item is dropped whether or not developer mode is on.
void bildMouseDown(Game& g, int button, double x, double y)
{
    if (button != MouseButton::Right)
        return;
    dropHeldItem(g);
    if (!g.state.devMode)
        return;
    const Control& bild = g.frmMain.bild;
    editorState(g).placeMenuAt = QPointF(bild.left() + x / g.platform.twipsPerPixelX(), bild.top() + y / g.platform.twipsPerPixelY());
    g.platform.popupMenu(g.xtra, g.xtra.mnuCodemenü);
}

bool slotMouseDown(Game& g, int slot, int button)
{
    if (button != MouseButton::Right || !g.state.devMode || slot < 1 || g.state.inv[slot].isEmpty())
        return false;
    editorState(g).selectedItem = itemName(g.state.inv[slot]);
    g.platform.popupMenu(g.xtra, g.xtra.mnuItemmenü);
    return true;
}

// The caption follows the state: the design caption "Devlopermode: ON" stands for the mode a developer start
// begins in, so the first click switches it off.
void devButtonClicked(Game& g)
{
    g.state.devMode = !g.state.devMode;
    g.frmMain.Devbutton.setCaption(g.state.devMode ? QStringLiteral("Developermode: ON")
                                                   : QStringLiteral("Developermode: OFF"));
}

void varButtonClicked(Game& g)
{
    g.state.bflag.clear();
    g.state.uflag.clear();
    g.state.cflag.clear();
    g.state.aflag.clear();
    moveFocusToTarget(g);
    showStatus(g, QStringLiteral("Variablen wurden zurückgesetzt..."), 3);
}

void invButtonClicked(Game& g)
{
    clearInventory(g);
    moveFocusToTarget(g);
    showStatus(g, QStringLiteral("Inventar wurde geleert..."), 3);
}

void bugButtonClicked(Game& g)
{
    MainWindow& w = g.frmMain;
    const QString address = bugReportAddress(g);
    w.Label8.setCaption(bugReportText(address));
    w.Command6.setEnabled(!address.isEmpty());
    centreOverBild(g, w.Picture6);
    w.Picture6.setVisible(true);
}

void codeButtonClicked(Game& g)
{
    openCodePanel(g, CodePanelMode::Direkt);
}

// An entry that opens the code panel is named in its mode's row (codemodes.h); the others are menu actions.
void menuEntryChosen(Game& g, const QString& entryName)
{
    if (const std::optional<CodePanelMode> mode = codeModeOfMenuEntry(entryName)) {
        openCodePanel(g, *mode);
        return;
    }
    for (const MenuAction& action : kMenuActions) {
        if (entryName == QStringView(action.entry)) {
            action.run(g);
            return;
        }
    }
}

void editorPanelEvent(Game& g, Control& control, const Event& event)
{
    if (inside(control, g.frmMain.Picture5))
        codePanelEvent(g, control, event);
    else if (inside(control, g.frmMain.Picture1))
        positionPanelEvent(g, control, event);
    else if (inside(control, g.frmMain.Picture6))
        bugPanelEvent(g, control, event);
}

QString bugReportAddress(const Game& g)
{
    return readIni(g.path(QStringLiteral("\\config.ini")), QStringLiteral("Optionen"), QStringLiteral("BugReportEmail"));
}

void centreOverBild(Game& g, Control& panel)
{
    const Control& bild = g.frmMain.bild;
    const double width = roundToLong(bild.width());
    // A panel drawn at the interface scale is as wide on the screen as it is drawn.
    panel.setLeft(roundToLong(width / 2 - panel.width() * panel.drawnScale() / 2 + bild.left()));
}

void moveFocusToTarget(Game& g)
{
    g.frmMain.setFocus(g.frmMain.skinbutton(0));
}
