/*
 * Helps with writing scripts in the code box Text1: colours, findings, completion and a reference
 * on F1. codeHelpAfterEvent compares the panel with what CodeHelpState remembers; a change
 * recolours the text and restarts Befundtimer. Its tick comes in through codeHelpEvent and runs
 * checkNow, which fills Befundliste and the findings in the state, and a click on a row leads back
 * to the place in the script. codeHelpKey serves the two keys directly, without the timer.
 */
#include "editor/codehelp.h"

#include "check/gamefiles.h"
#include "check/scripts.h"
#include "data/filestate.h"
#include "data/gamepath.h"
#include "editor/codemodes.h"
#include "editor/completion.h"
#include "editor/editorstate.h"
#include "editor/scriptmap.h"
#include "game/game.h"
#include "script/conditions.h"
#include "script/status.h"
#include "toolkit/events.h"

#include <QFile>

namespace {

constexpr double kPanelHeight = 161;     // as designed
constexpr double kPanelWithFindings = 236; // with Befundliste under the code box

// The length goes along because a view need not end in a zero.
QString text(std::u16string_view view) { return QString::fromUtf16(view.data(), qsizetype(view.size())); }

// Colour numbers: red + 256 × green + 65536 × blue.
constexpr int32_t colour(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

TextSpan spanOf(const ScriptToken& token)
{
    TextSpan span{token.start, token.length};
    switch (token.look) {
    case Look::Word:
        span.color = colour(0, 0, 160);
        span.bold = true;
        break;
    case Look::Number:
        // 170 + 256 × 60 + 65536 × 0 = 15530.
        span.color = colour(170, 60, 0);
        break;
    case Look::Separator:
        span.color = colour(120, 120, 120);
        break;
    case Look::Place:
        span.color = colour(0, 120, 0);
        span.bold = true;
        break;
    case Look::Name:
        span.color = colour(128, 0, 128);
        break;
    case Look::Value:
        span.color = colour(0, 120, 120);
        break;
    case Look::Unknown:
    case Look::WrongKind:
        span.underline = true;
        break;
    }
    return span;
}

CodeHelpState& state(Game& g) { return editorState(g).codeHelp; }

// The game's files as the checker reads them, kept while the script file stays as it is.
const GameFiles& gameFiles(Game& g)
{
    // The reference returned points into s.files, which a later call may replace; use it at once
    // and do not keep it.
    CodeHelpState& s = state(g);
    const std::optional<FileStamp> stamp = stampOfPath(QFile::encodeName(resolveGamePath(g.scriptFile())));
    // Without a stamp the key stays empty, so the files are built once and kept until the script
    // file can be stamped.
    QString key;
    if (stamp)
        key = QStringLiteral("%1/%2/%3/%4").arg(stamp->inode).arg(stamp->size).arg(stamp->modified).arg(stamp->changed);
    if (!s.files || s.filesStamp != key) {
        s.files = std::make_shared<GameFiles>(g.programFolder);
        s.filesStamp = key;
    }
    return *s.files;
}

void showFindings(Game& g, const QList<Finding>& findings)
{
    QStringList lines;
    for (const Finding& f : findings)
        lines.append(findingLine(f));
    // The list's rows and these findings must keep the same order and number: a click uses the row
    // as the index here.
    state(g).findings = findings;
    g.frmMain.Befundliste.setListItems(lines);
}

void checkNow(Game& g)
{
    MainWindow& w = g.frmMain;
    // Switched off before anything else, so one pause in typing brings one check, and a late tick
    // after the panel closed leaves the timer off.
    w.Befundtimer.setEnabled(false);
    if (!state(g).active)
        return;
    const CodeMode& mode = codeMode(w.eintragenFunktion);
    const QString script = w.Text1.text();
    // An empty script is not checked; it clears the list.
    showFindings(g, script.isEmpty() ? QList<Finding>{}
                                     : checkScriptText(g.commands, gameFiles(g), scriptSiteOf(g, mode), script));
}

// The panel grows by the findings' list while it shows a script, and is as designed otherwise.
void showHelp(Game& g, bool shown)
{
    MainWindow& w = g.frmMain;
    CodeHelpState& s = state(g);
    s.active = shown;
    w.Picture5.setHeight(shown ? kPanelWithFindings : kPanelHeight);
    w.Befundliste.setVisible(shown);
    if (!shown) {
        w.Text1.setTextSpans({});
        w.Text1.dismissChoices();
        w.Befundtimer.setEnabled(false);
        // Forgetting the text and mode lets codeHelpAfterEvent see a change when the panel opens
        // again, so the spans removed here are set anew.
        s.shownText.clear();
        s.shownMode = CodePanelMode::None;
    }
}

void complete(Game& g)
{
    MainWindow& w = g.frmMain;
    Control& box = w.Text1;
    // What fits depends on the place the panel's mode writes to, not only on the text before the
    // cursor.
    const CompletionPlace where{scriptSiteOf(g, codeMode(w.eintragenFunktion)).place};
    const TextChoices choices = completionsAt(g.commands, gameFiles(g), box.text(), box.cursorPosition(), where);
    if (choices.choices.isEmpty()) {
        box.dismissChoices();
        showStatus(g, QStringLiteral("Hier passt nichts zum Ergänzen."), 0);
        return;
    }
    box.offerChoices(choices);
    // A single choice is taken at once, but only after it was offered, since row 0 is a row of the
    // offered list.
    if (choices.choices.size() == 1)
        box.chooseChoice(0);
}

// The command word or condition kind the cursor stands in or at the end of; the innermost one.
QString wordAt(const CommandTable& commands, const QString& script, qsizetype cursor)
{
    const ScriptMap map = mapScript(commands, script);
    QString word;
    // -1 means nothing found yet. After that a shorter range replaces a longer one: with the
    // cursor at 12, a command spanning 10 to 20 wins over one spanning 0 to 30.
    qsizetype length = -1;
    for (const FieldPlace& f : map.fields)
        if (f.kind == FieldKind::Condition && cursor >= f.start && cursor <= f.start + f.length &&
            findConditionKind(script.mid(f.start, f.length)) && (length < 0 || f.length <= length)) {
            word = script.mid(f.start, f.length);
            length = f.length;
        }
    // Runs on with the length from the conditions, so a command replaces a condition only when it
    // is no longer than that one.
    for (const CommandPlace& c : map.commands)
        if (cursor >= c.start && cursor <= c.start + c.length && (length < 0 || c.length <= length)) {
            // The first four characters name the command: "mesgA" gives "mesg".
            word = script.mid(c.start, std::min<qsizetype>(4, c.length));
            length = c.length;
        }
    // The head of a Mult counts only when nothing else was found. In "Mult2;mesgA" the semicolon
    // is at 5, so cursors 0 to 5 give "Mult".
    if (word.isEmpty() && script.startsWith(u"mult", Qt::CaseInsensitive) && cursor <= script.indexOf(u';'))
        word = script.first(4);
    return word;
}

void showReference(Game& g)
{
    const Control& box = g.frmMain.Text1;
    const QString word = wordAt(g.commands, box.text(), box.cursorPosition());
    QString reference = referenceOfWord(g.commands, word);
    if (reference.isEmpty())
        reference = word.isEmpty() ? QStringLiteral("F1 zeigt die Beschreibung des Befehls, in dem der Cursor steht.")
                                   : QStringLiteral("„") + word + QStringLiteral("“ ist kein Befehl der Skriptsprache.");
    g.platform.messageBox(reference, MsgButtons::Ok, MsgIcon::None, QStringLiteral("Skriptsprache"));
}

} // namespace

QList<TextSpan> scriptSpans(const CommandTable& commands, const QString& script)
{
    QList<TextSpan> spans;
    // tokens is a member of the temporary map, and the loop's reference to it keeps the whole map
    // alive.
    for (const ScriptToken& token : mapScript(commands, script).tokens)
        spans.append(spanOf(token));
    return spans;
}

QString findingLine(const Finding& finding)
{
    QString line = finding.severity == Severity::Error ? QStringLiteral("Fehler") : QStringLiteral("Warnung");
    // With a field the line reads "Fehler – Feld X: ...", without one "Fehler: ...".
    if (finding.point && !finding.point->field.isEmpty())
        line += QStringLiteral(" – Feld ") + finding.point->field;
    return line + QStringLiteral(": ") + finding.message;
}

QString referenceOfWord(const CommandTable& commands, const QString& word)
{
    // Compared as a whole word, without regard to case; wordAt hands over just these four letters,
    // without the number.
    if (word.compare(u"Mult", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Mult<n>;Befehl;Befehl;…\n\nführt n Befehle nacheinander aus (höchstens 9; die Zahl "
                              "ist das letzte Zeichen des Kopfes, nur „Mult“ so geschrieben zählt)\n\n"
                              "Beispiel: Mult2;mesgA;mesgB");
    // Commands come before conditions, so a word that is both gets the command's text. Below four
    // characters nothing is a command, below five nothing a condition.
    if (const Command* row = commands.find(commandWord(word)); row && word.size() >= 4) {
        const QString fields = row->fields.empty() ? QStringLiteral("keine") : row->fieldList();
        return row->form() + QStringLiteral("\n\n") + text(row->summary) + QStringLiteral("\n\nFelder: ") + fields +
               QStringLiteral("\nBeispiel: ") + text(row->example);
    }
    if (const ConditionKind* kind = word.size() >= 5 ? findConditionKind(word) : nullptr) {
        const QString operand = kind->operand.name.empty()
                                    ? QStringLiteral("keiner")
                                    : kind->operand.title() + QStringLiteral(": ") + fieldKindName(kind->operand.kind);
        QString form = QStringLiteral("Bedingung ") + kind->title();
        // Splitting at an empty string yields the single characters plus empty ends, which are
        // skipped: "=<" becomes "=, <".
        if (!kind->signs.empty())
            form += QStringLiteral(" mit ") + text(kind->signs).split(QString(), Qt::SkipEmptyParts).join(QStringLiteral(", "));
        if (kind->comparesNumber)
            form += QStringLiteral(" und einer Zahl");
        return form + QStringLiteral("\n\n") + text(kind->summary) + QStringLiteral("\n\nOperand: ") + operand +
               QStringLiteral("\nBeispiel: ") + text(kind->example);
    }
    return {};
}

void codeHelpAfterEvent(Game& g)
{
    MainWindow& w = g.frmMain;
    CodeHelpState& s = state(g);
    const bool shown = w.Picture5.visible() && codeMode(w.eintragenFunktion).holdsScript;
    // Comes before the comparison below, because hiding clears the remembered text and mode.
    if (shown != s.active)
        showHelp(g, shown);
    if (!shown)
        return;
    // The mode counts as well, since the same text is checked differently at another site. Without
    // this return every event would restart the timer, and a steady stream of them would hold the
    // check off for good.
    if (w.Text1.text() == s.shownText && w.eintragenFunktion == s.shownMode)
        return;
    s.shownText = w.Text1.text();
    s.shownMode = w.eintragenFunktion;
    w.Text1.setTextSpans(scriptSpans(g.commands, s.shownText));
    // The check waits for a pause in typing: every change starts the pause again.
    w.Befundtimer.setEnabled(false);
    w.Befundtimer.setEnabled(true);
}

bool codeHelpKey(Game& g, Control* focus, const Event& e)
{
    MainWindow& w = g.frmMain;
    if (!g.state.devMode || focus != &w.Text1 || !state(g).active)
        return false;
    // The shift state must match exactly, so Ctrl+Shift+Space is not taken.
    if (e.keyCode == KeyCode::Space && e.shift == ShiftMask::Control) {
        complete(g);
        return true;
    }
    if (e.keyCode == KeyCode::F1 && e.shift == ShiftMask::None) {
        // A held F1 is still consumed, but its repeats do not open the message box again.
        if (!e.autoRepeat)
            showReference(g);
        return true;
    }
    return false;
}

bool codeHelpEvent(Game& g, Control& control, const Event& e)
{
    MainWindow& w = g.frmMain;
    if (&control == &w.Befundtimer && e.type == EventType::Tick) {
        checkNow(g);
        return true;
    }
    if (&control != &w.Befundliste)
        return false;
    const int i = w.Befundliste.listIndex();
    const QList<Finding>& findings = state(g).findings;
    // The index can be -1 with no row chosen, so both bounds are tested before it is used.
    if (e.type == EventType::Click && i >= 0 && i < findings.size()) {
        // A finding without a point puts the cursor at the start; the focus then returns to the
        // box so that typing can go on.
        w.Text1.setCursorPosition(findings[i].point ? findings[i].point->at : 0);
        w.setFocus(&w.Text1);
    }
    return true;
}
