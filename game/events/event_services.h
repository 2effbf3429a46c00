#pragma once
// The event engine and the event and talk player, as start-up, the frame
// step, the world's refresh and the start of a campaign call them.

// The event and talk player's start-up step.
void EventPlayerStartUp();
// The event scene's two scene-view updates.
void EventSceneUpdates();

// The event records' dependents emptied and registered again from the
// loaded events' conditions.
void RebuildEventLinks();
// The events dated before the current date settled (the talk player).
void SettlePastEvents();
// The flow scripts read, then the events prepared for play (only the
// milestone events kept in the play data's milestone mode).
void ReadFlowScriptsAndStart();
// Every listed event record that is live, enabled, not occurred and not
// impossible is made inactive (the caller tests option 9).
void ClearSelectedEventStartMarks();
// After a load: the flow scripts read again and the withdrawn story
// groups withdrawn again.
void ReloadFlowScriptsForPlay();
// The event engine's test of the end of the game.
void RunEventEndHook();
