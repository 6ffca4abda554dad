/*
 * Words a finished CheckReport for two kinds of reader: reportText builds German lines for a
 * person, reportJson an indented JSON object for a program. Both walk the findings in the order
 * given, then the exploration, and take their counts from the report's own methods, so their
 * totals agree. A report that is not checkable cuts both short: the text is a single line with the
 * reason, and the JSON has an error instead of findings and exploration.
 */
#include "check/report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>

int CheckReport::errors() const
{
    return int(std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.severity == Severity::Error; }));
}

// Every finding that is not an error counts as a warning, so a further severity would be counted
// here too.
int CheckReport::warnings() const { return int(findings.size()) - errors(); }

int CheckReport::exitStatus() const
{
    // Not being checkable outweighs all findings. Warnings alone leave the status at 0: 5 warnings
    // and no error give 0, one error gives 1.
    if (!checkable)
        return 2;
    return errors() > 0 ? 1 : 0;
}

QString stepText(const Step& step)
{
    QString text = step.place + QStringLiteral(": ");
    switch (step.kind) {
    case Step::Kind::Click:
        text += QStringLiteral("Objekt %1 anklicken").arg(step.object);
        break;
    case Step::Kind::UseItem:
        text += QStringLiteral("%1 (Platz %2) auf Objekt %3 anwenden").arg(step.item).arg(step.slot).arg(step.object);
        break;
    case Step::Kind::ItemScript:
        text += QStringLiteral("%1 (Platz %2) doppelklicken").arg(step.item).arg(step.slot);
        break;
    case Step::Kind::Wait:
        // Dividing by 1000.0 keeps the fraction, and 'g' drops trailing zeros: 1500 ms reads "1,5
        // s warten", 2000 ms "2 s warten".
        text += QStringLiteral("%1 s warten").arg(QLocale(QLocale::German).toString(step.waitMs / 1000.0, 'g', 6));
        break;
    }
    if (step.video)
        text += QStringLiteral(" (ein Video läuft)");
    return text;
}

