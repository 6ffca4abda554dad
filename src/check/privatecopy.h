// A private copy of a game folder in a temporary folder of its own (in memory where the system has a folder
// for that), for the exploration to play in: the game
// writes into its folder while it runs (skin switching parks the inventory in \data\INV.ini), and the game
// being checked must stay untouched. Its profile files (.ini, .txt, .fim, .dat), which the game may write,
// are copied; sounds, videos and music become empty files of the same names, since the game's code only asks
// whether they are there; pictures and pointers, which the game only reads, are linked to the originals, so
// that they keep their age and decoded pictures are kept from their first load on (where a link cannot be
// made, they are copied). The copy goes when this does.
#pragma once

#include <QString>
#include <QTemporaryDir>

class PrivateCopy {
public:
    explicit PrivateCopy(const QString& gameFolder);
    bool isValid() const { return valid_; }
    // The copy's folder, without a final "/": the program folder of the game played in it.
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool valid_ = false;
};
