#pragma once
// The screens' side of the links the lower layers reach them through: the
// world's screens link (the main UI's log panels, the map HUD, the
// selections, the proposal screens, the officer editor's store) and the
// options screens' default rows.

// Hands the screens' links down (start-up, once).
void InstallScreensLinks();
