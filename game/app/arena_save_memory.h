#pragma once
// Connects the save archive to the game arena: the archive takes its save
// heap from the arena's large block and its long-string scratch from arena
// category 26. The archive's library lies below the arena's, so the arena
// is handed to it through this binding, installed once at start-up after
// InitArena.

// Installs the binding (idempotent).
void InstallArenaSaveMemory();
