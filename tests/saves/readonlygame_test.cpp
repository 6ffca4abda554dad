// A game that cannot be written (installed read-only, a CD, a game folder that has gone): saves, the
// achievements they keep and the parked inventory of a skin switch go to the user's folder for the game and
// come back from there in the same format; the slots the game brought along still show, and a game that can
// be written again shows what was saved meanwhile.
#include "support/itemgame.h"
#include "support/printqstring.h"
#include "support/readonlygame.h"

#include "data/profile.h"
#include "items/inventory.h"
#include "saves/chooser.h"
#include "saves/savefile.h"
#include "scene/skinswitch.h"
#include "script/interpreter.h"

#include <QDir>
#include <optional>
#include <sys/inotify.h>
#include <unistd.h>

using namespace itemgame;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kShippedSlot = "[BFLAG]\r\n5=1\r\n[IFLAG]\r\nInv1=Seil.jpg\r\n[Bild]\r\nAktuell=04\r\nSkin=haupt\r\n";

// The item game with an achievement and a second skin; user's data folder of its own.
struct PlayerFilesWorld : ItemWorld {
    PlayerFilesWorld()
    {
        folder.write("data/achievements/verweise.dat", "[Achievements]\r\nSchatz=schatz.png;Der Schatz;Gefunden.;7\r\n");
        folder.writePicture("data/achievements/schatz.png", 8, 8, Qt::yellow);
        folder.write("skins/zweit.fim", skinText(8, "Zweit"));
        QDir().mkpath(folder.realPath("data/Spielstände"));
    }

    // The program started again on the same game folder: nothing of the last run but what lies on disk.
    void restart()
    {
        test = std::make_unique<TestGame>(folder.path());
        start();
    }

    QString userFile(const QString& relative) const { return home.fileFor(folder.path(), relative); }
    QStringList gameSlots() const
    {
        return QDir(folder.realPath("data/Spielstände")).entryList(QDir::Files | QDir::Hidden);
    }

    UserDataHome home; // before the game, which outlives nothing of it
};

TEST(ReadOnlyGame, SavesLoadsAndKeepsAnAchievementThroughTheUsersFolder)
{
    PlayerFilesWorld t;
    ReadOnlyFolder readOnly(t.folder.path());
    t.start();
    runScript(t.g(), "achiSchatz", 0);
    ASSERT_TRUE(t.g().state.aflag[7]);
    t.carry({"Schlüssel", "Stein"});
    t.g().state.cflag.set(3, -2);
    t.g().state.currentBild = "04";
    const GameState saved = t.g().state;

    t.g().frmMain.Picture2.setVisible(true);
    saveGame(t.g(), 3);
    EXPECT_EQ(t.status(), "Gespeichert");
    EXPECT_TRUE(t.platform().boxes().empty()) << t.platform().boxTexts().join(" | ").toStdString();
    EXPECT_EQ(fileBytes(t.userFile("data/Spielstände/Save3.ini")), saveFileBytes(saved))
        << "the same format as in the game folder";
    EXPECT_EQ(t.gameSlots(), QStringList()) << "nothing is written into the game";

    t.restart();
    ASSERT_FALSE(t.g().state.aflag[7]);
    Speicherwahlsichtbarmachen(t.g(), false);
    EXPECT_TRUE(t.g().frmMain.Spielstand(2).enabled()) << "the chooser offers the slot";
    EXPECT_TRUE(t.g().frmMain.Spielstand(2).font().bold);
    loadGame(t.g(), 3);
    EXPECT_TRUE(t.g().state.aflag[7]) << "the achievement is kept across the restart";
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(t.g().state.inv[i], saved.inv[i]) << "slot " << i;
    EXPECT_EQ(t.g().state.cflag[3], -2);
    EXPECT_EQ(t.g().state.currentBild, "04");
    EXPECT_EQ(t.status(), "Spielstand Nummer 3 wurde geladen...");
}

