#include "saves/savefile.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/textfile.h"
#include "data/writeplace.h"
#include "game/game.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "saves/chooser.h"
#include "scene/scene.h"
#include "script/status.h"
#include "scene/skinswitch.h"
#include "toolkit/platform.h"

#include <algorithm>
#include <optional>

namespace {

const QString kSavesFolder = QStringLiteral("\\data\\Spielstände");
// The hints of the run, after everything else: a loader that knows only the other sections never meets it.
const QString kHintsSection = QStringLiteral("Tipps");
const QString kHintsKey = QStringLiteral("Anzahl");

// A value as the slot file must hold it to read back exactly: in quotes where reading would drop blanks
// around it or a pair of quotes that belongs to it.
QString storedValue(const QString& value)
{
    const QString line = firstLine(value);
    const bool enclosed = line.size() >= 2 && (line.front() == u'"' || line.front() == u'\'') && line.back() == line.front();
    if (enclosed || trimBlanks(line).size() != line.size())
        return u'"' + line + u'"';
    return line;
}

// Collects sections in the order of their first key, as profile writes into a fresh file append them. The
// file is Windows-1252 as every game file, unless a value holds a character that code page lacks (an item
// from a UTF-8 script file) or the file would read as UTF-8: then it is UTF-8 with a byte order mark, which
// the profile reader reads alike.
class SlotText {
public:
    void add(const QString& section, const QString& key, const QString& value)
    {
        if (section != current_) {
            lines_.append({u'[' + section + u']', LineEnd::CrLf});
            current_ = section;
        }
        lines_.append({key + u'=' + storedValue(value), LineEnd::CrLf});
        fits_ = fits_ && fitsWindows1252(lines_.last().text);
    }
    QByteArray bytes() const
    {
        if (fits_) {
            // Windows-1252 bytes that happen to form UTF-8 ("Î©" is the UTF-8 of "Ω") would be read as UTF-8.
            QByteArray bytes = encodeTextFile(TextFile{TextEncoding::Windows1252, lines_});
            if (detectEncoding(bytes).encoding == TextEncoding::Windows1252)
                return bytes;
        }
        return encodeTextFile(TextFile{TextEncoding::Utf8WithBom, lines_});
    }

private:
    QList<TextLine> lines_;
    QString current_;
    bool fits_ = true;
};

template <typename Flags>
void addFlags(SlotText& text, const QString& section, const Flags& flags)
{
    for (int i = Flags::first; i <= Flags::last; ++i) {
        if (flags[i])
            text.add(section, QString::number(i), QStringLiteral("1"));
    }
}


template <typename Flags>
void readFlags(const ProfileSnapshot& file, const QString& section, Flags& flags)
{
    for (int i = Flags::first; i <= Flags::last; ++i)
        flags.set(i, !file.readIni(section, QString::number(i)).isEmpty());
}

// A counter that is no number reads as 0, one outside the 16-bit range as its nearest end: a slot file
// changed by hand never stops a load halfway.
int16_t counterValue(const QString& text)
{
    if (text.isEmpty() || !isNumber(text))
        return 0;
    return roundToInteger(std::clamp(toNumber(text), -32768.0, 32767.0));
}

QString slotName(int slot) { return kSavesFolder + QStringLiteral("\\Save") + QString::number(slot) + QStringLiteral(".ini"); }

// Writes the slot file where the player's files go now; the German reason when it could not be written. A
// copy of the slot at the other place was saved over: it goes, where it can, so that it never shows again.
std::optional<QString> writeSlotFile(Game& g, int slot, const QByteArray& bytes)
{
    const QString name = slotName(slot);
    const QString place = playerFileToWrite(g.programFolder, name);
    const QString root = place.left(place.size() - name.size());
    // The game's own files by their game names; those in the user's folder, which the player may not know,
    // by their whole path.
    const auto shown = [&](const QString& gameName) {
        return root == g.programFolder ? gameName : QString(root + gameName).replace(u'\\', u'/');
    };
    const WriteTarget target = writeTarget(place, true);
    if (!target.refusal.isEmpty())
        return target.refusal;
    if (!target.allowed() && !gameFolderExists(root + kSavesFolder))
        return QStringLiteral("Der Ordner ") + shown(kSavesFolder + u'\\') + QStringLiteral(" fehlt und lässt sich nicht anlegen.");
    if (!target.allowed() || !writeFileBytes(target.path, bytes))
        return QStringLiteral("Die Datei ") + shown(name) +
               QStringLiteral(" lässt sich nicht schreiben (Datenträger voll oder schreibgeschützt?).");
    for (const QString& other : playerFilePlaces(g.programFolder, name)) {
        if (other != place)
            removeGameFile(other);
    }
    return std::nullopt;
}

} // namespace

