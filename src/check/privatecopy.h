// A private copy of a game folder in a temporary folder of its own, for the exploration to play in: the game
// writes into its folder while it runs (skin switching parks the inventory in \data\INV.ini), and the game
// being checked must stay untouched. Sounds, videos and music are copied as empty files of the same names,
// since the game's code only asks whether they are there. The copy goes when this does.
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
