#pragma once
// The turn of the year for officers: clan lords beget daughters, officers
// whose appearance year has come enter a parent's clan, a tribe or stay
// unattached at a castle, the player hears of his new officers, and the
// year's daughters and due family members come of age.

#include <cstdint>

class bushou;
class daimyou;

// The new-year update (the step into month 1). Nothing without play data.
void UpdateOfficersAtNewYear();

// The officers of the family list due to come of age this year whose tie
// to the player is 1-3; 0 without play data.
int32_t CountComingOfAge();
// (The unattached officer made a family member, MakeUnattached:
// officer_appearance.h.)
