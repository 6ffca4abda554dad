// The editor's name modes: "Namen bearbeiten", the last entry of an object's menu, and "Ortsnamen
// bearbeiten", the last of the place's, open the code panel with the name as stored; the store button writes
// Name<n> or Name of the place on screen, closes the panel, and the edit history takes it back byte for byte.
// What a screen reader calls the object and the place follows the stored name.
#include "app/events.h"
#include "data/profile.h"
#include "editor/placeeditor.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace {

const QStringList kPlace = {"[01]",
                            "Name=Die Lichtung",
                            "Image1=" + image(10, 20, "a.png"),
                            "Name1=Tor",
                            "Aktion1=play1",
                            "Image2=" + image(50, 60, "b.png"),
                            "Aktion2=play2",
                            "[02]",
                            "Image1=" + image(0, 0, "e.png")};

struct NameCase {
    const char* name;
    const char* menuEntry;
    int object; // whose menu opens it; 0: the place's menu
    QString title, subtitle, shown;
    QString stored; // what the author types
    QString key;
    QString description;
    QString readName; // what the screen reader calls it afterwards
};

const NameCase kCases[] = {
    {"an object's name", "mnuName", 1, "Image 1", "Name des Objekts", "Tor", "Altes Tor", "Name1",
     "Name von Image 1 gespeichert", "Altes Tor"},
    {"a name for an object that has none", "mnuName", 2, "Image 2", "Name des Objekts", "", "Stein", "Name2",
     "Name von Image 2 gespeichert", "Stein"},
    {"an object's name emptied: it is called by its picture again", "mnuName", 1, "Image 1", "Name des Objekts", "Tor",
     "", "Name1", "Name von Image 1 gespeichert", "a"},
    {"the place's name", "mnuOrtsname", 0, "Bild 01", "Name des Ortes", "Die Lichtung", "Die große Lichtung", "Name",
     "Name von Bild 01 gespeichert", "Die große Lichtung"},
};

class NameModes : public testing::TestWithParam<NameCase> {};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

TEST_P(NameModes, StoreTheNameAndUndoTakesItBack)
{
    const NameCase& c = GetParam();
    EditorGame t(kPlace);
    MainWindow& w = t.g().frmMain;
    const QByteArray before = t.script();
    if (c.object)
        t.chooseForObject(c.object, c.menuEntry);
    else
        t.platform().chooseMenuEntry(t.g().xtra, c.menuEntry);
    ASSERT_TRUE(w.Picture5.visible());
    EXPECT_EQ(w.Label5.caption(), c.title);
    EXPECT_EQ(w.Label6.caption(), c.subtitle);
    EXPECT_EQ(w.Text1.text(), c.shown);
    EXPECT_EQ(w.Command1.caption(), "eintragen");

    w.Text1.setText(c.stored);
    t.platform().answerNext(MsgResult::Ok);
    ASSERT_TRUE(t.platform().click(w.Command1));
    EXPECT_EQ(readIniUncut(t.g().scriptFile(), "01", c.key), c.stored);
    EXPECT_FALSE(w.Picture5.visible()) << "the panel closes";
    EXPECT_EQ(t.status(), "Code eingetragen...");
    Control& named = c.object ? t.object(c.object) : w.bild;
    EXPECT_EQ(named.accessible().name, c.readName);
    EXPECT_EQ(t.objects(), std::vector<int>({1, 2})) << "the place is not built again for a name";

    t.undo();
    EXPECT_EQ(t.script(), before);
    EXPECT_EQ(t.status(), "Rückgängig: " + c.description);
    t.redo();
    EXPECT_EQ(readIniUncut(t.g().scriptFile(), "01", c.key), c.stored);
    EXPECT_EQ(t.status(), "Wiederholt: " + c.description);
}

INSTANTIATE_TEST_SUITE_P(Editor, NameModes, testing::ValuesIn(kCases), CaseName());

TEST(NameModes, AreTheLastEntriesOfTheirMenus)
{
    EditorGame t(kPlace);
    const MenuForm& xtra = t.g().xtra;
    EXPECT_EQ(xtra.mnuAktionsmenü.entries.back().name, "mnuName");
    EXPECT_EQ(xtra.mnuAktionsmenü.entries.back().caption, "Namen bearbeiten");
    EXPECT_EQ(xtra.mnuCodemenü.entries.back().name, "mnuOrtsname");
    EXPECT_EQ(xtra.mnuCodemenü.entries.back().caption, "Ortsnamen bearbeiten");
}

TEST(NameModes, ANameIsOneLine)
{
    EditorGame t(kPlace);
    MainWindow& w = t.g().frmMain;
    const QByteArray before = t.script();
    t.chooseForObject(1, "mnuName");
    w.Text1.setText("Altes\nTor");
    t.platform().answerNext(MsgResult::Ok);
    ASSERT_TRUE(t.platform().click(w.Command1));
    EXPECT_EQ(t.script(), before);
    EXPECT_TRUE(w.Picture5.visible()) << "the name stays in the panel";
}

} // namespace
