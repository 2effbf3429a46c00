#pragma once
// The rules around a castle's facility works: whether a facility's clan
// policy and its site let it be built, how slots are cleared and lowered,
// the corps' stock of building material, and the castles' caches of the
// facility effects their built slots add.

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class facility;
class gundan;

// ---- Policy and site ----
// By the facility's site category: 0 the commerce, 1 the yield of the
// castle's own districts at least its requirement of the level; 2, 3 and
// 4 the settlements of kind 8, of kind 7 and of kinds 4 and 3 in them;
// other categories 0. 0 for an invalid castle or facility.
int32_t IsFacilitySiteMet(const castle* target, const facility* type, int32_t level);
// The tier 0-4 of the facility's required policy at which the castle's
// policy scopes open it (tier + 1 unless exact); -1 when none, or without
// a valid policy or owner.
int32_t GetFacilityUnlockTier(const facility* type, const castle* target, int32_t exact);
// Facility 37: refused while the owner's policy effect 70 is active.
// Others: allowed without a required policy; else when the owner's level
// of that policy names an effect of the castle's scopes that the owner has.
int32_t IsFacilityAllowedByPolicy(const castle* target, const facility* type);
int32_t IsFacilityIndexAllowedByPolicy(const castle* target, int32_t index);
// 1 when the facility names no valid policy.
int32_t HasNoRequiredPolicy(const facility* type);
// Over the castle's own valid districts: the slots of status 0 holding
// the settlement kind (with levelTenOnly, only those at level 10).
int32_t SumSettlements(const castle* target, int32_t kind, int32_t levelTenOnly);

// ---- Slots ----
// Whether the first slot of the mask may be worked on now by the castle's
// corps (mode 0 with any director, 1 with the castle lord, 2 needing no
// officer): 1 with reason bit 1; else 0 with the refusing bits (2 no
// facility or building, 4 policy, 8 level, 0x10 commerce, 0x20 yield,
// 0x40 no director, 0x80 stock, 0x100 treasury, 0x200-0x800 site, 0x1000
// besieged, 0x2000 other clan, 0x4000 other corps, 0x8000 a work runs).
// The missing treasury and stock go to their outputs.
int32_t CheckFacilitySlot(const castle* target, uint32_t mask, int32_t* reasons, int32_t mode, const gundan* other,
                          int32_t* missingTreasury, int32_t* missingStock);
// Whether the corps can start some work in the castle, with the reason
// (1 other clan, 2 other corps, 3 besieged, 4 a work runs, 5 no director,
// 6 nothing to do, 8 only new facilities, 9 only upgrades) and whether it
// is refused.
int32_t CheckCastleWorks(castle* target, gundan* corps, int32_t skip, int32_t* reason, int32_t* refused, int32_t mode,
                         int32_t skipOfficer, const vlib::ptr_list<bushou*>* officers);
// Each listed slot with a facility loses a level (its running work
// cancelled), or is cleared at level 0; the types go to the lists.
void DowngradeFacilitySlots(castle* target, const std::vector<int32_t>& slots, std::vector<int32_t>& cleared,
                            std::vector<int32_t>& lowered);
// The slots of the mask (0: all) that are in use become open sites; the
// effect caches of their facilities are refreshed (for effects 8-10 also
// those of the owner lord's castle).
void ClearFacilitySlots(castle* target, uint32_t mask, int32_t notify);

// ---- Construction duties ----
class ninmu;
// The construction duty (null: every one of the pool) whose work ends now
// by its outcome test (forceDone, forceStop): unless quiet the player's
// corps reads why (log 168 the castle changed hands, 170 besieged, 171
// stopped); the player's duty marker goes. Without a duty, or with apply,
// each ending work is closed: an upgrade's slots stand built, a new
// build's are cleared, and the duty is given up. 1 when a work ended.
int32_t CompleteConstructionDuties(ninmu* duty, int32_t quiet, int32_t forceDone, int32_t forceStop, int32_t apply);

// ---- Corps stock ----
// Stock plus (add 1) or minus (add 0) the amount, kept in 0..stock cap;
// a result above 1,000 is not stored.
void ChangeCorpsStock(gundan* corps, int32_t amount, int32_t add, int32_t hud);

// ---- Effect caches ----
// Each listed effect type's total over the castle's built facilities into
// its cache entry (types up to 49).
void RefreshEffectCache(castle* target, const std::vector<int32_t>& effects);
// The entries of the facility's three effects; for effects 8-10 also the
// entries of the owner's home castle.
void RefreshFacilityEffects(castle* target, const facility* type);
// Entries 0-49 of every live castle / of every live castle of the clan.
void RefreshAllEffectCaches();
void RefreshEffectCaches(daimyou* clan);
