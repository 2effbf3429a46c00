#pragma once
// A clan's money and standing: the monthly money balance of a corps (one
// evaluation of script parameter 49 over own income, policy upkeep,
// received shares, the envoy term and the paid share), the corps' income
// figures, and the clan's prestige built from four components (territory,
// office, court title and home, each at most 10,000) with the re-evaluation
// of a castle and the enactment or raising of a clan policy.

#include <cstdint>
#include <map>

class castle;
class daimyou;
class gundan;
class seisaku;

// ---- Money ----
// The corps' monthly money balance; 0 for an invalid corps or clan. Each
// out pointer may be null; the map gets the income of every castle counted.
int32_t CalcMoneyBalance(const gundan* corps, std::map<castle*, int32_t>* incomes, int32_t policyFlag,
                         int32_t* ownIncome, int32_t* receivedShares, int32_t* costTerm, int32_t* gainTerm,
                         int32_t* policyUpkeep);
// Kind 0 food, 1 money, 4 muskets; every other kind (horses among them) 0.
int32_t GetIncomeForecast(const gundan* corps, int32_t kind, std::map<castle*, int32_t>* incomes,
                          int32_t policyFlag, int32_t* ownIncome, int32_t* receivedShares, int32_t* costTerm,
                          int32_t* gainTerm, int32_t* policyUpkeep);
// Rule value 7 of every valid district of the corps' castles.
int32_t CalcMusketIncome(const gundan* corps);
int32_t CalcHorseIncome(const gundan* corps);
// The corps' money, horse and musket figures refreshed.
void RefreshIncomeFigures(gundan* corps);

// ---- Prestige ----
// Mode 0 all four components, 1 territory, 2 the other three; the player's
// clan hears of a change by cause (1, 2, 4, 5, 7) unless quiet.
void RecalcPrestige(daimyou* clan, int32_t mode, int32_t cause, const char16_t* text, int32_t quiet);
void RecalcTerritoryPrestige(daimyou* clan);
void RecalcCourtPrestige(daimyou* clan);
void RecalcOfficePrestige(daimyou* clan);
// After a castle changed: its corps' figures, its durability capped, its
// clan's prestige (mode 2, cause 3).
void Reevaluate(castle* target);

// ---- Policies ----
// Enacts a pending policy or raises an active one by a level.
void ApplyPolicyChange(daimyou* clan, seisaku* policy);
// The player's log hears of the policy's new effects.
void ReportPolicyEffects(daimyou* clan, seisaku* policy, int32_t raised);
