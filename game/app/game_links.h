#pragma once
// The start-up step that hands every layer's links down to the layers
// below it: the world's links to the map, the battle, the AI, the events,
// the screens, the toolkit and the application; the rules' object-reference
// kinds; the game's services to the application base; the hooks of the
// game's system utilities (the random generator's game day and battle
// counter, the quit wait, the worker's save jobs, the path warnings). The
// application runs it first; programs and tests that drive the game
// without the application object run it themselves. Idempotent.

void InstallGameLinks();
