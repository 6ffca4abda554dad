// The script language of the game: its twenty command words in one table, each with the handler that does
// its work by calling the subsystem it belongs to (places, items, skins, achievements, sounds and videos,
// flags, the status line). The table stands above those subsystems and is handed to the interpreter below
// them with the game (Game::commands), so that scene loading and clicking run scripts without the
// interpreter knowing of them. Whoever makes a Game for the game's own scripts passes gameCommands().
#pragma once

struct CommandTable;

const CommandTable& gameCommands();
