#pragma once
// The events' side of the links the lower layers reach them through: the
// world's events link (the engine's state in a save, the timed events, the
// refresh and start steps).

// Hands the events' links down and makes the event manager (start-up,
// once).
void InstallEventsLinks();
