#pragma once
// The world's side of the links the layers below reach it through: the
// system services' world link (the loaded game's play data, district names,
// downloadable message files), the game day of keyed random draws and the
// save write-out of the worker thread's save jobs.

// Hands the world's links down (start-up, once).
void InstallDataLinks();
