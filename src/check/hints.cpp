/*
 * Turns a player's state into a German hint in two halves. findHintWay checks the game statically,
 * lets an Explorer search a private copy from that state and cuts the path found down to a
 * HintStep: the leading walks and the first step that does more than walk. hintText then words
 * that step at one of three levels, with names read from the script file. The halves share only
 * the HintWay, so the search can run on one thread and the wording on another.
 */
#include "check/hints.h"

#include "check/explorer.h"
#include "check/findings.h"
#include "check/gamefiles.h"
#include "check/privatecopy.h"
#include "check/staticcheck.h"
#include "scene/names.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The items of a state as a sorted list, for telling whether a step took or gave one.
QStringList itemsOf(const Snapshot& s)
{
    QStringList items;
    // Sorting makes the order of the slots irrelevant: an item that moved to another slot counts
    // as unchanged, while a second copy of the same item still makes a difference.
    for (const QString& entry : s.inv)
        if (!entry.isEmpty())
            items.append(entry);
    items.sort();
    return items;
}

// A click that only takes the player elsewhere: another place, and no item or achievement won or lost on the
// way (a greeting that the new place's script sets is part of arriving).
bool isWalk(const Step& step, const Snapshot& before, const Snapshot& after)
{
    return step.kind == Step::Kind::Click && before.place.compare(after.place, Qt::CaseInsensitive) != 0 &&
           itemsOf(before) == itemsOf(after) && before.aflag == after.aflag;
}

// The first state of the search that holds an achievement the start does not; -1 when none does.
int nearestOpenAchievement(const Explorer& explorer, const GameFacts& facts)
{
    // Index 0 is the state the player asked from. Flags outside 1 to 1000 are dropped before the
    // explorer is asked about them.
    QList<int> open;
    for (int flag : facts.achievementFlags)
        if (flag >= 1 && flag <= 1000 && !explorer.achievementFlag(0, flag))
            open.append(flag);
    // The lowest index wins, so the result is the nearest only as far as the explorer numbers its
    // states by distance from the start.
    for (int i = 1; i < explorer.states(); ++i)
        for (int flag : open)
            if (explorer.achievementFlag(i, flag))
                return i;
    return -1;
}

// If the state gained several achievements at once, the first in the map's order is named.
QString achievementOf(const Explorer& explorer, int index, const GameFacts& facts)
{
    for (auto it = facts.achievementFlags.begin(); it != facts.achievementFlags.end(); ++it)
        if (it.value() >= 1 && it.value() <= 1000 && explorer.achievementFlag(index, it.value()) &&
            !explorer.achievementFlag(0, it.value()))
            return it.key();
    return {};
}

// The way's first real step: the walks before it are folded into it.
HintStep firstRealStep(const Explorer& explorer, int target)
{
    // Step i leads from chain[i] to chain[i + 1], so the chain must hold one state more than the
    // way has steps: 3 steps read states 0 to 3.
    const std::vector<int> chain = explorer.chainTo(target);
    const Walkthrough steps = explorer.pathTo(target);
    HintStep hint;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Snapshot before = explorer.state(chain[size_t(i)]);
        const Snapshot after = explorer.state(chain[size_t(i + 1)]);
        if (isWalk(steps[i], before, after)) {
            hint.walks.append(steps[i]);
            continue;
        }
        hint.step = steps[i];
        hint.after = after;
        return hint;
    }
    // Only walks up to the last state: the real step is the click that ends the game there.
    hint.step = explorer.endStep(target);
    // `after` stays empty here, so the hint key has no state to compare with and tells this step
    // more plainly when asked again.
    return hint;
}

} // namespace

HintWay findHintWay(const CommandTable& commands, const QString& gameFolder, const Snapshot& from, const HintBounds& bounds)
{
    // The goal starts as NotRun, so the early returns before the search runs need not set it.
    HintWay way;
    const GameFiles files(QFileInfo(gameFolder).absoluteFilePath());
    Findings findings;
    const StaticResult checked = checkStatically(commands, files, findings);
    way.gameHasEnd = checked.facts.endPresent;
    if (!checked.startsUp)
        return way;
    // The static check read the original folder; the play happens in this copy. It is declared
    // before the explorer so that it is destroyed after it, and the folder outlives the game
    // played there.
    PrivateCopy copy(files.folder());
    if (!copy.isValid())
        return way;
    Explorer explorer(commands, files, checked.facts, findings, copy.path(), ExploreOptions{bounds.maxStates, bounds.maxSeconds, bounds.cancel});
    QString why;
    if (!explorer.start(why, &from))
        return way;
    explorer.run(true);
    way.statesExplored = explorer.states();
    // Asked before the bound: a way to the end counts even if the search was also cut short.
    if (const int end = explorer.firstEnd(); end >= 0) {
        way.goal = HintWay::Goal::End;
        way.next = firstRealStep(explorer, end);
        return way;
    }
    // A search that was cut short cannot show that the end is out of reach, so no achievement is
    // offered in its place. A cancelled search ends here too.
    if (!explorer.stoppedBy().isEmpty()) {
        way.goal = HintWay::Goal::Bound;
        return way;
    }
    const int achievement = nearestOpenAchievement(explorer, checked.facts);
    if (achievement < 0) {
        way.goal = HintWay::Goal::Nothing;
        return way;
    }
    way.goal = HintWay::Goal::Achievement;
    way.achievement = achievementOf(explorer, achievement, checked.facts);
    way.next = firstRealStep(explorer, achievement);
    return way;
}

