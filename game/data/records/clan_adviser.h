#pragma once
// What the in-game adviser asks about the player's clan: a castle worth
// attacking, the clan to turn against next, and whether the clan stands in
// the top or the bottom third of the clans; with the three clan orders
// these use.

#include <cstdint>
#include <vector>

class castle;
class daimyou;

// ---- Clan orders (true: a before b) ----
// Higher prestige first, then more castle soldiers, then the lower index.
bool ClanOrderByPrestige(const daimyou* a, const daimyou* b);
// More castle soldiers first, then higher prestige, then the lower index.
bool ClanOrderBySoldiers(const daimyou* a, const daimyou* b);
// The higher power summary (corps figure 1) first, then the lower index.
bool ClanOrderByFigure(const daimyou* a, const daimyou* b);

// One castle the player's corps might attack, as the castle search rates
// it.
struct AttackCandidate {
  castle* target = nullptr;
  int32_t kind = 0;     // 2: a castle worth taking
  int32_t value_a = 0;
  int32_t value_b = 0;
  int32_t score = 0;
};
// The valid candidates first, the higher score first, then the lower
// index of the castle's clan.
bool CandidateOrder(const AttackCandidate& a, const AttackCandidate& b);

// A castle of a clan at war with the player's (and of its owner list,
// not excluded) worth attacking, while none of the player's armies
// already attacks or is attacked; the best one into out.
bool FindPlayerAttackTarget(AttackCandidate* out, const std::vector<const daimyou*>& excluded);
// The candidate's castle still rates as worth taking.
bool IsPlayerAttackTargetReady(const AttackCandidate& entry);
// The clan at war with the player's (of its owner list, not excluded)
// that script parameter 174 finds worth turning against; the one with the
// most soldiers; null.
daimyou* FindPlayerTargetClan(const std::vector<const daimyou*>& excluded);
// The player's clan stands in the first third of the clan list by
// prestige.
bool IsPlayerClanInTopThird();
// Among the clans of the player's owner list (three at least), the
// player's clan stands in the last third by power.
bool IsPlayerClanInBottomThird();
