// Start-up: the load event of the main window, the sequence that builds the window from the skin named in
// config.ini, scales it, runs the start script and shows place "01".
#pragma once

struct Game;

// Runs the start-up sequence; errors go to the caller (the event boundary makes them fatal).
void startUp(Game& g);