namespace {

// Fixed to German so that numbers match the German sentences whatever locale the system has.
const QLocale kGerman(QLocale::German);

// The space after "Fehler" pads it to the seven letters of "Warnung", so that what follows lines
// up in both cases.
QString severityText(Severity s) { return s == Severity::Error ? QStringLiteral("Fehler ") : QStringLiteral("Warnung"); }

QString whereText(const Finding& f)
{
    // Empty parts are left out. File "\data\skript.txt", section "Wald", entry "Image3" and field
    // 2 give "\data\skript.txt [Wald] Image3, Feld 2"; a finding without a file is about the game
    // as a whole.
    QString where = f.file.isEmpty() ? QStringLiteral("(das Spiel)") : f.file;
    if (!f.section.isEmpty())
        where += QStringLiteral(" [") + f.section + QStringLiteral("]");
    if (!f.entry.isEmpty())
        where += u' ' + f.entry;
    // Tests whether a field is given, not its value, so a field 0 would be printed.
    if (f.field)
        where += QStringLiteral(", Feld %1").arg(*f.field);
    return where;
}

QString wayText(const Walkthrough& way)
{
    // No steps means the starting state itself, not that the way is unknown.
    if (way.isEmpty())
        return QStringLiteral("gleich nach dem Start");
    QStringList steps;
    for (const Step& step : way)
        steps.append(stepText(step));
    return steps.join(QStringLiteral(" → "));
}

// The plural is the dative "Schritten", so this fits only after a word such as "in".
QString steps(int n) { return n == 1 ? QStringLiteral("1 Schritt") : QStringLiteral("%1 Schritten").arg(n); }

QString reachLine(const QString& what, const Reach& reach)
{
    // The total is the sum of both lists, so a name must stand in just one of them. With 3 reached
    // and "Keller" unreached the line is "Orte: 3 von 4 erreicht; nie erreicht: Keller."
    const qsizetype all = reach.reached.size() + reach.unreached.size();
    if (all == 0)
        return what + QStringLiteral(": keine.");
    QString line = QStringLiteral("%1: %2 von %3 erreicht").arg(what).arg(reach.reached.size()).arg(all);
    if (!reach.unreached.isEmpty())
        line += QStringLiteral("; nie erreicht: ") + reach.unreached.join(QStringLiteral(", "));
    return line + u'.';
}

void explorationText(const Exploration& e, QStringList& lines)
{
    // Without a run the figures below would describe nothing, so the reason stands alone.
    if (!e.ran) {
        lines << QStringLiteral("Durchspielen: ") + e.notRun;
        return;
    }
    // An incomplete run names its bound and warns that the "nie erreicht" below proves nothing.
    // Precision 9 keeps large bounds out of exponent notation: 200000 states read "200.000
    // Zuständen".
    lines << QStringLiteral("Durchspielen: %1 Zustände in %2 s, %3.")
                 .arg(e.states)
                 .arg(kGerman.toString(e.seconds, 'f', 1))
                 .arg(e.complete ? QStringLiteral("vollständig")
                                 : QStringLiteral("abgebrochen an der Grenze von %1 %2 (was nicht erreicht wurde, kann "
                                                  "trotzdem erreichbar sein)")
                                       .arg(kGerman.toString(e.bound, 'g', 9),
                                            e.stoppedBy == u"states" ? QStringLiteral("Zuständen")
                                                                     : QStringLiteral("Sekunden")));
    lines << reachLine(QStringLiteral("Orte"), e.places) << reachLine(QStringLiteral("Items"), e.items)
          << reachLine(QStringLiteral("Achievements"), e.achievements);
    for (auto it = e.achievementWalkthroughs.begin(); it != e.achievementWalkthroughs.end(); ++it)
        lines << QStringLiteral("  %1 in %2: %3").arg(it.key(), steps(int(it.value().size())), wayText(it.value()));
    // Whether there is an end is asked first, so that a game without one is not reported as having
    // an unreachable end.
    if (!e.endPresent)
        lines << QStringLiteral("Ende: das Spiel hat keines.");
    else if (!e.endReachable)
        lines << QStringLiteral("Ende: nicht erreichbar.");
    else {
        lines << QStringLiteral("Ende: erreichbar in %1:").arg(steps(int(e.endWalkthrough.size())));
        // Steps count from 1, padded to two places so that 9 and 10 line up.
        for (int i = 0; i < e.endWalkthrough.size(); ++i)
            lines << QStringLiteral("  %1. %2").arg(i + 1, 2).arg(stepText(e.endWalkthrough[i]));
    }
    if (e.deadEndStates == 0)
        lines << QStringLiteral("Sackgassen: keine.");
    else
        lines << QStringLiteral("Sackgassen: %1; die nächsten stehen oben bei den Warnungen.")
                     .arg(e.deadEndStates == 1 ? QStringLiteral("1 Zustand") : QStringLiteral("%1 Zustände").arg(e.deadEndStates));
}

QString summaryLine(const CheckReport& report)
{
    // "Fehler" is the same in singular and plural, so only the word for warnings depends on its
    // count.
    QString line = QStringLiteral("Ergebnis: %1 Fehler, %2 %3")
                       .arg(report.errors())
                       .arg(report.warnings())
                       .arg(report.warnings() == 1 ? QStringLiteral("Warnung") : QStringLiteral("Warnungen"));
    const Exploration& e = report.exploration;
    // Says something about the end only when the game was played and has one.
    if (e.ran && e.endPresent)
        line += e.endReachable ? QStringLiteral("; das Ende ist erreichbar") : QStringLiteral("; das Ende ist nicht erreichbar");
    return line + u'.';
}

} // namespace

QString reportText(const CheckReport& report)
{
    QStringList lines;
    if (!report.checkable)
        return QStringLiteral("Fabelkraft-Prüfung: ") + report.notCheckable + u'\n';
    lines << QStringLiteral("Prüfung des Spiels in %1").arg(report.folder) << QString();
    // The nine spaces before "Weg" equal the severity's seven characters and the two after it, so
    // the way stands under the finding's location.
    for (const Finding& f : report.findings) {
        lines << severityText(f.severity) + QStringLiteral("  ") + whereText(f) + QStringLiteral(": ") + f.message;
        if (f.walkthrough)
            lines << QStringLiteral("         Weg: ") + wayText(*f.walkthrough);
    }
    if (!report.findings.isEmpty())
        lines << QString();
    explorationText(report.exploration, lines);
    lines << QString() << summaryLine(report);
    return lines.join(u'\n') + u'\n';
}

