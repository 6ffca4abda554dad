// Textdauer: the factor on every display time of the status line (the seconds a caller gives, the time of a
// text's length, and the extra second of short texts), where start-up takes it from (the player's settings
// for the game, the skin, config.ini), and "+" and "-", which step it, say so and keep it for the next run.
#include "script/textduration.h"

#include "app/events.h"
#include "app/startup.h"
#include "data/userfolder.h"
#include "editor/editorevents.h"
#include "script/status.h"
#include "support/case_name.h"
#include "support/itemgame.h"
#include "toolkit/events.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

using namespace itemgame;

namespace {

// The user's data folder of the test, so that nothing is kept in the real one.
struct OwnDataFolder {
    OwnDataFolder() : before(qEnvironmentVariableIsSet("XDG_DATA_HOME") ? std::optional(qgetenv("XDG_DATA_HOME")) : std::nullopt)
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    ~OwnDataFolder()
    {
        if (before)
            qputenv("XDG_DATA_HOME", *before);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QTemporaryDir home;
    std::optional<QByteArray> before;
};

struct DurationWorld : OwnDataFolder, ItemWorld {
    // The player's settings file for this game, written as the game writes it.
    void settings(const QString& value)
    {
        QDir().mkpath(userGameFolder(folder.path()));
        QFile file(userGameFolder(folder.path()) + "/einstellungen.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[Optionen]\r\nTextdauer=" + value + "\r\n").toLatin1());
    }
    QString kept()
    {
        QFile file(userGameFolder(folder.path()) + "/einstellungen.ini");
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    bool key(int keyCode, int shift = 0)
    {
        Event e;
        e.type = EventType::KeyDown;
        e.keyCode = keyCode;
        e.shift = shift;
        return g().frmMain.raise(g().frmMain.focus(), e);
    }
};

// ---------------------------------------------------------------------------------------------------------
// Every path of the line's timing takes the factor, and the line keeps the text that long.

struct TimingCase {
    const char* name;
    int length;
    int16_t seconds;
    double factor;
    int shownMs;
};

const TimingCase kTimings[] = {
    {"the seconds a caller gives", 40, 3, 2.0, 6000},
    {"the time of a long text", 32, 0, 1.5, 3000},
    {"a short text with its extra second", 8, 0, 2.5, 3750},
    {"an empty text's one second", 0, 0, 0.5, 500},
    {"halves round to the even millisecond", 1, 0, 1.25, 1328},
    {"factor 1 is the line's own time", 15, 0, 1.0, 1938},
};

class TextDurationTiming : public ::testing::TestWithParam<TimingCase> {};
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

TEST_P(TextDurationTiming, MultipliesTheTimeTheLineGives)
{
    const TimingCase& c = GetParam();
    DurationWorld t;
    t.start();
    wireEvents(t.g(), &editorEvents());
    t.g().aids.textDuration = c.factor;
    const QString text(c.length, u'x');
    showStatus(t.g(), text, c.seconds);
    EXPECT_EQ(t.statusTime(), c.shownMs);
    EXPECT_EQ(statusDisplayTime(t.g(), text, c.seconds), c.shownMs);
    t.platform().advance(c.shownMs - 1);
    EXPECT_EQ(t.status(), text);
    t.platform().advance(1);
    EXPECT_EQ(t.g().frmMain.skinlabel(1)->caption(), "");
}

INSTANTIATE_TEST_SUITE_P(TextDuration, TextDurationTiming, ::testing::ValuesIn(kTimings), CaseName());

// ---------------------------------------------------------------------------------------------------------
// Where start-up takes the factor from: the player's own setting, else the skin of config.ini, else
// config.ini; what is no factor there is passed over.

struct SourceCase {
    const char* name;
    const char* player; // nullptr: no settings file
    const char* skin;
    const char* config;
    double factor;
};

const SourceCase kSources[] = {
    {"nothing set: the line's own times", nullptr, nullptr, nullptr, 1.0},
    {"config.ini", nullptr, nullptr, "2", 2.0},
    {"the skin before config.ini", nullptr, "1,5", "2", 1.5},
    {"the player's setting before the skin", "3", "1,5", "2", 3.0},
    {"a decimal point as well as a comma", "1.25", nullptr, nullptr, 1.25},
    {"a player's setting that is no number is passed over", "lang", "1,5", nullptr, 1.5},
    {"a factor beyond the longest is no factor", nullptr, "20", "2", 2.0},
    {"a factor below the shortest is no factor", nullptr, nullptr, "0,1", 1.0},
};

class TextDurationSource : public ::testing::TestWithParam<SourceCase> {};
void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

TEST_P(TextDurationSource, IsTakenAtStartUp)
{
    const SourceCase& c = GetParam();
    DurationWorld t;
    QString config = "[Skin]\r\nSkin=haupt\r\n";
    if (c.config)
        config += QStringLiteral("[Optionen]\r\nTextdauer=%1\r\n").arg(c.config);
    t.folder.write("config.ini", config);
    QString skin = skinText(12);
    if (c.skin)
        skin += QStringLiteral("[Optionen]\r\nTextdauer=%1\r\n").arg(c.skin);
    t.folder.write("skins/haupt.fim", skin);
    if (c.player)
        t.settings(c.player);
    buildWindow(t.g());
    EXPECT_DOUBLE_EQ(t.g().aids.textDuration, c.factor);
}

INSTANTIATE_TEST_SUITE_P(TextDuration, TextDurationSource, ::testing::ValuesIn(kSources), CaseName());

// ---------------------------------------------------------------------------------------------------------
// "+" and "-".

TEST(TextDuration, PlusAndMinusStepItSaySoAndKeepItForTheNextRun)
{
    DurationWorld t;
    t.folder.write("config.ini", "[Skin]\r\nSkin=haupt\r\n[Optionen]\r\nTextdauer=1,2\r\n");
    buildWindow(t.g());
    wireEvents(t.g(), &editorEvents());
    ASSERT_DOUBLE_EQ(t.g().aids.textDuration, 1.2);

    struct Press {
        int keyCode, shift;
        double factor;
        QString said;
    };
    const Press kPresses[] = {
        {KeyCode::Plus, 0, 1.5, "Textdauer: 1,5-fach"}, // from between two steps to the next one up
        {KeyCode::Plus, ShiftMask::Shift, 2, "Textdauer: 2-fach"}, // "+" above "=" comes with Shift
        {KeyCode::Minus, 0, 1.5, "Textdauer: 1,5-fach"},
        {KeyCode::Minus, 0, 1, "Textdauer: 1-fach"},
        {KeyCode::Minus, 0, 0.75, "Textdauer: 0,75-fach"},
        {KeyCode::Minus, 0, 0.5, "Textdauer: 0,5-fach"},
        {KeyCode::Minus, 0, 0.5, "Textdauer: 0,5-fach (kürzer geht es nicht)"},
    };
    for (const Press& p : kPresses) {
        SCOPED_TRACE(p.said.toStdString());
        EXPECT_TRUE(t.key(p.keyCode, p.shift));
        EXPECT_DOUBLE_EQ(t.g().aids.textDuration, p.factor);
        EXPECT_EQ(t.status(), p.said);
        EXPECT_EQ(t.statusTime(), statusDisplayTime(t.g(), p.said, 0)) << "the notice itself with the new factor";
        EXPECT_GT(t.statusTime(), 0);
    }
    EXPECT_TRUE(t.kept().contains("Textdauer=0,5")) << t.kept().toStdString();
    EXPECT_FALSE(QFile::exists(t.folder.realPath("einstellungen.ini"))) << "the game's folder stays the game's";

    for (int i = 0; i < 9; ++i) // eight steps up, and one more
        t.key(KeyCode::Plus);
    EXPECT_DOUBLE_EQ(t.g().aids.textDuration, 5);
    EXPECT_EQ(t.status(), "Textdauer: 5-fach (länger geht es nicht)");

    TestGame next(t.folder.path());
    buildWindow(next.game);
    EXPECT_DOUBLE_EQ(next.game.aids.textDuration, 5) << "the next run over the same game keeps the player's factor";
}

TEST(TextDuration, ATextBoxTypesPlusAndMinus)
{
    DurationWorld t;
    t.start();
    wireEvents(t.g(), &editorEvents());
    t.g().frmMain.setFocus(&t.g().frmMain.Text1);
    EXPECT_FALSE(t.key(KeyCode::Plus));
    EXPECT_DOUBLE_EQ(t.g().aids.textDuration, 1);
    EXPECT_TRUE(t.kept().isEmpty());
}

} // namespace
