#pragma once
// How a district's next fief task is chosen: the candidates drawn group by
// group with their weights, the task put into slot 0 with what it needs
// (the development kind, the plot flag on its target, the castle
// construction it starts) and the player's report of it.
// (The daily step of the tasks: district_sweep.h; the candidates a
// district offers: DistrictActionContext::CollectCandidates,
// world_collections.h.)

#include <cstdint>

class ActionCandidateList;
class province;
struct DistrictActionContext;

// The candidates in draw order: a type-0 candidate that repeats one of the
// district's tasks alone; else, by ascending grouping key, each group's
// candidates of positive weight (parameter 148; argument 1 for a repeated
// task) in weighted random order.
void DrawFiefTaskCandidates(const ActionCandidateList& candidates, ActionCandidateList& result, province* district);

// Slot 0 of the context's district takes the first drawn candidate (or
// is emptied when there is none); keepConstruction keeps a running castle
// construction there; noReport keeps it out of the log.
void ChooseNextTask(const DistrictActionContext& context, int32_t keepConstruction, int32_t noReport,
                    int32_t candidateMode);
// The same with the context of the district as it stands.
void ChooseNextFiefTask(province* district, int32_t keepConstruction, int32_t noReport, int32_t candidateMode);

// The castle standing in the district starts a construction for a fief
// task: type 20 upgrades the planned slot's facility, type 6 builds the
// planned new one. The slot, or 10 when nothing can be built.
int32_t StartCastleConstruction(province* district, int32_t type);
