/*
 * Turns the game state into the text lines of a panel and turns double clicks on those lines back
 * into changes of the state. watchLines builds the texts together with a second list that names
 * the flag or counter behind each row; refresh keeps that list in the WatchState, and
 * lineDoubleClicked looks up the clicked row in it, so both lists must agree in length and order.
 * watchAfterEvent repeats refresh as long as the panel is visible, and toggleWatch fills the panel
 * when it opens.
 */
#include "editor/watch.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "editor/editorstate.h"
#include "game/game.h"
#include "scene/names.h"
#include "script/status.h"
#include "toolkit/events.h"

#include <algorithm>

namespace {

using Kind = WatchState::Kind;

WatchState& state(Game& g) { return editorState(g).watch; }

// The picture at the pointer carries the slot number in its tag, so an item counts as held only
// with Itembenutzung set and a numeric tag. The entry is shown without its last four characters:
// one of nine characters appears as its first five.
QString heldItemLine(const Game& g)
{
    const QString tag = g.frmMain.Itempicture.tag();
    if (!g.frmMain.Itembenutzung || !isNumber(tag))
        return QStringLiteral("Gehaltenes Item: keines");
    const int slot = int(roundToLong(toNumber(tag)));
    const QString entry = g.state.inv.get(slot);
    return QStringLiteral("Gehaltenes Item: %1 (Platz %2)").arg(entry.isEmpty() ? QStringLiteral("–") : entry.chopped(4)).arg(slot);
}

QString inventoryLine(const Game& g)
{
    QStringList items;
    for (int slot = g.state.inv.first; slot <= g.state.inv.last; ++slot)
        if (!g.state.inv[slot].isEmpty())
            items.append(QStringLiteral("%1 %2").arg(slot).arg(g.state.inv[slot].chopped(4)));
    return QStringLiteral("Inventar: ") + (items.isEmpty() ? QStringLiteral("leer") : items.join(QStringLiteral(", ")));
}

// The timer alone proves nothing, as the design starts it running; a list counts as running only
// when a script is set too.
QString intervalLine(const Game& g)
{
    if (!g.frmMain.intervaltimer.enabled() || g.state.intervalScript.isEmpty())
        return QStringLiteral("Intervall: keines");
    return QStringLiteral("Intervall: nächster Schritt %1 von %2, alle %3 ms")
        .arg(g.frmMain.internummer)
        .arg(g.state.intervalScript)
        .arg(g.frmMain.intervaltimer.interval());
}

// Adds to out and lines in the same step, which keeps row and entry paired. Counter 5 at 12 gives
// the text "Zähler 5: 12" and the entry {Counter, 5}.
template <typename Array, typename Shown>
void addChanged(const Array& array, const QString& name, Kind kind, QStringList& out, QList<WatchState::Line>& lines,
                Shown shown)
{
    for (int n = Array::first; n <= Array::last; ++n) {
        // A value-initialised element, false or 0, is the start value, so one comparison serves
        // flags and counters alike.
        if (array[n] == decltype(array[n]){})
            continue;
        out.append(name + u' ' + QString::number(n) + QStringLiteral(": ") + shown(array[n]));
        lines.append({kind, n});
    }
}

QString truth(bool b) { return truthText(b); }
QString number(int16_t v) { return QString::number(v); }

void refresh(Game& g)
{
    MainWindow& w = g.frmMain;
    WatchState& s = state(g);
    w.Beobachtungsliste.setListItems(watchLines(g, &s.lines));
    // The trace list is refilled only when lines were written since the last filling; otherwise
    // the author's selection and scroll position there would be lost after every event.
    if (s.traceShown != g.trace.written) {
        s.traceShown = g.trace.written;
        w.Spurliste.setListItems(g.trace.last());
        if (!w.Spurliste.listItems().isEmpty())
            w.Spurliste.setListIndex(int(w.Spurliste.listItems().size()) - 1); // the newest line in view
    }
}

// The author's change, told as a script's change is told, and on the status line.
void changed(Game& g, const QString& what, int n, const QString& before, const QString& after)
{
    traceChange(g, QStringLiteral("Beobachtung: ") + what, n, before, after);
    showStatus(g, QStringLiteral("Beobachtung: %1 %2 ist jetzt %3.").arg(what).arg(n).arg(after), 0);
}

template <typename Array>
void switchFlag(Game& g, Array& array, const QString& what, int n)
{
    // Read before the write, since the report needs both values and the array then holds only the
    // new one.
    const bool before = array[n];
    array.set(n, !before);
    changed(g, what, n, truth(before), truth(!before));
}

// A cancelled box changes and reports nothing, text that toInteger rejects leaves the counter
// alone and gets a status line, and only a converted value is stored and traced.
void askCounter(Game& g, int n)
{
    const int16_t before = g.state.cflag[n];
    const std::optional<QString> answer = g.platform.inputBox(
        QStringLiteral("Neuer Wert für Zähler %1 (eine ganze Zahl von -32768 bis 32767):").arg(n),
        QStringLiteral("Beobachtung"), QString::number(before));
    if (!answer)
        return;
    int16_t value = 0;
    try {
        value = toInteger(*answer);
    } catch (const RuntimeError&) {
        showStatus(g, QStringLiteral("Beobachtung: „%1“ ist keine ganze Zahl von -32768 bis 32767; Zähler %2 bleibt %3.")
                          .arg(*answer)
                          .arg(n)
                          .arg(before),
                   0);
        return;
    }
    g.state.cflag.set(n, value);
    changed(g, QStringLiteral("Zähler"), n, QString::number(before), QString::number(value));
}

void lineDoubleClicked(Game& g)
{
    const int i = g.frmMain.Beobachtungsliste.listIndex();
    const QList<WatchState::Line>& lines = state(g).lines;
    // No selected row gives a negative index; the upper bound guards the lookup should list and
    // entries differ.
    if (i < 0 || i >= lines.size())
        return;
    // A copy, because refresh replaces the list that lines refers to.
    const WatchState::Line line = lines[i];
    switch (line.kind) {
    case Kind::Flag:
        switchFlag(g, g.state.bflag, QStringLiteral("Merker"), line.number);
        break;
    case Kind::AchievementFlag:
        switchFlag(g, g.state.aflag, QStringLiteral("Achievement-Merker"), line.number);
        break;
    case Kind::ImageFlag:
        switchFlag(g, g.state.uflag, QStringLiteral("Objekt-Merker"), line.number);
        break;
    case Kind::Counter:
        askCounter(g, line.number);
        break;
    // The four rows for place, held item, inventory and interval have nothing to switch.
    case Kind::None:
        break;
    }
    // A flag switched back to False loses its row here and later rows move up, so the entries must
    // be rebuilt before the next click.
    refresh(g);
}

// Dragged by its surface and its title, as the code panel is; a label's pointer comes in twips.
void drag(Game& g, Control& control, const Event& e)
{
    Control& panel = g.frmMain.Beobachtung;
    const bool onTitle = &control == &g.frmMain.Beobachtungstitel;
    // Title coordinates count from the label's own corner, so its position is added to get panel
    // coordinates: 10 pixels into the title, which stands at left 8, is x = 18.
    const double x = onTitle ? control.left() + e.x / kTwipsPerPixel : e.x;
    const double y = onTitle ? control.top() + e.y / kTwipsPerPixel : e.y;
    WatchState& s = state(g);
    if (e.type == EventType::MouseDown) {
        s.dragX = x;
        s.dragY = y;
    } else if (e.type == EventType::MouseMove && e.button == MouseButton::Left) {
        // The panel's own pixels; drawn at the interface scale, each is that many of the window's.
        const double scale = panel.drawnScale();
        // The grip point stays fixed during the drag, because the panel moves along under the
        // pointer. Gripped at 50 with the pointer now at 60 and a scale of 1.5, the panel moves 15
        // window pixels, and the pointer is back at 50 inside it.
        panel.setLeft(panel.left() + (x - s.dragX) * scale);
        panel.setTop(panel.top() + (y - s.dragY) * scale);
    }
}

} // namespace

