#pragma once
// Tests of one clan's own state: its lord and crest, its refusal mark, the
// state of a policy, and whether an object stands in one of the target
// slots its AI keeps (priority clans, regions, old provinces and castles,
// spared castles, friendly and unfriendly clans).

#include <cstdint>

class CWorldObject;
class castle;
class daimyou;
class seisaku;

// The lord is set (the clan must not be null).
bool HasLord(const daimyou* clan);
bool HasCrest(const daimyou* clan, int32_t crest);
// Both clans set and valid.
bool IsValidWith(const daimyou* clan, const daimyou* other);
// Bit 1 of the clan flags: the clan refuses the shogunate.
bool RefusesShogunate(const daimyou* clan);
// The policy is a valid policy record of index 0-49 whose state in the
// clan is 4 / 2.
bool IsPolicyState4(const daimyou* clan, const seisaku* policy);
bool IsPolicyState2(const daimyou* clan, const seisaku* policy);

// Target-slot membership: 0 for a missing clan or a missing or invalid
// object; the clan tests also 0 when the other clan is the clan itself;
// the castle tests need a valid castle.
bool IsPriorityForce(const daimyou* clan, const daimyou* other);
bool IsPriorityRegion(const daimyou* clan, const CWorldObject* object);
bool IsPriorityState(const daimyou* clan, const CWorldObject* object);
bool IsPriorityCastle(const daimyou* clan, const castle* target);
bool IsExcludedCastle(const daimyou* clan, const castle* target);
bool IsFriendlyForce(const daimyou* clan, const daimyou* other);
bool IsUnfriendlyForce(const daimyou* clan, const daimyou* other);
