// References to a place's objects by their numbers, for deleting an object without breaking the game: the
// place's Unload rules, and every field that the command table describes as an object number
// (FieldKind::ObjectNumber: the object of "item" and of "unlo"; a condition whose operand is one would count
// too) in the scripts that run while the place is on screen. Scripts are taken apart as the interpreter
// takes them (parseCommand), with the scripts nested in them (branches, follow-ups, after-video scripts,
// interval steps), and each number is found at its field's place in the entry, so that it can be rewritten
// there and nowhere else.
//
// Which scripts act on a place's objects: an object number names an object of the place on screen when the
// command runs. So the place's own Aktion, Onload and Itemsuche entries do, up to a "lade" of another place
// in the same sequence (after "lade03" they act on place 03); a special script does when every script that
// runs it ("extr") does; the commands behind a branch or a special script that may load a place, the steps of
// an interval list, the start script (it runs before the first place is built) and the item scripts (they
// run wherever the player stands) name no object of a known place. An "unlo" among those is tied to a place
// by its flag all the same when the flag belongs to that place's Unload rule for the same object, and to no
// other place's rules: the rule is what the flag is for. A special script run from this place and from
// others names objects of several places at once; its references are reported but never rewritten.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct CommandTable;

struct ObjectReference {
    QString section;     // the entry it stands in
    QString key;
    qsizetype at = 0;    // where the number's digits stand in the entry's value
    qsizetype length = 0;
    int number = 0;      // the object it names
    QString shown;       // the command or rule that holds it, as written
    bool unloadRule = false;
    QStringList alsoOn;  // other places the script runs on as well; empty when it runs on this place alone
};

// Every reference to an object of the place in the script file (a real path, as Game::scriptFile() gives
// it): the place's Unload rules first, then the scripts in the order of the file's entries.
QList<ObjectReference> objectReferences(const CommandTable& commands, const QString& scriptFile, const QString& place);

// The value with each reference's number (all of one entry) replaced by the number given beside it.
QString withNumbers(QString value, QList<std::pair<ObjectReference, int>> changes);
