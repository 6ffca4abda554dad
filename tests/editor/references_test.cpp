// Deleting an object without breaking the game: the references to the objects above it (the place's Unload
// rules, "item" and "unlo" wherever they run on the place: its own scripts, special scripts that only it
// runs, another place's script after it loads this place, an "unlo" tied to the place by its flag) are
// listed before the deletion's own question and, with "Ja", renumbered with their objects; a reference to
// the deleted object, one in a special script that other places run too and one that runs wherever the
// player is are listed or left alone, never rewritten. "Nein" deletes as before, "Abbrechen" changes
// nothing. Whole files compared byte for byte, one undo step, and the item use played afterwards.
#include "editor/references.h"

#include "data/profile.h"
#include "editor/placeeditor.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "language/commands.h"
#include "support/case_name.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString entryOf(int n) { return image(n * 10, n * 5, "a.png"); }

// Place 01 has objects 1 to 5 and deletes object 3; place 02 has objects of its own with the same numbers.
// [Start] ties flag 805 to 01 (its rule 805%5) and 804 to 02. "Überall" runs on 01 and on 02, "NurHier" on
// 01 only, "Niemand" nowhere, and the item script wherever the player stands.
QStringList before()
{
    return {"[Start]",
            "Start=Mult3;unlo%4%804;unlo%5%805;bflg%1%True",
            "[01]",
            "Onload=playonload",
            "Unload=801%4;802%2;806%3;805%5",
            "Image1=" + entryOf(1),
            "Image2=" + entryOf(2),
            "Image3=" + entryOf(3),
            "Image4=" + entryOf(4),
            "Image5=" + entryOf(5),
            "Name3=Rose",
            "Name4=Seilbaum",
            "Aktion1=play1",
            "Aktion2=unlo%2%802",
            "Aktion3=Mult2;lade02;unlo%3%820",
            "Aktion4=extrNurHier",
            "Aktion5=wenn|bflag+|1|unlo%5%805|extrÜberall",
            "Itemsuche=Mult4;item4%Seil%40%True%nix;item5%Stein%41%False%extrNurHier;item2%Karte%42%False%nix;"
            "item3%Rose%43%False%nix",
            "[02]",
            "Unload=804%4",
            "Image1=" + entryOf(7),
            "Image2=" + entryOf(8),
            "Image3=" + entryOf(9),
            "Image4=" + entryOf(6),
            "Aktion1=extrÜberall",
            "Aktion2=lade01",
            "Aktion3=Mult2;lade01;unlo%4%801",
            "Aktion4=Mult2;lade01;unlo%5%807",
            "Itemsuche=item4%Seil%50%True%nix",
            "[Sonderaktionen]",
            "NurHier=Mult2;unlo%4%801;playx",
            "Überall=unlo%5%803",
            "Niemand=unlo%5%830",
            "[Items]",
            "Karte=unlo%5%840"};
}

// The deletion alone: Images, scripts and names above 3 one down, nothing else.
QStringList deletedAlone()
{
    QStringList lines = before();
    auto set = [&](const QString& key, const QString& value) {
        const qsizetype i = lines.indexOf(QRegularExpression("^" + QRegularExpression::escape(key) + "=.*"));
        if (value.isNull())
            lines.removeAt(i);
        else
            lines[i] = key + "=" + value;
    };
    set("Image3", entryOf(4));
    set("Image4", entryOf(5));
    set("Image5", QString());
    set("Name3", "Seilbaum");
    set("Name4", QString());
    set("Aktion3", "extrNurHier");
    set("Aktion4", "wenn|bflag+|1|unlo%5%805|extrÜberall");
    set("Aktion5", QString());
    return lines;
}

// With "Ja": the references to objects 4 and 5 of place 01 move with them.
QStringList deletedWithReferences()
{
    QStringList lines = deletedAlone();
    auto replace = [&](const QString& from, const QString& to) {
        const qsizetype i = lines.indexOf(from);
        ASSERT_GE(i, 0) << from.toStdString();
        lines[i] = to;
    };
    replace("Start=Mult3;unlo%4%804;unlo%5%805;bflg%1%True", "Start=Mult3;unlo%4%804;unlo%4%805;bflg%1%True");
    replace("Unload=801%4;802%2;806%3;805%5", "Unload=801%3;802%2;806%3;805%4");
    replace("Aktion4=wenn|bflag+|1|unlo%5%805|extrÜberall", "Aktion4=wenn|bflag+|1|unlo%4%805|extrÜberall");
    replace("Itemsuche=Mult4;item4%Seil%40%True%nix;item5%Stein%41%False%extrNurHier;item2%Karte%42%False%nix;"
            "item3%Rose%43%False%nix",
            "Itemsuche=Mult4;item3%Seil%40%True%nix;item4%Stein%41%False%extrNurHier;item2%Karte%42%False%nix;"
            "item3%Rose%43%False%nix");
    replace("Aktion3=Mult2;lade01;unlo%4%801", "Aktion3=Mult2;lade01;unlo%3%801");
    replace("Aktion4=Mult2;lade01;unlo%5%807", "Aktion4=Mult2;lade01;unlo%4%807");
    replace("NurHier=Mult2;unlo%4%801;playx", "NurHier=Mult2;unlo%3%801;playx");
    return lines;
}

