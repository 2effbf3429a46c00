#pragma once
// Small queries and spenders on world records that the screens, the
// proposals, the army and event rules and the list columns ask: a corps'
// and a castle's spending (with the player's statistics), the fief-task
// figures of a district, its live tribe and nearest district, an old
// province's control share, a log record's speaker, and whether two
// officers may wed.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class CWorldObject;
class bushou;
class castle;
class daimyou;
class gundan;
class kuni;
class logdata;
class province;
class settlement;
class tribe;
class kind34;
class ninmu;
class unit;
struct LordsOrderSlot;
struct MapCell;
struct ObjectRef;
struct ProvinceAnchor;
template <class T>
struct WeakRef;

// ---- Spending ----
// Funds = clamp(funds - amount, 0, 10,000,000); a negative amount raises
// them.
void SpendFunds(gundan* corps, int32_t amount);
// SpendFunds; a player's corps counts what it really spent under the
// statistics counter (none for -1).
void SpendFundsCounted(gundan* corps, int32_t amount, int32_t statKind);
// The castle's stock = max(0, stock - amount); the player's corps counts
// what was really spent. Answers the amount when statKind is -1, else 0.
int32_t SpendStock(castle* target, int32_t amount, int32_t statKind);

// ---- Adding ----
// The castle's stock + amount, held between min(0, cap) and max(0, cap)
// where cap is its stock capacity (EvalProvinceSum), stored through the
// stock setter; a player's corps counts the change (new - old) under the
// statistics counter (none for -1).
void AddStock(castle* target, int32_t amount, int32_t statKind);
// Funds = clamp(funds + amount, 0, 10,000,000); a player's corps counts
// the amount asked for (not the change) under the counter (none for -1).
void AddFundsCounted(gundan* corps, int32_t amount, int32_t statKind);
// The corps the record belongs to (the reference's corps); null.
gundan* GetCorpsOf(const ObjectRef& record);
// SpendFundsCounted on the corps the record belongs to.
void SpendFundsOf(const ObjectRef& record, int32_t amount, int32_t statKind);
// AddFundsCounted on the corps the officer serves.
void AddFundsOf(const bushou* officer, int32_t amount, int32_t statKind);
// The reserve of the corps the officer serves = clamp(reserve + amount,
// 0, 9,999,999); no statistic.
void AddFoodOf(const bushou* officer, int32_t amount);
// Appends {unit, its serial} to the district's armies here unless a live
// reference to that unit is there already.
void AddArmyHere(province* district, unit* army);

// ---- Fief-task figures ----
// The target of the first fief-task slot of type 0; -1.
int32_t GetDevelopTaskSlot(const province* district);
// The task parameter byte, signed.
int32_t GetTaskParameter(const province* district);
// Days left of fief-task slot 0-2; 3 answers the task parameter byte; 0
// above.
int32_t GetTaskDaysLeft(const province* district, int32_t slot);
// Target of slot 0-2; -1 above.
int32_t GetTaskTarget(const province* district, int32_t slot);
// The village slot is what the first task of type 0 or 8 works on.
bool IsSlotTaskTarget(const province* district, int32_t slot);
// No task of type 0 or 8 works on the village slot.
bool IsSlotFreeOfDevelopTask(const province* district, int32_t slot);
// A settlement's two figures (the first signed, the second unsigned); -1
// without a valid record.
int32_t GetSettlementFigureA(const settlement* record);
int32_t GetSettlementFigureB(const settlement* record);
// Effect 0-1 of the settlement in the district: kind 13 gives the bonus
// of the district's tribe once it is gone (and still exists), else 0;
// any other kind its own value.
int32_t GetSettlementEffectValue(const province* district, const settlement* record, int32_t effect);

// ---- Districts and old provinces ----
// The district's tribe unless it has none or it is gone.
tribe* GetLiveTribeOf(const province* district);
// The district whose grid cell lies nearest the cell (the lower index on
// a tie); null without districts.
province* FindNearestProvince(const MapCell& cell);
// 1 when the clan holds more than half of the old province's districts; 2
// when it does with its allies (withAllies); else 0.
int32_t GetControlShare(kuni* target, const daimyou* clan, const daimyou* ally, int32_t withAllies);
// The first army of the district's armies that is valid and stands at it.
unit* FindArmyAtDistrict(const province* district);
// The armies near the district: of the districts within steps + 1 steps,
// in list order, each live army of their armies-here lists that stands at
// its district within steps steps, or, on the move, whose current district
// lies within steps steps. out is emptied first.
void CollectArmiesNear(vlib::ptr_list<unit*>& out, province* district, int32_t steps);
// An army standing at the district belongs to a clan at war with the clan.
bool HasEnemyArmy(const province* district, const daimyou* clan);
// One of the district's four incoming-unit slots holds the unit.
bool HasIncomingUnit(const province* district, const unit* army);
// The district's four incoming-unit slots; null for no district.
WeakRef<unit>* GetIncomingUnitSlots(province* district);
// The district the unit is placed at holds it in an incoming-unit slot.
bool IsInPlacedProvinceSlots(const unit* army);
// Each incoming-unit slot of the district whose live unit is placed at
// another district is emptied; the unit loses its placed flag unless that
// district's incoming-unit slots hold it.
void PruneIncomingUnitSlots(province* district);
// The road of the district link joins its two districts both ways (each
// with the map's route value of the road between them, where the map has
// one and they are not joined yet); the link is no longer cut (flag bit 0).
void ConnectRoad(kind34* link);
// The slot is set and active, its target valid, no officer executes it,
// and the target's home castle and controlling castle have one owner.
bool IsOpenOwnGround(const LordsOrderSlot* slot);

// ---- Officers and records ----
// Whether a may wed b: a man and a woman, not close kin.
bool CanWed(const bushou* a, const bushou* b);
// A log record's subject officer, or officer 2798; subject n (0: or 2798,
// 1: as it is, else null).
bushou* GetSpeaker(const logdata* record);
CWorldObject* GetSubject(const logdata* record, int32_t n);

// ---- Shared accessors ----
class region;
// The old province (0-71) the district's old-province byte names, and its
// region; null above 71.
kuni* GetGroupOfObject(const province* district);
region* GetRegionOfObject(const province* district);
// The first district (index order) on map anchor n; null for an anchor
// beyond the anchor table or none on it.
province* FindProvinceByAnchor(int32_t n);
// FindProvinceByAnchor of the entry's position in the anchor table; null
// for an entry outside it.
province* FindProvinceByAnchorEntry(const ProvinceAnchor* entry);
// A district head serves the corps of his district's controlling castle
// (while that castle is valid), a tribe member none, anyone else his live
// corps.
gundan* GetServingCorps(const bushou* officer);
// The treasures he holds.
int32_t GetTreasureCount(const bushou* officer);
// The region's old provinces anew, in the order of the world's list.
void RebuildKuniList(region* target);
// The rectangle (x0, y0, x1, y1) from rect grown over the map anchors of
// the valid districts of the list whose own rectangle is not empty (an
// empty running rectangle is replaced by the first).
void GetProvincesBounds(float out[4], const float rect[4], const vlib::ptr_list<province*>& districts);

// ---- Duties ----
// The duty ends (ninmu::End with a, b and c) when its subtype is 2.
void EndSubtype2(ninmu* duty, int32_t a, int32_t b, int32_t c);
