/*
 * Gives the form's controls the role, name and description a screen reader uses, and announces
 * what is new since the last call. The fixed controls are described once; place, slots and boxes
 * are described at every call, because their texts and states change during play. The fixed ones
 * come first, so that the more exact descriptions replace the general ones. g.aids.reader
 * remembers what was already described and announced.
 */
#include "app/screenreader.h"

#include "app/playtargets.h"
#include "game/game.h"
#include "items/inventory.h"
#include "saves/chooser.h"

#include <QStringList>

namespace {

const QString kSkinimage = QStringLiteral("skinimage");

// Sets all three parts at once: a name or description left out becomes empty and does not keep its
// earlier text. Null is skipped, since an array may lack the element asked for.
void describe(Control* c, AccessRole role, const QString& name = {}, const QString& description = {})
{
    if (c)
        c->setAccessible(AccessibleText{role, name, description});
}

// Every fixed control tells what it is for; the ones below say more or nothing.
void describeFixedControls(Game& g)
{
    if (g.aids.reader.fixedDescribed)
        return;
    g.aids.reader.fixedDescribed = true;
    // A button that shows a picture instead of a caption (the chooser's delete buttons) is named by its role.
    for (Control* c : g.frmMain.controls()) {
        const QString role = MainWindow::role(*c);
        if (role.isEmpty())
            continue;
        const bool nameless = c->kind() == ControlKind::CommandButton && c->caption().isEmpty();
        describe(c, AccessRole::Default, nameless ? role : QString(), role);
    }
    MainWindow& w = g.frmMain;
    // These come after the loop, which may have described them already. The texts of Label3 and
    // Label4 are not lost: describeBoxes gives them as name and description of Picture3.
    for (Control* c : {&w.Itempicture, &w.Background, &w.Picture4, &w.Label3, &w.Label4})
        describe(c, AccessRole::Hidden);
    for (const char* array : {"skinimage", "skinlabel", "skinpicturebox"})
        describe(w.element(QString::fromLatin1(array), 0), AccessRole::Hidden);
}

void describePlace(Game& g)
{
    MainWindow& w = g.frmMain;
    describe(&w.bild, AccessRole::Place, placeNameOnScreen(g), MainWindow::role(w.bild));
    for (int n : w.elementIndices(kSkinimage)) {
        if (n < 1)
            continue;
        // Asked anew at each call, because holding an item turns visible, enabled objects without
        // a script into ones that do something.
        if (objectDoesSomething(g, n))
            describe(w.skinimage(n), AccessRole::Object, objectNameOnScreen(g, n));
        else
            describe(w.skinimage(n), AccessRole::Hidden);
    }
}

void describeSlots(Game& g)
{
    MainWindow& w = g.frmMain;
    for (int slot : w.elementIndices(QStringLiteral("skinpicturebox"))) {
        if (slot < 1)
            continue;
        Control* box = w.skinpicturebox(slot);
        if (!slotIsFilled(g, slot)) {
            describe(box, AccessRole::Hidden);
            continue;
        }
        QString description = QStringLiteral("Inventarplatz %1").arg(slot);
        // The tag counts only while Itembenutzung is set. With a tag of "3", slot 3 reads
        // "Inventarplatz 3, in der Hand".
        if (w.Itembenutzung && w.Itempicture.tag() == QString::number(slot))
            description += QStringLiteral(", in der Hand");
        describe(box, AccessRole::Button, itemName(g.state.inv.get(slot)), description);
    }
}

QString chooserName(const Game& g)
{
    return g.frmMain.Picture2.tag() == QStringLiteral("Laden") ? QStringLiteral("Spielstand laden")
                                                               : QStringLiteral("Spielstand speichern");
}

void describeBoxes(Game& g)
{
    MainWindow& w = g.frmMain;
    describe(w.skinlabel(1), AccessRole::StatusLine, {}, QStringLiteral("Statuszeile"));
    describe(&w.Picture2, AccessRole::Dialog, chooserName(g), w.Label2.caption());
    describe(&w.Picture3, AccessRole::Alert, w.Label3.caption(), w.Label4.caption());
}

// One sentence after the other, each ended, so that a screen reader pauses between them.
void addSentence(QString& text, const QString& sentence)
{
    if (sentence.isEmpty())
        return;
    if (!text.isEmpty())
        text += u' ';
    // "Keller" and then "Zu spät!" give "Keller. Zu spät!": the first gets a full stop, the second
    // keeps its own mark.
    text += sentence;
    const QChar last = text.back();
    if (last != u'.' && last != u'!' && last != u'?' && last != u':' && last != u'…')
        text += u'.';
}

// The place if it is new, then the texts the game said since the last time; messages are boxes, which a
// screen reader reads by itself.
void announceNews(Game& g)
{
    ScreenReaderState& r = g.aids.reader;
    QString news;
    // Loading the same place again is noted but not spoken. While currentBild is empty the load is
    // not marked as announced, so a later call still can do it.
    if (r.announcedLoad != g.placeLoads && !g.state.currentBild.isEmpty()) {
        r.announcedLoad = g.placeLoads;
        if (r.announcedPlace != g.state.currentBild) {
            r.announcedPlace = g.state.currentBild;
            addSentence(news, placeNameOnScreen(g));
        }
    }
    const bool chooser = chooserOpen(g);
    if (chooser && !r.chooserShown)
        addSentence(news, chooserName(g));
    // Stored on closing too, so that the chooser is announced once at each opening and not at
    // every call while it is open.
    r.chooserShown = chooser;
    for (const MessageLog::Entry& entry : g.aids.log.entries()) {
        if (entry.number <= r.logNumber || entry.kind == MessageLog::Kind::Message)
            continue;
        addSentence(news, entry.kind == MessageLog::Kind::Achievement ? QStringLiteral("Achievement: ") + entry.text
                                                                      : entry.text);
    }
    // Moves past the skipped messages as well, so the next call looks only at entries added after
    // this one.
    r.logNumber = g.aids.log.lastNumber();
    if (!news.isEmpty())
        g.platform.announce(news);
}

} // namespace

void describeForScreenReader(Game& g)
{
    describeFixedControls(g);
    describePlace(g);
    describeSlots(g);
    describeBoxes(g);
    announceNews(g);
}
