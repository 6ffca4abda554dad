// Errors: the one exception type of the system. Conversions, picture and pointer loading, property
// assignment, the skin builder, scene loading and the interpreter throw RuntimeError with a German message
// for the player, and, where the raiser knows it, the place of the fault as data: the file, section, entry
// and field where the author fixes it, and the command of a script that failed. The game checker reads that
// place; nothing reads it back out of the message. The event boundary of the window turns an uncaught error
// into a single message box (app/events.h).
//
// The messages that name a place are all worded here, from the place they name.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// Where a fault stands. Parts the raiser does not know stay empty; a place without a file is no place.
struct FaultPlace {
    QString file;    // game name: "\data\skript.txt", "\skins\demo.fim", "\config.ini"
    QString section; // "01", "Objekte", "Achievement"
    QString entry;   // "Image2", "Aktion3"
    std::optional<int> field; // the ";" field of the entry's value, from 1
    QString command; // the command of a script that failed there: "lade02"

    bool known() const { return !file.isEmpty(); }
};

class RuntimeError : public std::runtime_error {
public:
    // A fault that names no place of its own ("Die Datei \data\x.png wurde nicht gefunden."); whoever knows
    // where it stands wraps it.
    explicit RuntimeError(const QString& message) : RuntimeError(message, {}, message) {}
    // A fault at a place: the message as the player reads it, and the fault itself without its place.
    RuntimeError(const QString& message, FaultPlace place, QString cause)
        : std::runtime_error(message.toStdString()), message_(message), place_(std::move(place)),
          cause_(std::move(cause))
    {
    }

    const QString& message() const { return message_; }
    const FaultPlace& place() const { return place_; }
    // The fault without its place: the message of the error that a wrapper gave a place to.
    const QString& cause() const { return cause_; }

private:
    QString message_;
    FaultPlace place_;
    QString cause_;
};

// How a message calls a profile file: "Skin-Datei" for a ".fim" file, "Datei" for any other.
QString fileKind(const QString& name);

// "Fehler in der Skin-Datei \skins\demo.fim, Eintrag Button2, Feld 4: <cause>": the fault of a field of a
// profile file. "Skin-Datei" for a ".fim" file, "Datei" for any other. The message names the parts of
// `shown` that are there; the error's place is `place`, which may know more (the section the entry stands
// in).
RuntimeError faultInFile(const FaultPlace& place, const FaultPlace& shown, const RuntimeError& cause);
RuntimeError faultInFile(const FaultPlace& place, const FaultPlace& shown, const QString& cause);

// A place's objects that could not be built, each error with its place in the script file: "Fehler beim
// Laden von Bild 01 aus \data\skript.txt, Eintrag Image2, Feld 9: <cause>", or for several, one line each
// under "... : 3 Objekte wurden weggelassen.", at most ten. The place is the first object's, in the place's
// section.
RuntimeError objectsLeftOut(const QString& placeId, const QList<RuntimeError>& objects);

// "Fehler in Befehl 'lade02':" and the command's error on the next line. The place is the inner error's
// when that one knows where it stands, else only the command, until the script that knows its entry adds
// it (scriptFault).
RuntimeError commandFailed(const QString& command, const RuntimeError& error);

// The error of a script read from an entry of \data\skript.txt, with the line
// "(Datei \data\skript.txt, Abschnitt [01], Eintrag Aktion3)" added; an error that knows its own place
// keeps it, any other now stands at the entry.
RuntimeError scriptFault(const RuntimeError& error, const QString& section, const QString& entry);
// That line alone, as developer mode adds it to the messages that name no place.
QString scriptPlaceLine(const QString& section, const QString& entry);
