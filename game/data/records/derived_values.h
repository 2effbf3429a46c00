#pragma once
// The small figures the rest of the game reads everywhere: a clan's
// strength score, a castle's troop supply, the labour of a corps or of a
// list of castles, the script-parameter cost of an action, the relocation
// distance value, the castle and clan figures of parameters 22, 870, 872,
// 987 and 988, a castle's map bounds, its tendency flags, the cached lord
// counts and the effects of a settlement in a district. Each weight is a
// script parameter read when the figure is asked; an invalid record gives
// the neutral answer.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class CWorldObject;
class bushou;
class castle;
class daimyou;
class gundan;
class kind21;
class kind29;
class province;

// ---- Strength and troops ----
// Prestige + min(the soldiers of the castles of the clan's live corps / 75,
// 5,000); 0 for an invalid clan.
int32_t CalcStrengthScore(const daimyou* clan);
// The strength of the units placed at the castle, plus, over its own
// districts, the smaller of the district's soldier strength and the
// soldiers it holds or has coming back; 0 for an unowned castle.
int32_t CalcTroopSupply(const castle* target);

// ---- Labour ----
// max(1, sum of parameter 108 over the yields of the districts without a
// valid controlling castle of the corps' owned castles that are not kept
// out of labour (flag bit 3), / 100).
int32_t CalcLabourBase(const gundan* corps);
// Parameter 139 over the labour base, the clan's labour bonus and whether
// the clan lord leads the corps; 1 for an invalid corps or clan.
int32_t CalcLabour(const gundan* corps);
// The labour of a list of castles for the clan: as the corps' labour over
// the owned listed castles (with a target, only those within the clan
// lord's command range from it); the third argument says whether the
// target is an owned castle. 0 for an empty list or an invalid clan.
int32_t CalcCastleListLabour(const vlib::ptr_list<castle*>& castles, const daimyou* clan, const castle* target);
// Parameter 139 over a, b and the flag (0 or 1).
int32_t CalcLabourValue(int32_t a, int32_t b, int32_t flag);
int32_t GetScriptParam687(int32_t a, int32_t b, int32_t c);

// ---- Costs ----
// The proposal type record a proposal names; null for a type number
// outside 0-499 or an invalid record.
const kind29* GetLinkedCostRecord(const kind21* proposal);
// Parameter 136 over the cost of an action: code 39 the facility's labour
// value of the level (0-4), code 40 the value 3, code 37 a proposal's
// labour when it names a valid type record. 0 for any other code, a level
// outside 0-4 or an invalid object or target.
int32_t CalcActionCost(const CWorldObject* object, int32_t code, const CWorldObject* target, int32_t level);
// Parameter 747 when the corps' clan is valid and its command counter is
// below 1 or the flag is set; else 0.
int32_t GetCommandCost(const gundan* corps, int32_t flag);
// The funds a new corps is formed with, from the corps it is formed out of
// (plan) and a (its castle count): 0 when a is 0; without a valid corps,
// parameter 63 over a and the current year; else parameter 62 over the
// corps' funds, a, and b + the number of the corps' castles.
int32_t CalcCorpsFormationValue(const gundan* plan, int32_t a, int32_t b);
// Parameter 643 over max(distance - 1, 1): the castle's stored relocation
// distance (use_stored) or its hops from the clan's home castle. 0 unless
// both castles are owned and stand in valid districts.
int32_t CalcRelocationDistanceValue(const daimyou* clan, const castle* target, int32_t use_stored);

// ---- Figures of parameters 22, 870, 872, 987, 988 and 27 ----
// The durability a castle repairs: parameter 22 over the builder count
// (index 3 of its reference range) and the owning clan's repair value.
int32_t CalcValue22(const castle* target);
// A castle's horse equipment: parameter 870 over the sum of rule value 6
// of its districts, a (its facility total), the clan's first horse value
// (when a > 0) plus its second, and the horse stock term (987); 0 for an
// unowned castle.
int32_t CalcValue870(const castle* target, int32_t a);
// Its musket equipment: the same with rule value 7, the musket values and
// parameters 872 and 988.
int32_t CalcValue872(const castle* target, int32_t a);
// The horse / musket stock terms of a clan (parameters 987 and 988).
int32_t GetValue987(const daimyou* clan);
int32_t GetValue988(const daimyou* clan);
// The food an amount consumes (parameter 27).
int32_t GetScriptParam27(int32_t a);

// ---- Map bounds ----
// Left, top, right, bottom: the castle's map point grown over the map
// rectangles of its area districts; all 0 for an unowned castle.
void GetMapBounds(float out[4], const castle* target);

// ---- Tendencies ----
// The castle's four tendency flags anew: flag k set when the castle is
// owned, its clan's policy points are positive and its group's combined
// ability k reaches parameter 2971. Clears the castle's changed bit.
void UpdateTendencyFlags(castle* target);
// The flags the castle would have with the lead officer and staff; the
// castle is not touched. True when any is set.
bool PreviewTendencyFlags(const castle* target, bushou* lead, const vlib::ptr_list<bushou*>& staff,
                          int32_t out[4]);

// ---- Settlements ----
// The value an effect of type t of settlement s gives in the district for
// the clan, from its base value v.
int32_t CalcSettlementEffect(const daimyou* clan, const province* district, int32_t s, int32_t t, int32_t v);
// Both outs 0, then: for t above 13 (unsigned: -1 too) each of the
// settlement's two effects whose type is 0-13 gives its out; for t of 0-13
// the first effect of type t gives the first out. Nothing for a missing or invalid
// settlement type.
void GetSettlementEffects(int32_t* first, int32_t* second, const daimyou* clan, const province* district, int32_t s,
                          int32_t t);
