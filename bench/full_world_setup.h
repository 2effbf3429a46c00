#pragma once
// The set-up the benchmarks on the build's generated full-size world share.

class CWorldDatabase;

// Starts the engine system and the game arena, makes the world database
// and points it at the full-size world (with its battlefield rows read).
// The home folder is a fresh one under the temp directory, named
// <homePrefix><process id>, so runs side by side do not share settings.
// Call once per program; no scenario is read yet.
CWorldDatabase* OpenFullWorld(const char* homePrefix);
