#pragma once
// Officers who leave a clan that lost a castle, the historical renames of
// officers and castles by date, and the castles an officer acts from and
// lives in. (The demotion of an officer's merit, DemoteMerit:
// officer_affiliation.h.)

#include <cstdint>

class bushou;
class castle;
class daimyou;

// After the loser lost a castle to the conqueror, officers of the loser
// without a post and of low loyalty (script parameter 998) may leave it,
// as many as script parameter 999 says, the least loyal first.
void LoseOfficersAfterDefeat(daimyou* loser, daimyou* conqueror);

// A dated rename: target (officer 0-6132 or castle 0-349), kind (0 officer,
// 1 castle), the two name values before and after (officer: family and
// given name ids; castle: name index and type), the year (-1: never) and
// month from which it holds, and the two scenario base values.
struct RenameScheduleRow {
  int32_t target;
  int32_t kind;
  int32_t before[2];
  int32_t after[2];
  int32_t year;
  int32_t month;
  int32_t base[2];
};
extern const RenameScheduleRow RenameSchedule[];
extern const int32_t kRenameScheduleRows;
// The renames whose date has come by the year and month, in table order
// (later ones win), while no phase or the title's phase is current; true
// when one was applied.
bool ApplyDatedRenames(int32_t year, int32_t month);
// Every row's names as the scenario starts them (its base pair), under the
// same phase rule; a row later in the table wins. False when the phase
// rule or a missing world kept it from running.
bool RestoreInitialNames();

// Where the officer lives: a head officer's district castle, none for a
// tribe's man, a lord's home castle, his own castle, else the castle of
// his unit or duty. Null for an invalid officer.
castle* GetResidenceCastle(const bushou* officer);
// (The castle he acts from, bushou::GetActingCastle: bushou.h.)
