#pragma once
// The districts' daily work on the game clock: the sweep over a quarter
// of the castles an hour (hours 1-4), each district's daily step (its
// development countdown, its fief tasks, the announcement of its full
// development and the player's tenure notices), the plot discovery of
// hour 5, the outbreak of uprisings and the choice of the village kind a
// development task builds.

#include <cstdint>
#include <vector>

class castle;
class daimyou;
class province;
struct DistrictActionContext;

// ---- The daily sweep ----
// Hour 1-4: the castles of the world's castle list from (hour - 1) x
// quarter on, quarter = (castles + 3) / 4 of them, each with the daily
// step of every valid district it controls.
void DailyProvinceSweep(int32_t hour);
// The first castle and the end (exclusive) of the hour's quarter of n
// castles.
void CastleQuarterRange(int32_t n, int32_t hour, int32_t* first, int32_t* end);
// The daily step of the context's district.
void ProvinceDailyStep(const DistrictActionContext& context);
// The fief tasks of the context's district for the day: counted down,
// the run-out ones carried out and rewarded, the war footing tested, the
// finished slots chosen anew.
void AdvanceTasks(const DistrictActionContext& context, int32_t developmentDone);
// The notice of a holder's tenure: 80081 at 720 days, 80082 at 1,800,
// 80083 at 3,600; -1 on any other day.
int32_t TenureNoticeMessage(int32_t days);

// The castle's tendency mask: none unless it is in play; class 1 (1, 1,
// 1, 0), class 2 (0, 1, 1, 1), any other (0, 0, 0, 1).
void GetTendencyMask(const castle* target, int32_t out[4]);
// The village slots a development task of the context works on: (0, 4)
// or (5, 9), by the first active tendency that prefers fields (0) or
// markets (1), else (5, 9) once a field or market is developed.
void GetDevelopSlotRange(const DistrictActionContext& context, int32_t* first, int32_t* last);
// A district of the castle without a holder may be taken by its corps.
bool HasFreeFiefForCorps(const castle* target);

// ---- Plots ----
// Hour 5: every district under a plot not yet discovered is checked.
void PlotDiscoverySweep();
// The plot against the district is discovered, foiled or goes on.
void CheckPlotDiscovery(province* target);

// ---- Uprisings and development ----
// Every valid district of the list not excluded by its group rises; the
// player is told of his own (fromTask: raised by a fief task).
void BreakOutUprisings(const std::vector<province*>& districts, int32_t fromTask);
// The player's district (or his castle's whole area) has just been fully
// developed: its map-log entry and map effect.
void AnnounceFullyDeveloped(province* district);
// The settlement type (0-99) a development task builds in the district:
// the controlling castle's policy preference, else a draw weighted by
// script parameter 1033; -1 when nothing can be picked.
int32_t PickDevelopmentKind(province* district);
