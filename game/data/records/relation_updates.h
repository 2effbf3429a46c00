#pragma once
// The relation rules a siege calls.

class daimyou;
class province;

// The relation of a defending clan towards the clan that attacked one of
// its castles.
void UpdateRelationAfterAttack(daimyou* defender, daimyou* attacker);
// The relation of two clans whose armies met over a district (at most once
// a game day for a pair).
void UpdateRelationForEncounter(daimyou* a, daimyou* b);
// The relation of a clan that lost a district towards the clan that took
// it.
void UpdateRelationForLostProvince(daimyou* loser, daimyou* taker, province* district);
