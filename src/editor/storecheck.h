// The code panel's check before its store question: the code of a mode that holds a script is judged by the
// game checker's own script check (check/scripts.h), as if it stood in the entry the mode writes
// (scriptSiteOf, codemodes.h), as the code box's findings judge it while it is typed: the same words and
// fields, the same references (places that exist, special scripts, items, flags in range). What it finds is
// listed in the question in German; storing anyway stays possible.
#pragma once

#include "game/codepanelmode.h"

#include <QString>
#include <QStringList>

struct Game;

// One line a finding, as the code box lists them ("Fehler – Feld Ort: …"), in the order of the text; empty
// for a mode that holds no script, for empty code and for code without findings.
QStringList storeCheckFindings(Game& g, CodePanelMode mode, const QString& code);
