#pragma once
// The UI toolkit's side of the links the lower layers reach it through: the
// world's UI link (the HUD's log state in a save, message-log lines, the
// information lists, the monthly report).

// Hands the toolkit's links down (start-up, once).
void InstallUiLinks();
