// Read errors survived: the script file, a save slot, a skin and a place picture whose reads fail with EIO,
// end early, or see the file rewritten between its stat and its read. The game shows a German message and
// goes on; a load changes nothing unless it read everything; and nothing that keeps a copy of a file (the
// profile cache, the decoded pictures) keeps a half-read one: once the fault is gone, the same action reads
// the whole file. A file rewritten once while it is read is read again, whole, in its new version.
//
// The faults come from readfault.cpp, loaded with LD_PRELOAD; this program starts itself again with it when
// it was started without.
#include "support/itemgame.h"

#include "app/events.h"
#include "data/profile.h"
#include "items/inventory.h"
#include "saves/savefile.h"
#include "script/interpreter.h"
#include "support/case_name.h"
#include "support/printqstring.h"

#include <QBuffer>
#include <QFile>
#include <dlfcn.h>
#include <functional>
#include <unistd.h>

using namespace itemgame;

namespace {

// Runs the program again under the shim, before main, when it is not loaded yet.
const bool kUnderShim = [] {
    if (dlsym(RTLD_DEFAULT, "fabelkraftReadFault"))
        return true;
    if (qEnvironmentVariableIsSet("FABELKRAFT_READ_FAULT_STARTED"))
        return false;
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return false;
    static QList<QByteArray> arguments = cmdline.readAll().split('\0');
    if (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    static std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    qputenv("FABELKRAFT_READ_FAULT_STARTED", "1");
    qputenv("LD_PRELOAD", READ_FAULT_SHIM);
    ::execv("/proc/self/exe", argv.data());
    return false;
}();

enum Fault { None = 0, Eio = 1, Short = 2, Changed = 3 };

void setFault(const QString& pathEnd, Fault fault, int times, const QByteArray& replacement = {})
{
    using Set = void (*)(const char*, int, int, const char*, size_t);
    static const auto set = reinterpret_cast<Set>(dlsym(RTLD_DEFAULT, "fabelkraftReadFault"));
    ASSERT_NE(set, nullptr) << "the read-fault shim is not loaded";
    set(QFile::encodeName(pathEnd).constData(), fault, times, replacement.constData(), size_t(replacement.size()));
}

int faultsMade()
{
    using Made = int (*)();
    static const auto made = reinterpret_cast<Made>(dlsym(RTLD_DEFAULT, "fabelkraftReadFaultsMade"));
    return made ? made() : -1;
}

// What the player sees of the game: the place, its picture, the skin, the slotCount, every flag that matters here.
struct Seen {
    QString place;
    QString skin;
    QRgb picture = 0;
    int slotCount = 0;
    QStringList inventory;
    bool flag5 = false;
    int onloadRuns = 0;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << s.place.toStdString() << " " << s.skin.toStdString() << " picture " << std::hex << s.picture
               << std::dec << " slots " << s.slotCount << " " << s.inventory.join(",").toStdString() << " flag5 "
               << s.flag5 << " onload " << s.onloadRuns;
}

struct ReadWorld : ItemWorld {
    ReadWorld()
    {
        folder.write("skins/zweit.fim", skinText(8, "Zweit"));
        folder.writeBytes("data/Spielstände/Save3.ini", kSlot);
        start();
        carry({"Seil"});
    }

    Seen seen()
    {
        MainWindow& w = g().frmMain;
        Seen s{g().state.currentBild, g().state.currentSkin, 0, 0, entries(), g().state.bflag[5], g().state.cflag[9]};
        const QImage picture = w.bild.picture().image;
        s.picture = picture.isNull() ? 0 : picture.pixel(picture.width() - 1, picture.height() - 1);
        for (int index : w.elementIndices("skinpicturebox"))
            s.slotCount += index > 0 ? 1 : 0;
        return s;
    }

    // The action at the event boundary, as the window delivers an event; false when the program ends.
    bool act(const std::function<void(Game&)>& action)
    {
        return atBoundary(g(), [&] { action(g()); });
    }

    static inline const QByteArray kSlot = "[BFLAG]\r\n5=1\r\n[IFLAG]\r\nInv1=Karte.jpg\r\nInv2=Stein.jpg\r\n"
                                           "[Bild]\r\nAktuell=04\r\nSkin=zweit\r\n";
};

struct Target {
    const char* name;
    const char* file;                          // relative to the game
    std::function<void(ReadWorld&)> action;    // what reads it
    std::function<QByteArray(const QByteArray&)> changed; // the file as another program rewrites it
    std::function<void(ReadWorld&)> whole;     // checks that the action read the whole file
};

const Target kTargets[] = {
    {"the script file", "data/skript.txt", [](ReadWorld& t) { t.act([](Game& g) { runScript(g, "lade04", 0); }); },
     [](const QByteArray& bytes) { return bytes + "[04]\r\nOnload=cflg%9%+\r\n; neu\r\n"; },
     [](ReadWorld& t) {
         EXPECT_EQ(t.g().state.currentBild, "04");
         EXPECT_EQ(t.g().state.cflag[9], 2) << "the place's Onload ran";
     }},
    {"a save slot", "data/Spielstände/Save3.ini", [](ReadWorld& t) { loadGame(t.g(), 3); },
     [](const QByteArray& bytes) { return bytes + "[CFLAG]\r\n4=1\r\n"; },
     [](ReadWorld& t) {
         EXPECT_TRUE(t.g().state.bflag[5]);
         EXPECT_EQ(t.entries().mid(0, 2), QStringList({"Karte.jpg", "Stein.jpg"}));
         EXPECT_EQ(t.g().state.currentBild, "04");
         EXPECT_EQ(t.g().state.currentSkin, "zweit") << "the slot's last section was read";
     }},
    {"a skin", "skins/zweit.fim", [](ReadWorld& t) { t.act([](Game& g) { runScript(g, "skinzweit", 0); }); },
     [](const QByteArray& bytes) { return bytes + "; neu gespeichert\r\n"; },
     [](ReadWorld& t) {
         EXPECT_EQ(t.g().state.currentSkin, "zweit");
         EXPECT_EQ(t.seen().slotCount, 8) << "every slot entry of the skin was read";
     }},
    {"a place picture", "data/bilder/04.jpg", [](ReadWorld& t) { t.act([](Game& g) { runScript(g, "lade04", 0); }); },
     [](const QByteArray&) {
         QImage image(500, 300, QImage::Format_RGB32); // another size: another file length
         image.fill(QColor(10, 80, 10));
         QByteArray bytes;
         QBuffer buffer(&bytes);
         buffer.open(QIODevice::WriteOnly);
         image.save(&buffer, "JPG");
         return bytes;
     },
     [](ReadWorld& t) {
         EXPECT_EQ(t.g().state.currentBild, "04");
         const QImage shown = t.g().frmMain.bild.picture().image;
         EXPECT_TRUE(near(shown.pixel(shown.width() - 2, shown.height() - 2), QColor(80, 10, 10)) ||
                     near(shown.pixel(shown.width() - 2, shown.height() - 2), QColor(10, 80, 10)))
             << "the picture's last rows came too";
     }},
};

struct Row {
    std::string name;
    const Target* target;
    Fault fault;
    int times; // -1: every reading fails; 1: the first reading only, which the reader makes again
};

std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const Target& target : kTargets) {
        const std::string name = target.name;
        all.push_back({name + ", EIO", &target, Eio, -1});
        all.push_back({name + ", a read cut short", &target, Short, -1});
        all.push_back({name + ", rewritten while every read runs", &target, Changed, -1});
        all.push_back({name + ", rewritten once between stat and read", &target, Changed, 1});
        all.push_back({name + ", one EIO", &target, Eio, 1});
    }
    return all;
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class ReadErrors : public testing::TestWithParam<Row> {};

TEST_P(ReadErrors, AreToldAndTheGameGoesOnAsItWasUntilTheFileCanBeReadWhole)
{
    const Row& row = GetParam();
    const Target& target = *row.target;
    ReadWorld t;
    // A file as another program just wrote it, so that no copy kept from before answers for it.
    const QByteArray original = t.folder.readBytes(target.file) + (QByteArray(target.file).endsWith(".jpg") ? "" : "\r\n");
    t.folder.writeBytes(target.file, original);
    const QByteArray rewritten = target.changed(original);
    ASSERT_NE(rewritten.size(), original.size());
    const Seen before = t.seen();
    t.platform().clearBoxes();

    setFault(QStringLiteral("/") + target.file, row.fault, row.times, rewritten);
    target.action(t);
    const int made = faultsMade();
    setFault({}, None, 0);
    ASSERT_GT(made, 0) << "the fault hit no read";

    if (row.times == 1) {
        // One failed reading is made again at once: the player sees nothing of it.
        EXPECT_TRUE(t.platform().boxes().empty()) << t.platform().boxTexts().join(" | ").toStdString();
        target.whole(t);
        return;
    }
    ASSERT_EQ(t.platform().boxes().size(), 1u) << t.platform().boxTexts().join(" | ").toStdString();
    const QString message = t.platform().boxes()[0].text;
    EXPECT_TRUE(message.contains(QStringLiteral("ließ sich nicht lesen")) ||
                message.contains(QStringLiteral("ist kein lesbares Bild")))
        << message.toStdString();
    EXPECT_EQ(t.seen(), before) << "nothing changed";
    EXPECT_FALSE(t.platform().ended()) << "the game goes on";

    // The same action once the file reads again: whole, never the half kept from before.
    t.platform().clearBoxes();
    target.action(t);
    EXPECT_TRUE(t.platform().boxes().empty()) << t.platform().boxTexts().join(" | ").toStdString();
    target.whole(t);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadErrors, testing::ValuesIn(rows()), CaseName());

// The messages name the file and say what went wrong, in German.
TEST(ReadErrorMessages, NameTheFileAndTheFault)
{
    struct Case {
        Fault fault;
        const char* says;
    };
    const Case kCases[] = {
        {Eio, "ließ sich nicht lesen: Ein-/Ausgabefehler (EIO)."},
        {Short, "ließ sich nicht lesen: die Datei endete nach "},
        {Changed, "ließ sich nicht lesen: die Datei wurde während des Lesens verändert."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.says);
        ReadWorld t;
        t.folder.writeBytes("data/Spielstände/Save3.ini", ReadWorld::kSlot + "; neu\r\n");
        setFault("/Save3.ini", c.fault, -1, ReadWorld::kSlot);
        loadGame(t.g(), 3);
        setFault({}, None, 0);
        ASSERT_EQ(t.platform().boxes().size(), 1u);
        const QString text = t.platform().boxes()[0].text;
        EXPECT_TRUE(text.startsWith("Der Spielstand Nummer 3 ließ sich nicht laden: Die Datei " +
                                    t.folder.realPath("data/Spielstände/Save3.ini")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(" Das Spiel geht unverändert weiter.")) << text.toStdString();
    }
}

} // namespace
