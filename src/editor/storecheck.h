// The code panel's check before its store question: the code a mode stores as a script is judged by the
// game checker's own script check (check/scripts.h), as if it stood in the entry the mode writes: the same
// words and fields, the same references (places that exist, special scripts, items, flags in range). What it
// finds is listed in the question in German; storing anyway stays possible.
#pragma once

#include "game/codepanelmode.h"

#include <QString>
#include <QStringList>

struct Game;

// One line a finding, "Fehler: …" or "Warnung: …", in the order of the text; empty for a mode that stores no
// script, for empty code and for code without findings.
QStringList storeCheckFindings(Game& g, CodePanelMode mode, const QString& section, const QString& key,
                               const QString& code);
