#pragma once
// The event engine and the event and talk player, as start-up and the
// frame step call them.

// Creates the event-system state once.
void CreateEventManager();
// The event and talk player's start-up step.
void EventPlayerStartUp();
// The event scene's two scene-view updates.
void EventSceneUpdates();

// What the world's refresh and the start of a campaign ask of the event
// system: the links between events and the world rebuilt, past events
// settled, the flow scripts read and the system started, the selected
// events' start marks cleared.
void RebuildEventLinks();
void SettlePastEvents();
void ReadFlowScriptsAndStart();
void ClearSelectedEventStartMarks();