QByteArray fileOf(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toLatin1(); }

const QString kListed = QStringLiteral(
    "Image 3 wird gelöscht, und die Objekte darüber rücken um eine Nummer nach unten. Diese Verweise nennen "
    "Objekte von Bild 01 mit ihrer Nummer:\n"
    "\n[01] Unload: Regel „801%4“ – Image 4 wird Image 3"
    "\n[01] Unload: Regel „806%3“ – nennt das gelöschte Image 3 selbst und bleibt, wie es ist"
    "\n[01] Unload: Regel „805%5“ – Image 5 wird Image 4"
    "\n[01] Aktion5: „unlo%5%805“ – Image 5 wird Image 4"
    "\n[01] Itemsuche: „item4%Seil%40%True%nix“ – Image 4 wird Image 3"
    "\n[01] Itemsuche: „item5%Stein%41%False%extrNurHier“ – Image 5 wird Image 4"
    "\n[01] Itemsuche: „item3%Rose%43%False%nix“ – nennt das gelöschte Image 3 selbst und bleibt, wie es ist"
    "\n[02] Aktion3: „unlo%4%801“ – Image 4 wird Image 3"
    "\n[02] Aktion4: „unlo%5%807“ – Image 5 wird Image 4"
    "\n[Start] Start: „unlo%5%805“ – Image 5 wird Image 4"
    "\nund 2 weitere"
    "\n\n„Ja“ rückt die Nummern mit ihren Objekten, „Nein“ lässt sie, wie sie sind.\nVerweise anpassen?");

const QString kQuestion = QStringLiteral("Sicher, dass sie diesen Code unwiederruflich aus dem skript löschen wollen?");

struct AnswerCase {
    const char* name;
    int references; // the answer to the first box
    int deletion;   // and to the deletion's own question, when it comes
    QStringList after;
    int boxes;
    QString status;
};

