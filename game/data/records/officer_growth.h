#pragma once
// How officers grow: experience per ability that becomes growth, and the
// three merit gains of the season that the quarterly settlement folds
// into an officer's merit. A corps leader or lord shares both with the
// officers who govern with him.

#include <cstdint>

class bushou;

// One ability (0 leadership, 1 valor, 2 intelligence, 3 politics) of the
// leader grows by the amount, then that of every valid officer of his
// group. Nothing for a null or invalid leader or an ability above 3.
void GrowCorpsAbilities(bushou* leader, int32_t ability, int32_t amount);
// Parameter 58 gives the officer's new experience (kept in 0..10,000);
// the growth it gives is stored and marks the castle of his main fief as
// changed. The rise is logged (kind 65) for an officer of the player's
// corps. isMember: 0 for the leader, 1 for his group. Officers 2,400 to
// 2,779 and the district head officers never change.
void GrowOfficerAbility(bushou* officer, int32_t ability, int32_t amount, int32_t isMember);

// The officer's gain of category 0..2 rises (parameter 100); for
// categories 0 and 2 his group's too. A new gain outside 0..65,535 is not
// stored.
void AwardCorpsMerit(bushou* officer, int32_t category, int32_t amount);
// The new gain of the category as parameter 100 gives it; -1 for a null
// or invalid officer or a category above 2.
int32_t CalcMeritGain(const bushou* officer, int32_t category, int32_t amount, int32_t isFollower);
