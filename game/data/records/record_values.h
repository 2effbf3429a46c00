#pragma once
// Derived values of world records that other subsystems read (the
// script-parameter built-ins among them). The rules behind them are not
// built yet: each answers its "none" value until they are.

#include <cstdint>

class bushou;
class castle;
class tribe;
class unit;

// ---- Officers ----
// (Abilities, age, loyalty and the post bonus: officer_values.h and
// officer_posts.h.)
// Ability 0-3 as counted for the officer's post.
int32_t GetOfficerPostAbility(const bushou& officer, int32_t ability);
// The officer stands within the player's command.
bool IsOfficerInPlayerCommand(const bushou& officer);
// The player's lord leads a corps and the officer belongs to it.
bool IsOfficerInPlayerLordCorps(const bushou& officer);
// The relation value between the officer and his clan's lord; 0 without a
// clan.
int32_t GetOfficerLordRelation(const bushou& officer);
// The 16-bit value of the officer list's column "HUMAN".
int32_t GetOfficerHumanValue(const bushou& officer);

// ---- Castles ----
// The holder of its district besieges it (IsCastleBesieged with flag 0,
// castle_siege.h).
bool IsCastleBesieged(const castle& target);
// The main-castle flag (the castle list's columns "HONJOU" and "KIND").
int32_t GetCastleMainFlag(const castle& target);
// The troops counted for the officers whose castle it is (what the column
// "HEIRYOKU_TOTAL" adds to "HEIRYOKU").
int32_t GetCastleOfficerTroops(const castle& target);

// ---- Units ----
// Troops (the unit list's column "HEIRYOKU").
int32_t GetUnitTroops(const unit& army);

// ---- Tribes ----
// Soldiers (the tribe list's column "SOLDIER").
int32_t GetTribeSoldiers(const tribe& group);
// Tribe value T2 (a sum over its member records) and T3-T5 (16-bit).
int32_t GetTribeValue(const tribe& group, int32_t label);

// ---- Kind-25 records ----
// Value 0-3 (16-bit signed) of kind-25 record 0-3; 0 for a record or value
// outside the range.
int32_t GetKind25Value(int32_t record, int32_t value);
