// The report as tools and authors read it: the JSON shape with its findings and what playing found, and the
// German text with one finding a line, each with its file, section, entry and field, the summary last.
#include "support/checkgame.h"
#include "language/commands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace checktest;

// A game with one error (a missing sound), a dead end (the lever locks the door for good) and an end.
CheckReport lockedGame()
{
    CheckGame game({"[01]", "Image1=" + image(), "Name1=Hebel", "Aktion1=Mult2;bflg%9%True;playknarz",
                    "Image2=" + image("b.png"), "Name2=Tür", "Aktion2=wenn|bflag-|9|lade02|mesgZu.", "[02]",
                    "Image1=" + image(), "Name1=Ausgang", "Aktion1=ende"},
                   {"01", "02"});
    return game.check(true);
}

TEST(Report, JsonHoldsTheFindingsAndWhatPlayingFound)
{
    const QJsonObject root = QJsonDocument::fromJson(reportJson(lockedGame())).object();

    const QJsonArray findings = root["findings"].toArray();
    ASSERT_EQ(findings.size(), 2);
    // The dead end stands at the place, before the place's entries.
    const QJsonObject error = findings[1].toObject();
    EXPECT_EQ(error["severity"].toString(), "error");
    EXPECT_EQ(error["file"].toString(), "\\data\\skript.txt");
    EXPECT_EQ(error["section"].toString(), "01");
    EXPECT_EQ(error["entry"].toString(), "Aktion1");
    EXPECT_EQ(error["field"].toInt(), 3);
    EXPECT_TRUE(error["message"].toString().contains("knarz.wav"));
    const QJsonObject dead = findings[0].toObject();
    EXPECT_EQ(dead["severity"].toString(), "warning");
    EXPECT_TRUE(dead["entry"].isNull());
    EXPECT_TRUE(dead["field"].isNull());
    EXPECT_EQ(dead["walkthrough"].toArray().size(), 1);

    const QJsonObject e = root["exploration"].toObject();
    EXPECT_TRUE(e["complete"].toBool());
    EXPECT_EQ(e["states"].toInt(), 3);
    EXPECT_EQ(e["places"].toObject()["reached"].toArray(), QJsonArray({"01", "02"}));
    const QJsonObject end = e["end"].toObject();
    EXPECT_TRUE(end["present"].toBool());
    EXPECT_TRUE(end["reachable"].toBool());
    const QJsonArray way = end["walkthrough"].toArray();
    ASSERT_EQ(way.size(), 2);
    const QJsonObject first = way[0].toObject();
    EXPECT_EQ(first["place"].toString(), "01");
    EXPECT_EQ(first["object"].toInt(), 2);
    EXPECT_TRUE(first["item"].isNull());
    EXPECT_EQ(first["action"].toString(), "click");
    EXPECT_EQ(e["deadEnds"].toArray().size(), 1);
    EXPECT_EQ(e["deadEnds"].toArray()[0].toObject()["place"].toString(), "01");
    EXPECT_EQ(root["summary"].toObject()["exitStatus"].toInt(), 1);
}

TEST(Report, TextHasOneFindingALineAndTheSummaryLast)
{
    const QStringList lines = reportText(lockedGame()).trimmed().split('\n');
    EXPECT_TRUE(lines.contains("Fehler   \\data\\skript.txt [01] Aktion1, Feld 3: Befehl „playknarz“: Die Datei "
                               "\\data\\sound\\knarz.wav fehlt; es ist nichts zu hören."))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("         Weg: 01: Objekt 1 anklicken")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("   2. 02: Objekt 1 anklicken")) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.back(), "Ergebnis: 1 Fehler, 1 Warnung; das Ende ist erreichbar.");
}

TEST(Report, AFolderWithoutGameSaysSoAndNothingElse)
{
    GameFolder empty;
    const CheckReport report = checkGame(gameCommands(), empty.path());
    EXPECT_EQ(report.exitStatus(), 2);
    EXPECT_TRUE(reportText(report).contains("kein Spiel"));
    EXPECT_TRUE(QJsonDocument::fromJson(reportJson(report)).object().contains("error"));
}

} // namespace