QStringList watchLines(const Game& g, QList<WatchState::Line>* kinds)
{
    QList<WatchState::Line> lines;
    QStringList out;
    const QString& place = g.state.currentBild;
    out << QStringLiteral("Ort: ") + place + QStringLiteral(" – ") + placeName(g.scriptFile(), place) << heldItemLine(g)
        << inventoryLine(g) << intervalLine(g);
    // One empty entry for each of the four texts just added; a further text above the flags needs
    // its own entry here, or double clicks would change the wrong flag.
    lines << WatchState::Line{} << WatchState::Line{} << WatchState::Line{} << WatchState::Line{};
    addChanged(g.state.bflag, QStringLiteral("Merker"), Kind::Flag, out, lines, truth);
    addChanged(g.state.cflag, QStringLiteral("Zähler"), Kind::Counter, out, lines, number);
    addChanged(g.state.aflag, QStringLiteral("Achievement-Merker"), Kind::AchievementFlag, out, lines, truth);
    addChanged(g.state.uflag, QStringLiteral("Objekt-Merker"), Kind::ImageFlag, out, lines, truth);
    if (kinds)
        *kinds = lines;
    return out;
}

// The first opening puts the panel at the window's right edge, beside the place rather than over it; after
// that it stays where the author dragged it.
void toggleWatch(Game& g)
{
    Control& panel = g.frmMain.Beobachtung;
    WatchState& s = state(g);
    panel.setVisible(!panel.visible());
    if (!panel.visible())
        return;
    if (!s.placed) {
        s.placed = true;
        // In a window 1366 wide at scale 1 the panel of 377 lands at 1366 - 377 - 8 = 981; the
        // lower limit 0 keeps its left edge visible in a narrow window.
        panel.setLeft(std::max(0.0, g.frmMain.width() - panel.width() * panel.drawnScale() - 8));
    }
    g.frmMain.bringToFront(panel);
    // A hidden panel is not refreshed, so the count is reset to a value no real count reaches,
    // which forces the trace list to be filled.
    state(g).traceShown = ~uint64_t(0);
    refresh(g);
}

void watchAfterEvent(Game& g)
{
    if (g.frmMain.Beobachtung.visible())
        refresh(g);
}

bool watchKey(Game& g, const Event& e)
{
    if (!g.state.devMode || e.keyCode != 'W' || e.shift != ShiftMask::Control)
        return false;
    // A held key repeats; the repeats are taken too, but must not open and close the panel in
    // turn.
    if (!e.autoRepeat)
        toggleWatch(g);
    return true;
}

// Events of the panel's own controls are reported as taken even when nothing is done with them, as
// for the trace list and its heading.
bool watchEvent(Game& g, Control& control, const Event& e)
{
    MainWindow& w = g.frmMain;
    if (&control == &w.Beobachtungsliste) {
        if (e.type == EventType::DoubleClick)
            lineDoubleClicked(g);
        return true;
    }
    if (&control == &w.Beobachtung || &control == &w.Beobachtungstitel) {
        drag(g, control, e);
        return true;
    }
    return &control == &w.Spurliste || &control == &w.Spurtitel;
}