const AnswerCase kAnswers[] = {
    {"Ja renumbers the references with their objects", MsgResult::Yes, MsgResult::Ok, deletedWithReferences(), 2,
     "Imagecode und Aktionscode gelöscht... 9 Verweise angepasst."},
    {"Nein deletes as before and leaves the references", MsgResult::No, MsgResult::Ok, deletedAlone(), 2,
     "Imagecode und Aktionscode gelöscht..."},
    {"Abbrechen changes nothing and asks no more", MsgResult::Cancel, MsgResult::Ok, before(), 1, ""},
    {"Ja, then Abbrechen in the deletion's question, changes nothing", MsgResult::Yes, MsgResult::Cancel, before(), 2,
     ""},
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class DeleteReferences : public testing::TestWithParam<AnswerCase> {};

TEST_P(DeleteReferences, AsksFirstAndWritesTheFileTheAnswerSays)
{
    const AnswerCase& c = GetParam();
    EditorGame game(before());
    game.platform().clearBoxes();
    game.platform().answerNext(c.references);
    game.platform().answerNext(c.deletion);
    game.chooseForObject(3, "mnuImagedel");

    ASSERT_EQ(int(game.platform().boxes().size()), c.boxes) << game.platform().boxTexts().join(" | ").toStdString();
    const HeadlessPlatform::ShownBox& first = game.platform().boxes()[0];
    EXPECT_EQ(first.text, kListed);
    EXPECT_EQ(first.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(first.title, "Image löschen");
    if (c.boxes == 2) {
        EXPECT_EQ(game.platform().boxes()[1].text, kQuestion);
    }
    EXPECT_EQ(QString::fromLatin1(game.script()), QString::fromLatin1(fileOf(c.after)));
    EXPECT_EQ(game.status(), c.status);
}

INSTANTIATE_TEST_SUITE_P(References, DeleteReferences, testing::ValuesIn(kAnswers), CaseName());

TEST(DeleteReferences, OneUndoPutsEverythingBack)
{
    EditorGame game(before());
    game.platform().answerNext(MsgResult::Yes);
    game.deleteObject(3);
    ASSERT_EQ(game.script(), fileOf(deletedWithReferences()));
    game.undo();
    EXPECT_EQ(game.script(), fileOf(before()));
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(DeleteReferences, TheItemUseStillHitsItsObjectAfterwards)
{
    EditorGame game(before());
    game.platform().answerNext(MsgResult::Yes);
    game.deleteObject(3);
    changeInventory(game.g(), true, "Seil");
    pickUpItem(game.g(), 1);
    ASSERT_TRUE(game.g().frmMain.Itembenutzung);
    // The rope was for the old object 4, which is object 3 now.
    Control& object = game.object(3);
    game.platform().mouseDown(object, MouseButton::Left, 15, 15);
    game.platform().mouseUp(object, MouseButton::Left, 15, 15);
    EXPECT_TRUE(game.g().state.bflag[40]);
    EXPECT_FALSE(game.g().frmMain.Itembenutzung) << "used up";
}

// ---- the search on its own: what counts as naming an object of the place

struct SearchCase {
    const char* name;
    QStringList script;
    QStringList found; // "section key number", in the order found
};

const SearchCase kSearches[] = {
    {"the objects of item and unlo, not flags or counters",
     {"[01]", "Aktion1=Mult3;item2%Seil%3%True%nix;unlo%4%805;bflg%6%True"}, {"01 Aktion1 2", "01 Aktion1 4"}},
    {"in branches, follow-ups and after-video scripts",
     {"[01]", "Aktion1=wenn|bflag+|1|unlo%2%801|Mult2;playx;unlo%3%802", "Itemsuche=item4%Seil%3%True%extrA",
      "Aktion2=plvi#film#True#unlo%6%804", "[Sonderaktionen]", "A=unlo%5%803"},
     {"01 Aktion1 2", "01 Aktion1 3", "01 Itemsuche 4", "01 Aktion2 6", "Sonderaktionen A 5"}},
    {"a follow-up is cut at its \"%\" as the game cuts it", {"[01]", "Itemsuche=item4%Seil%3%True%unlo%5%803"},
     {"01 Itemsuche 4"}},
    {"not in interval steps, which run wherever the player is then",
     {"[01]", "Aktion1=intr%5%unlo%2%801%3%unlo%3%802"}, {}},
    {"after a lade the sequence acts on the place loaded",
     {"[01]", "Aktion1=Mult3;unlo%1%801;lade02;unlo%2%802", "[02]", "Aktion1=Mult2;lade01;unlo%3%803"},
     {"01 Aktion1 1", "02 Aktion1 3"}},
    {"after a special script that may load a place nothing is known",
     {"[01]", "Aktion1=Mult2;extrWeg;unlo%2%801", "[Sonderaktionen]", "Weg=wenn|bflag+|1|lade02|playx"}, {}},
    {"a special script run from this place alone", {"[01]", "Aktion1=extrA", "[Sonderaktionen]", "A=extrB", "B=unlo%2%801"},
     {"Sonderaktionen B 2"}},
    {"an Unload rule's object, with blanks around it", {"[01]", "Unload=801% 2 ;x%3;802%"}, {"01 Unload 2"}},
    {"numbers in the start and item scripts by the flag of this place's rule",
     {"[Start]", "Start=Mult2;unlo%2%801;unlo%3%802", "[01]", "Unload=801%2", "[02]", "Unload=802%3", "[Items]",
      "Seil=unlo%2%801"},
     {"01 Unload 2", "Start Start 2", "Items Seil 2"}},
    {"a flag that two places' rules use ties nothing",
     {"[Start]", "Start=unlo%2%801", "[01]", "Unload=801%2", "[02]", "Unload=801%2"}, {"01 Unload 2"}},
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class ReferenceSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(ReferenceSearch, FindsWhatNamesAnObjectOfThePlace)
{
    const SearchCase& c = GetParam();
    GameFolder folder;
    const QString file = folder.write("data/skript.txt", c.script.join("\r\n") + "\r\n");
    QStringList found;
    for (const ObjectReference& r : objectReferences(gameCommands(), folder.path() + "\\data\\skript.txt", "01")) {
        found << QStringLiteral("%1 %2 %3").arg(r.section, r.key).arg(r.number);
        const QString value = readIniUncut(folder.path() + "\\data\\skript.txt", r.section, r.key);
        EXPECT_EQ(value.mid(r.at, r.length), QString::number(r.number)) << "the digits stand where it says";
    }
    EXPECT_EQ(found, c.found);
    (void)file;
}

INSTANTIATE_TEST_SUITE_P(References, ReferenceSearch, testing::ValuesIn(kSearches), CaseName());

} // namespace
