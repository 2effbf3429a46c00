#pragma once
// The strategic AI's services that the world's refresh and the start of a
// campaign call (the AI scheduler and its corps evaluation), and the
// facility chooser the castles ask.

#include <cstdint>
#include <vector>

class castle;
class facility;
class gundan;

void EvaluateCorps(gundan* corps, int32_t mode);
// The AI scheduler's planning step before play starts.
void RunAiPreStartPlanning(gundan* corps);
// The facility type (0-49) the castle should build next after those
// already chosen; -1 for none.
int32_t ChooseFacilityToBuild(castle* target, int32_t mode, int32_t arg, const std::vector<const facility*>& chosen);
