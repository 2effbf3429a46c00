#pragma once
// The world database's view state and battle-mode queries, as the shell
// uses them.

#include <cstdint>

// Clears the officer and castle highlight lists and the view state.
void ClearHighlightSelections();
// When the world exists: clears the highlight lists, resets the view state
// and tells the world database.
void ReleaseWorldView(int32_t argument);
// The battle scene manager's state is not 0, 1, 2, 3, 10 or 11.
bool IsBattleModeActive();
// The battle scene manager's state is not 0.
bool IsBattleModeSet();
// Makes the world database singleton once.
void CreateWorldDatabase();
// The save layer's per-frame step.
void SaveDataFrameStep();
// Downloadable content: resets the tables, non-zero when a scan is to run;
// starts the scan thread; asks it to stop.
int32_t DlcScanPrepare();
void DlcScanStart(int32_t arg);
void DlcScanStop();
// Asks the scan to stop and waits until its thread has ended; the process
// may then end (the thread reads the registry until it stops).
void DlcScanShutdown();
// Copies resource entry 1550 into arena category 22 (once).
void LoadFixedTable1550();
