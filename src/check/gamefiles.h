// The game folder as the checker reads it: the sections and keys of its profile files in file order, the
// places, items, skins and achievements it holds. Everything goes through the data layer (profile files,
// game paths), so the checker finds what the game finds and nothing else; nothing here writes.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// The sections and keys of one profile file in the order they stand, each name once (the first of
// several, as the profile reader takes it). A missing file has none.
class ProfileLayout {
public:
    ProfileLayout() = default;
    explicit ProfileLayout(const QString& path); // program folder + game name

    const QStringList& sections() const { return sections_; }
    bool hasSection(const QString& section) const;
    QStringList keys(const QString& section) const;
    // Positions for ordering findings; -1 when the name is not there.
    int sectionOrder(const QString& section) const;
    int keyOrder(const QString& section, const QString& key) const;

private:
    QStringList sections_;
    QHash<QString, int> sectionIndex_;        // case-folded
    QList<QStringList> keys_;                 // per section, as written
    QList<QHash<QString, int>> keyIndex_;     // per section, case-folded
};

// Sections of the script file that are no places.
bool isScriptSection(const QString& section);

// A file or folder of the game that is a symbolic link out of the game folder.
struct LinkOut {
    QString name;   // game name: "\skins\wald.fim"
    QString target; // where it leads, every link resolved
    bool folder = false;
};

class GameFiles {
public:
    explicit GameFiles(QString programFolder);

    const QString& folder() const { return folder_; }
    QString path(const QString& name) const { return folder_ + name; }
    QString scriptFile() const { return path(QStringLiteral("\\data\\skript.txt")); }

    // Whether a game file exists, matched as the game matches it (without regard to case, never outside).
    bool exists(const QString& name) const;
    // The names of the files in a game folder ("\data\objekte") whose names end in the suffix (".jpg"),
    // without it, in code-point order; matched without regard to case.
    QStringList filesIn(const QString& folder, const QString& suffix) const;

    // The layout of a profile file, read once.
    const ProfileLayout& layout(const QString& name) const;
    const ProfileLayout& script() const { return layout(QStringLiteral("\\data\\skript.txt")); }

    // What the game reads for an entry of the script file (cut to 254 characters), and what stands there.
    QString scriptValue(const QString& section, const QString& key) const;
    QString scriptValueUncut(const QString& section, const QString& key) const;

    // Place ids: the place sections of the script file in file order, then the place pictures without a
    // section.
    QStringList places() const;
    bool isPlace(const QString& id) const;
    // The number of objects of a place: its Image entries from Image1 up to the first missing or empty one.
    int imageCount(const QString& id) const;

    QStringList skins() const;              // \skins\*.fim without ".fim"
    QStringList itemPictures() const;       // \data\objekte\*.jpg without ".jpg"
    QStringList achievements() const;       // the ids in \data\achievements\verweise.dat
    QString achievementEntry(const QString& id) const;
    // The links of the game folder that lead out of it, in name order: the game reads through them (a game
    // may share pictures with another), but never writes there. Links that lead nowhere are not listed; the
    // checks of the files they stand for find those missing.
    QList<LinkOut> linksLeavingTheGame() const;

private:
    QString folder_;
    mutable QHash<QString, std::shared_ptr<ProfileLayout>> layouts_;
    mutable std::shared_ptr<QStringList> places_;
};
