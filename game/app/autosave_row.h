#pragma once
// The monthly autosave row: the automatic save attempted at every month
// change (the save layer decides by game option 66 whether one is due).

// Attempts the automatic save; nothing when the save layer declines.
void RunAutosaveRow();