TEST(ReadOnlyGame, ShowsTheSlotsItBroughtAndKeepsThePlayersOwnOverThem)
{
    PlayerFilesWorld t;
    t.folder.writeBytes("data/Spielstände/Save2.ini", kShippedSlot);
    ReadOnlyFolder readOnly(t.folder.path());
    t.start();
    MainWindow& w = t.g().frmMain;

    Speicherwahlsichtbarmachen(t.g(), false);
    EXPECT_TRUE(w.Spielstand(1).enabled()) << "the slot the game brought along";
    loadGame(t.g(), 2);
    EXPECT_TRUE(t.g().state.bflag[5]);
    EXPECT_EQ(t.g().state.inv[1], "Seil.jpg");

    // Saving over it asks as for any used slot and keeps the player's state beside the game's.
    t.g().state.bflag.set(6, true);
    t.platform().answerNext(MsgResult::Yes);
    saveGame(t.g(), 2);
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_EQ(t.platform().boxes()[0].title, "Überschreiben");
    EXPECT_EQ(t.folder.readBytes("data/Spielstände/Save2.ini"), kShippedSlot);
    EXPECT_EQ(readIni(saveSlotPath(t.g(), 2), "BFLAG", "6"), "1") << "the player's slot is the one read";

    // Deleting takes the player's slot away, and the game's shows again; that one cannot be deleted.
    t.platform().answerNext(MsgResult::Yes);
    löschenClicked(t.g(), 1);
    EXPECT_FALSE(QFileInfo::exists(t.userFile("data/Spielstände/Save2.ini")));
    EXPECT_TRUE(w.Spielstand(1).enabled());
    EXPECT_EQ(readIni(saveSlotPath(t.g(), 2), "BFLAG", "6"), "");
    t.platform().answerNext(MsgResult::Yes);
    löschenClicked(t.g(), 1);
    const auto& box = t.platform().boxes().back();
    EXPECT_EQ(box.title, "Löschen");
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_EQ(box.text, "Der Spielstand Nummer 2 lässt sich nicht löschen.\nIn den Ordner " +
                            t.folder.realPath("data/Spielstände") +
                            " darf dieses Programm nicht schreiben (keine Schreibrechte).");
    EXPECT_EQ(t.folder.readBytes("data/Spielstände/Save2.ini"), kShippedSlot);
}

TEST(ReadOnlyGame, WritableAgainItShowsWhatWasSavedMeanwhileAndTheNextSaveTakesItsPlace)
{
    PlayerFilesWorld t;
    t.start();
    {
        ReadOnlyFolder readOnly(t.folder.path());
        t.g().state.bflag.set(8, true);
        saveGame(t.g(), 4);
    }
    ASSERT_TRUE(QFileInfo::exists(t.userFile("data/Spielstände/Save4.ini")));
    t.restart();
    Speicherwahlsichtbarmachen(t.g(), false);
    EXPECT_TRUE(t.g().frmMain.Spielstand(3).enabled());
    loadGame(t.g(), 4);
    EXPECT_TRUE(t.g().state.bflag[8]);

    t.g().state.bflag.set(9, true);
    t.platform().answerNext(MsgResult::Yes);
    saveGame(t.g(), 4);
    EXPECT_EQ(t.folder.readBytes("data/Spielstände/Save4.ini"), saveFileBytes(t.g().state));
    EXPECT_FALSE(QFileInfo::exists(t.userFile("data/Spielstände/Save4.ini")))
        << "the slot saved over lives on in one place only";
}

TEST(VanishedGame, SavesIntoTheUsersFolder)
{
    PlayerFilesWorld t;
    t.start();
    t.g().state.bflag.set(11, true);
    const GameState state = t.g().state;
    ASSERT_TRUE(QDir(t.folder.path()).removeRecursively()); // an unplugged stick, a share gone offline
    saveGame(t.g(), 1);
    EXPECT_EQ(t.status(), "Gespeichert");
    EXPECT_EQ(fileBytes(t.userFile("data/Spielstände/Save1.ini")), saveFileBytes(state));
}

// The names created and deleted in a folder while the action ran.
QStringList createdAndDeleted(const QString& folder, const std::function<void()>& action)
{
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO | IN_DELETE), 0);
    action();
    QStringList seen;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && QByteArray(event->name) == "INV.ini")
                seen << ((event->mask & IN_DELETE) ? "deleted" : "created");
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(fd);
    return seen;
}

TEST(ReadOnlyGame, ASkinSwitchParksTheInventoryInTheUsersFolder)
{
    for (const bool readOnlyGame : {false, true}) {
        SCOPED_TRACE(readOnlyGame ? "read-only" : "writable");
        PlayerFilesWorld t;
        t.start();
        t.carry({"A", "B", "C"});
        QDir().mkpath(t.userFile("data"));
        std::optional<ReadOnlyFolder> readOnly;
        if (readOnlyGame)
            readOnly.emplace(t.folder.path());
        const QString parkedIn = readOnlyGame ? t.userFile("data") : t.folder.realPath("data");
        const QStringList seen = createdAndDeleted(parkedIn, [&] { switchSkin(t.g(), "zweit"); });
        ASSERT_FALSE(seen.isEmpty()) << "the inventory was parked there";
        EXPECT_EQ(seen.front(), "created");
        EXPECT_EQ(seen.back(), "deleted") << seen.join(" ").toStdString();
        EXPECT_EQ(t.entries().mid(0, 3), QStringList({"A.jpg", "B.jpg", "C.jpg"}));
        EXPECT_TRUE(t.platform().boxes().empty()) << t.platform().boxTexts().join(" | ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(t.folder.realPath("data/INV.ini")));
        EXPECT_FALSE(QFileInfo::exists(t.userFile("data/INV.ini")));
    }
}

} // namespace