bool sameProgress(const Snapshot& a, const Snapshot& b)
{
    // Works on copies and blanks what does not count. Whatever else the snapshots' comparison
    // covers is progress, so a new field that should not count must be blanked here as well.
    Snapshot x = a, y = b;
    for (Snapshot* s : {&x, &y}) {
        s->music.clear();
        s->intervalStep = 0;
    }
    return x == y;
}

namespace {

QString quote(const QString& name) { return QStringLiteral("„") + name + QStringLiteral("“"); }

// "„A“", "„A“ und „B“", "„A“, „B“ und „C“"
QString listed(const QStringList& names)
{
    QString out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += i + 1 == names.size() ? QStringLiteral(" und ") : QStringLiteral(", ");
        out += quote(names[i]);
    }
    return out;
}

// The hint without a step: why there is none.
QString noStepText(const HintWay& way)
{
    // The default covers Bound and NotRun; End and Achievement come with a step and do not get
    // here.
    switch (way.goal) {
    case HintWay::Goal::Nothing:
        return way.gameHasEnd ? QStringLiteral("Von hier aus lässt sich das Spiel nicht mehr beenden. Lade einen früheren Spielstand.")
                              : QStringLiteral("Hier gibt es nichts mehr zu tun.");
    default:
        return QStringLiteral("Dafür fällt mir gerade kein Tipp ein.");
    }
}

QString objectText(const QString& scriptFile, const Step& step)
{
    return quote(objectName(scriptFile, step.place, step.object));
}

QString objectHint(const Step& step, const QString& scriptFile)
{
    // For UseItem only the object is named; which item to use on it is kept for the third level.
    // An ItemScript step is about an item, so the item stands in for the object.
    switch (step.kind) {
    case Step::Kind::Click:
    case Step::Kind::UseItem:
        return QStringLiteral("Sieh dir ") + objectText(scriptFile, step) + QStringLiteral(" genauer an.");
    case Step::Kind::ItemScript:
        return QStringLiteral("Sieh dir ") + quote(step.item) + QStringLiteral(" im Inventar genauer an.");
    case Step::Kind::Wait:
        return QStringLiteral("Hab Geduld: Im Ort ") + quote(placeName(scriptFile, step.place)) +
               QStringLiteral(" geschieht gleich etwas von selbst.");
    }
    return {};
}

// The action itself; "there" when the way there was said before it.
QString actionHint(const Step& step, const QString& scriptFile, bool there)
{
    const QString dort = there ? QStringLiteral("dort ") : QString();
    switch (step.kind) {
    case Step::Kind::Click:
        return QStringLiteral("Klicke ") + dort + QStringLiteral("auf ") + objectText(scriptFile, step) + u'.';
    case Step::Kind::UseItem:
        return QStringLiteral("Benutze ") + dort + quote(step.item) + QStringLiteral(" mit ") + objectText(scriptFile, step) + u'.';
    case Step::Kind::ItemScript:
        return QStringLiteral("Doppelklicke ") + dort + QStringLiteral("im Inventar auf ") + quote(step.item) + u'.';
    case Step::Kind::Wait:
        return QStringLiteral("Warte ") + dort + QStringLiteral("einen Moment, ohne etwas anzuklicken.");
    }
    return {};
}

// Needs at least one walk, or the sentence would name nothing to go through. Walks over "Tür" and
// "Pfad" to "Wald" give "Geh über „Tür“ und „Pfad“ zum Ort „Wald“. ", with a final space for the
// action that follows.
QString wayThere(const HintStep& hint, const QString& scriptFile)
{
    QStringList through;
    for (const Step& walk : hint.walks)
        through.append(objectName(scriptFile, walk.place, walk.object));
    return QStringLiteral("Geh über ") + listed(through) + QStringLiteral(" zum Ort ") +
           quote(placeName(scriptFile, hint.step.place)) + QStringLiteral(". ");
}

} // namespace

QString hintText(const HintWay& way, int level, const QString& scriptFile, const QString& heldItem)
{
    if (!way.next)
        return noStepText(way);
    const HintStep& hint = *way.next;
    const Step& step = hint.step;
    // Levels below 1 read as 1, and those above 2 get the full action.
    if (level <= 1)
        return QStringLiteral("Im Ort ") + quote(placeName(scriptFile, step.place)) + QStringLiteral(" gibt es noch etwas zu tun.");
    if (level == 2)
        return objectHint(step, scriptFile);
    QString text;
    // An item on the pointer must go first unless the step uses that very item. The names are
    // compared exactly, so the caller must pass the item in the form Step::item has.
    const bool usesHeld = step.kind == Step::Kind::UseItem && step.item == heldItem;
    if (!heldItem.isEmpty() && !usesHeld)
        text += QStringLiteral("Lass ") + quote(heldItem) + QStringLiteral(" erst los (rechte Maustaste). ");
    if (!hint.walks.isEmpty())
        text += wayThere(hint, scriptFile);
    return text + actionHint(step, scriptFile, !hint.walks.isEmpty());
}
