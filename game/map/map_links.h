#pragma once
// The strategy map's side of the links the lower layers reach it through:
// the world's map link (points, pieces, highlight, redraw).

// Hands the map's links down (start-up, once).
void InstallMapLinks();
