#pragma once
// The AI manager as start-up makes it.

// Creates the AI manager (arena category 29) and loads its two tree packs.
void CreateAIManager(const char* firstPack, const char* secondPack);
