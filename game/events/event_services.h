#pragma once
// The event engine and the event and talk player, as start-up and the
// frame step call them.

// Creates the event-system state once.
void CreateEventManager();
// The event and talk player's start-up step.
void EventPlayerStartUp();
// The event scene's two scene-view updates.
void EventSceneUpdates();