QString saveSlotPath(const Game& g, int slot)
{
    return playerFileToRead(g.programFolder, slotName(slot));
}

QByteArray saveFileBytes(const GameState& s)
{
    SlotText text;
    addFlags(text, QStringLiteral("BFLAG"), s.bflag);
    addFlags(text, QStringLiteral("AFLAG"), s.aflag);
    for (int i = s.inv.first; i <= s.inv.last; ++i) {
        if (!s.inv[i].isEmpty())
            text.add(QStringLiteral("IFLAG"), QStringLiteral("Inv") + QString::number(i), s.inv[i]);
    }
    addFlags(text, QStringLiteral("UFLAG"), s.uflag);
    for (int i = s.cflag.first; i <= s.cflag.last; ++i) {
        if (s.cflag[i] != 0)
            text.add(QStringLiteral("CFLAG"), QString::number(i), QString::number(s.cflag[i]));
    }
    text.add(QStringLiteral("Bild"), QStringLiteral("Aktuell"), s.currentBild);
    text.add(QStringLiteral("Bild"), QStringLiteral("Skin"), s.currentSkin);
    if (s.hintsShown > 0)
        text.add(kHintsSection, kHintsKey, QString::number(s.hintsShown));
    return text.bytes();
}

int savedHintCount(const QString& slotFile)
{
    return std::max(0, int(counterValue(readIni(slotFile, kHintsSection, kHintsKey))));
}

void saveGame(Game& g, int slot)
{
    // The old slot stays on disk until the new one replaces it whole.
    if (gameFileExists(saveSlotPath(g, slot))) {
        const int answer = g.platform.messageBox(QStringLiteral("Möchtest du diesen Spielstand wirklich überschreiben?"),
                                                 MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Überschreiben"));
        if (answer != MsgResult::Yes)
            return;
    }
    if (std::optional<QString> failure = writeSlotFile(g, slot, saveFileBytes(g.state))) {
        g.platform.messageBox(QStringLiteral("Der Spielstand konnte nicht gespeichert werden: ") + *failure,
                              MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    closeChooser(g);
    showStatus(g, QStringLiteral("Gespeichert"), 2);
    if (g.state.quitAfterSave)
        throw EndProgram{0};
}

void loadGame(Game& g, int slot)
{
    const QString file = saveSlotPath(g, slot);
    if (!gameFileExists(file)) {
        g.platform.messageBox(QStringLiteral("Der Spielstand Nummer ") + QString::number(slot) +
                                  QStringLiteral(" ist nicht mehr vorhanden."),
                              MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    // Read once and whole before anything changes: the load asks for more than 3,000 keys of a file that may
    // have been written a moment ago, and a slot that cannot be read leaves the game as it is.
    std::optional<ProfileSnapshot> snapshot;
    try {
        snapshot.emplace(file);
    } catch (const RuntimeError& e) {
        g.platform.messageBox(QStringLiteral("Der Spielstand Nummer ") + QString::number(slot) +
                                  QStringLiteral(" ließ sich nicht laden: ") + e.message() +
                                  QStringLiteral(" Das Spiel geht unverändert weiter."),
                              MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    const ProfileSnapshot& saved = *snapshot;
    closeChooser(g);
    const QString skin = saved.readIni(QStringLiteral("Bild"), QStringLiteral("Skin"));
    switchSkin(g, skin.isEmpty() ? g.state.currentSkin : skin, MissingPictures::LeaveToTheCaller);

    GameState& s = g.state;
    readFlags(saved, QStringLiteral("BFLAG"), s.bflag);
    readFlags(saved, QStringLiteral("AFLAG"), s.aflag);
    QStringList missingPictures;
    for (int i = s.inv.first; i <= s.inv.last; ++i) {
        s.inv.set(i, saved.readIni(QStringLiteral("IFLAG"), QStringLiteral("Inv") + QString::number(i)));
        if (const std::optional<QString> problem = paintInventorySlot(g, i))
            missingPictures.append(*problem);
    }
    readFlags(saved, QStringLiteral("UFLAG"), s.uflag);
    for (int i = s.cflag.first; i <= s.cflag.last; ++i)
        s.cflag.set(i, counterValue(saved.readIni(QStringLiteral("CFLAG"), QString::number(i))));

    s.hintsShown = savedHintCount(file);
    const QString place = saved.readIni(QStringLiteral("Bild"), QStringLiteral("Aktuell"));
    if (!place.isEmpty())
        s.currentBild = place;
    loadBild(g, s.currentBild);
    showStatus(g, QStringLiteral("Spielstand Nummer ") + QString::number(slot) + QStringLiteral(" wurde geladen..."), 3);
    reportMissingItemPictures(g, missingPictures);
}
