#include "data/errors.h"

namespace {

const QString kScriptFile = QStringLiteral("\\data\\skript.txt");

// ", Eintrag Image2, Feld 9": the entry and field of a place, as far as it names them.
QString entryAndField(const FaultPlace& p)
{
    QString text;
    if (!p.entry.isEmpty())
        text += QStringLiteral(", Eintrag ") + p.entry;
    if (p.field)
        text += QStringLiteral(", Feld %1").arg(*p.field);
    return text;
}

// "Eintrag Image2, Feld 9: <cause>": one object of a place that was left out, as its line in the message
// names it; an error that names no place stands as it is.
QString objectLine(const RuntimeError& object)
{
    if (!object.place().known())
        return object.message();
    return entryAndField(object.place()).mid(2) + QStringLiteral(": ") + object.cause();
}

} // namespace

// A place file is a skin file too, but its author knows it as the place's Image entries.
QString fileKind(const QString& name)
{
    return name.endsWith(QStringLiteral(".fim"), Qt::CaseInsensitive) ? QStringLiteral("Skin-Datei")
                                                                        : QStringLiteral("Datei");
}

RuntimeError faultInFile(const FaultPlace& place, const FaultPlace& shown, const QString& cause)
{
    QString text = QStringLiteral("Fehler in der ") + fileKind(shown.file) + u' ' + shown.file;
    if (!shown.section.isEmpty())
        text += QStringLiteral(", Abschnitt ") + shown.section;
    text += entryAndField(shown) + QStringLiteral(": ") + cause;
    return RuntimeError(text, place, cause);
}

RuntimeError faultInFile(const FaultPlace& place, const FaultPlace& shown, const RuntimeError& cause)
{
    return faultInFile(place, shown, cause.message());
}

RuntimeError objectsLeftOut(const QString& placeId, const QList<RuntimeError>& objects)
{
    const QString start = QStringLiteral("Fehler beim Laden von Bild ") + placeId + QStringLiteral(" aus ") + kScriptFile;
    const RuntimeError& first = objects.front();
    FaultPlace place = first.place();
    if (place.known())
        place.section = placeId;
    if (objects.size() == 1)
        return RuntimeError(start + QStringLiteral(", ") + objectLine(first), place, first.cause());
    // A place with many broken entries is told in one box that still fits the screen.
    constexpr qsizetype kListed = 10;
    QString text = start + QStringLiteral(": %1 Objekte wurden weggelassen.").arg(objects.size());
    for (qsizetype i = 0; i < objects.size() && i < kListed; ++i)
        text += u'\n' + objectLine(objects[i]);
    if (objects.size() > kListed) {
        // The rest by their entries alone, so that the box still says which objects are missing.
        QStringList rest;
        for (qsizetype i = kListed; i < objects.size(); ++i)
            if (!objects[i].place().entry.isEmpty())
                rest.append(objects[i].place().entry);
        text += QStringLiteral("\n... und %1 weitere").arg(objects.size() - kListed) +
                (rest.isEmpty() ? QString() : QStringLiteral(": ") + rest.join(QStringLiteral(", "))) + u'.';
    }
    return RuntimeError(text, place, first.cause());
}

RuntimeError commandFailed(const QString& command, const RuntimeError& error)
{
    const QString text = QStringLiteral("Fehler in Befehl '") + command + QStringLiteral("':\r\n") + error.message();
    if (error.place().known())
        return RuntimeError(text, error.place(), error.cause());
    FaultPlace place;
    place.command = command;
    return RuntimeError(text, place, text);
}

QString scriptPlaceLine(const QString& section, const QString& entry)
{
    return QStringLiteral("\r\n(Datei ") + kScriptFile + QStringLiteral(", Abschnitt [") + section +
           QStringLiteral("], Eintrag ") + entry + QStringLiteral(")");
}

RuntimeError scriptFault(const RuntimeError& error, const QString& section, const QString& entry)
{
    const QString text = error.message() + scriptPlaceLine(section, entry);
    if (error.place().known())
        return RuntimeError(text, error.place(), error.cause());
    FaultPlace place{kScriptFile, section, entry, std::nullopt, error.place().command};
    return RuntimeError(text, place, error.message());
}
