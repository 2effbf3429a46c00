#pragma once
// The periodic upkeep of diplomacy: envoys recalled when contact is lost
// or their corps cannot pay, court petitions given up the same way, the player asked whether to extend an
// alliance, allies securing their borders when a friend is attacked, and
// the diplomacy matrix emptied before it is rebuilt.

#include <cstdint>

class daimyou;
class DiplomacyMatrix;
class gaikou_relation;
class gundan;

// a's envoy at b (a's side only) is recalled when the two clans have lost
// contact, or when his corps runs out of money while he still works.
void CheckEmissaryRecall(gaikou_relation* relation, daimyou* a, daimyou* b);
// The recall check both ways for the clan and every clan it has a valid
// relation with.
void CheckAllEmissaries(daimyou* clan);
// The court petition of the corps' clan, while it runs (progress below
// script parameter 628, a petition date and a valid agent), ends when the
// corps cannot pay for the month (the player reads why) or when its agent
// no longer serves the clan.
void CheckPetitionMission(gundan* corps);
// The player (clan a) is asked whether to extend the alliance with b by
// script parameter 608 days; a refusal with log_refusal set is logged and
// ends the pact.
void AskExtendAlliance(daimyou* a, daimyou* b, int32_t log_refusal);
// For a against b, then b against a: the friends of the first that border
// it put the provinces of their lorded castles on guard (condition 6 for
// 12) while an army of the second stands at one of its castles.
void SecureAlliedProvinces(daimyou* a, daimyou* b);
// Every relation pointer and overlord entry of the matrix null.
void ClearDiplomacyMatrix(DiplomacyMatrix* matrix);