namespace {

// An empty string becomes null and its key stays in the object, so a reader finds the same keys
// whether or not there is a value.
QJsonValue text(const QString& s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); }

QJsonObject stepJson(const Step& step)
{
    // Indexed by the number of the kind, so the names must stand in the order of Step::Kind, and a
    // new kind needs a name here.
    static const char* const kinds[] = {"click", "use", "itemScript", "wait"};
    QJsonObject o{{"place", step.place},
                  {"object", step.object > 0 ? QJsonValue(step.object) : QJsonValue()},
                  {"item", text(step.item)},
                  {"action", kinds[int(step.kind)]},
                  {"video", step.video},
                  {"skin", step.skin}};
    // Unlike object and item, slot and waitMs are left out altogether when they do not apply.
    if (step.slot > 0)
        o.insert("slot", step.slot);
    if (step.kind == Step::Kind::Wait)
        o.insert("waitMs", step.waitMs);
    return o;
}

QJsonArray wayJson(const Walkthrough& way)
{
    QJsonArray steps;
    for (const Step& step : way)
        steps.append(stepJson(step));
    return steps;
}

QJsonObject reachJson(const Reach& reach)
{
    return {{"reached", QJsonArray::fromStringList(reach.reached)}, {"unreached", QJsonArray::fromStringList(reach.unreached)}};
}

QJsonObject findingJson(const Finding& f)
{
    QJsonObject o{{"severity", f.severity == Severity::Error ? "error" : "warning"},
                  {"file", f.file},
                  {"section", text(f.section)},
                  {"entry", text(f.entry)},
                  {"field", f.field ? QJsonValue(*f.field) : QJsonValue()},
                  {"message", f.message}};
    // A missing key means the finding has no way; an empty array means it shows right after the
    // start.
    if (f.walkthrough)
        o.insert("walkthrough", wayJson(*f.walkthrough));
    return o;
}

QJsonObject explorationJson(const Exploration& e)
{
    // Completed with its walkthroughs before it goes into the result below, which takes a copy:
    // later inserts would not show there.
    QJsonObject achievements = reachJson(e.achievements);
    QJsonObject ways;
    for (auto it = e.achievementWalkthroughs.begin(); it != e.achievementWalkthroughs.end(); ++it)
        ways.insert(it.key(), wayJson(it.value()));
    achievements.insert("walkthroughs", ways);
    QJsonArray dead;
    for (const DeadEnd& d : e.deadEnds)
        dead.append(QJsonObject{{"place", d.place}, {"walkthrough", wayJson(d.walkthrough)}});
    // The end's walkthrough is null when the end is not reachable, which keeps that apart from an
    // empty way.
    QJsonObject o{{"ran", e.ran},
                  {"states", e.states},
                  {"complete", e.complete},
                  {"seconds", e.seconds},
                  {"places", reachJson(e.places)},
                  {"items", reachJson(e.items)},
                  {"achievements", achievements},
                  {"end", QJsonObject{{"present", e.endPresent},
                                      {"reachable", e.endReachable},
                                      {"walkthrough", e.endReachable ? QJsonValue(wayJson(e.endWalkthrough)) : QJsonValue()}}},
                  {"deadEnds", dead},
                  {"deadEndStates", e.deadEndStates}};
    if (!e.ran)
        o.insert("notRun", e.notRun);
    // The bound is written only along with what stopped the search, as the number means nothing
    // without it.
    if (!e.stoppedBy.isEmpty()) {
        o.insert("stoppedBy", e.stoppedBy);
        o.insert("bound", e.bound);
    }
    return o;
}

} // namespace

QByteArray reportJson(const CheckReport& report)
{
    QJsonObject root{{"folder", report.folder}};
    // The folder and the summary are written in both cases, so a reader can rely on exitStatus
    // even when the check could not be made.
    if (!report.checkable) {
        root.insert("error", report.notCheckable);
    } else {
        QJsonArray findings;
        for (const Finding& f : report.findings)
            findings.append(findingJson(f));
        root.insert("findings", findings);
        root.insert("exploration", explorationJson(report.exploration));
    }
    root.insert("summary", QJsonObject{{"errors", report.errors()},
                                       {"warnings", report.warnings()},
                                       {"exitStatus", report.exitStatus()}});
    // QJsonObject keeps its keys sorted, so the order of the inserts above does not show in the
    // output, which is UTF-8.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
