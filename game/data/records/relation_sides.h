#pragma once
// The upkeep of each side of a relation: the envoys' monthly step, the
// daily pick of each side's lord-to-lord record, both sides reset on a
// hostile contact, the end of a reinforcement with the recall of the
// armies sent for it, and the matrix's overlord entry.

#include <cstdint>

class daimyou;
class DiplomacyMatrix;
class gaikou_relation;

// Merit an envoy earns each month at his post.
inline constexpr int32_t kEnvoyMeritParam = 640;

// Monthly handler 32: every valid relation's envoys, side 0's clan first.
void RunMonthlyEnvoySteps();
// The monthly step of the clan's envoy at the other clan.
void EnvoyMonth(gaikou_relation* relation, daimyou* clan, daimyou* other);
// Hour handler 18 (hour 2): each pair's sides whose lord-to-lord record
// still runs pick their record anew.
void RunDailyLordRecordPick();
// The first running record (lord-record order) from a's lord to b's lord
// becomes a's side record.
void PickLordRecord(daimyou* a, daimyou* b);
// Once a day per pair: allies secure their borders, trust falls to 0 on
// both sides and both envoys are withdrawn.
void OnHostileContact(daimyou* a, daimyou* b);
// Clan p's reinforcement ends: its side emptied, the other clan's deployed
// armies aimed at p turn back.
void ClearReinforcement(gaikou_relation* relation, daimyou* p);
// The vassal's overlord entry (none allowed) when the vassal is valid.
void SetOverlordEntry(DiplomacyMatrix* matrix, daimyou* overlord, daimyou* vassal);
