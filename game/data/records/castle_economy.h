#pragma once
// Where a clan's land, troops, food and money meet: the sums over the
// ownership tree clan -> corps -> castles -> districts (yield, commerce,
// soldiers, food, money and counts), a castle's food and its food and
// money income with their caches, its stock capacity, maximum durability
// and tendencies, the daily upkeep of durability and soldiers, and the
// castle-side collections (staff with soldiers, ruled old provinces, order
// targets, facilities to build).

#include <cstdint>
#include <map>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class facility;
class gundan;
class kuni;
class province;

// ---- Own districts and their sums ----
// Appends the valid districts the castle controls whose area castle it is
// (the collecting form empties the list first).
void GetOwnProvinces(const castle* target, vlib::ptr_list<province*>& out);
void CollectOwnProvinces(const castle* target, vlib::ptr_list<province*>& out);
int32_t SumYield(const castle* target, int32_t mode);
int32_t SumCommerce(const castle* target, int32_t mode);
// The stock capacity: script parameter 163 over the castle's troops, the
// yield of its own districts and its province argument; 0 for an invalid
// castle. Of a corps: that of its leader's castle.
int32_t EvalProvinceSum(const castle* target);
int32_t EvalProvinceSumOfLeader(const gundan* corps);

// ---- Food ----
constexpr int32_t kDefaultFood = 120;
// 120, the food of a castle that is missing.
int32_t GetDefaultFood();
// Script parameter 985 over the stock capacity (or the castle's food) and a.
int32_t CalcFoodBase(const castle* target, int32_t a, int32_t use_province_sum);
// Script parameter 986 over the clan's and castle's food arguments, the
// own districts, the listed districts under a secret plot and the base.
int32_t CalcFoodExtra(const castle* target, int32_t a, int32_t use_province_sum,
                      const vlib::ptr_list<province*>* districts);
int32_t CalcFood(const castle* target, int32_t a, int32_t use_province_sum, const vlib::ptr_list<province*>* districts);
// Script parameter 160 over the food values of the districts it rules in
// its own area, its group's politics and its income argument; kept while
// the castle's cache is on.
int32_t CalcFoodIncome(const castle* target);
int32_t CalcFoodIncomeWith(const castle* target, int32_t politics);
void DisableFoodCache(castle* target);

// ---- Money ----
// Script parameter 167 over the commerce values of the districts it rules
// in its own area, its group's politics and the labour flag; kept while
// the castle's cache is on.
int32_t CalcMoneyIncome(const castle* target, int32_t mode);
int32_t CalcMoneyIncomeFor(const castle* target, int32_t politics, int32_t mode);
// The money incomes of the corps' castles (each entered in the map when
// given); 0 for an invalid corps.
int32_t SumMoneyIncome(const gundan* corps, std::map<castle*, int32_t>* out);
int32_t GetMoney(const daimyou* clan);

// ---- Soldiers ----
// The live units of the castle standing at it.
int32_t SumUnitSoldiers(const castle* target);
int32_t GetTotalSoldiers(const castle* target);
int32_t SumCastleSoldiers(const gundan* corps);
int32_t SumTotalSoldiers(const gundan* corps);
int32_t SumCastleSoldiers(const daimyou* clan);
// The total soldiers (castles and their units) of the clan's live corps.
int32_t CountCorpsValues(const daimyou* clan);
// The soldier strength of the districts of the castle's area it controls,
// of the corps' castles, of the clan's live corps.
int32_t SumProvinceSoldiers(const castle* target);
int32_t SumProvinceSoldiers(const gundan* corps);
int32_t SumProvinceSoldiers(const daimyou* clan);
// A castle's troops: the soldier strength of its own districts; 0 for an
// unowned castle. Of a clan: those of every castle of its live corps.
int32_t TotalTroopsOfBase(const castle* target);
int32_t CalcTotalTroops(const daimyou* clan);

// ---- Other sums ----
int32_t GetFood(const gundan* corps);
int32_t GetFood(const daimyou* clan);
int32_t SumCorpsFigure(const daimyou* clan, int32_t type);
int32_t GetTotalPower(const daimyou* clan);
// The food of the corps leader's castle; 0.
int32_t GetLeaderCastleFood(const gundan* corps);
int32_t CountProvinces(const gundan* corps);
// The corps' 0-based place in its clan's corps list (the list's length
// when not found); -1 without a clan.
int32_t GetNumber(const gundan* corps);

// ---- Durability, tendencies and officers ----
int32_t GetMaxDurability(const castle* target);
// The four tendency values (refreshed first when stale); 1 when any is
// set.
int32_t GetTendencyValues(castle* target, int32_t out[4]);
const int32_t* GetTendencyArray(castle* target);
// Officers staying at the castle, in its units and on its duties.
int32_t CountPresentOfficers(const castle* target);
// Its officers of low loyalty (at or below parameter 155) and wavering
// loyalty (below parameter 154).
void CountDisloyalOfficers(const castle* target, int32_t* out_low, int32_t* out_wavering);

// ---- Daily upkeep ----
// Every castle's durability brought within its maximum and repaired while
// it is not besieged (script parameter 22).
void RefreshDurabilities();
// The castle's soldiers grown toward its troops (never lowered, at most
// 500,000); the change it stored is reported.
void GrowSoldiers(castle* target, int32_t amount);

// ---- Collections ----
int32_t CountDevelopedProvinces(const castle* target);
bool HasProvinceMatching(const castle* target, int32_t* out_a, int32_t* out_b, int32_t arg);
// The officers of its own districts with fief soldiers, then the head
// officers holding their own district; the count. Without a list a
// temporary one is used.
int32_t CollectStaffWithSoldiers(const castle* target, std::vector<bushou*>* out, int32_t mode);
// Of those (mode 1), the ones that may muster.
int32_t CountStaffReady(const castle* target, std::vector<bushou*>* out);
// The valid objects of lord's-order slots 1-4.
void CollectOrderTargets(const castle* target, std::vector<province*>& out);
// The old provinces the clan's castles stand in, gathered once per clan.
const vlib::ptr_list<kuni*>& GetRuledKuni(daimyou* clan, vlib::ptr_list<kuni*>* out);
int32_t CountRuledKuni(daimyou* clan);
// Up to one facility per open site, as the facility chooser names them.
void PickFacilitiesToBuild(castle* target, int32_t arg, std::vector<const facility*>& out);
// The facility types the clan can use; the chooser keeps none of them
// yet, so both lists stay empty (0).
int32_t CollectKnownFacilities(const daimyou* clan, std::vector<const facility*>& out);
int32_t CollectBuiltKnownFacilities(const daimyou* clan, std::vector<const facility*>& out);
// The largest of the officer's four group abilities, its place 0-3 (-1
// when all are 0).
int32_t GetBestAbility(const bushou* officer, int32_t* out_index);
