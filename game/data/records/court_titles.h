#pragma once
// Court titles and the court-title petition: a clan sends one officer (its
// petition agent) to win a title for its lord. Each month the agent's rate
// fills the clan's progress (0-100); at script parameter 628 the lord gets
// the lowest free title above his own, or the clan waits (flag bit 2) until
// one is free. Titles also change hands by grant, strip and take-back.
//
// The clan's petition state: progress in its byte b1, the agent in its
// watched object, the petition date in its second date, the petition byte
// and money in its value byte and 16-bit value.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class daimyou;
class kind20;
class title;

inline constexpr uint16_t kPetitionWaiting = 4;        // clan flag bit 2
inline constexpr uint16_t kPetitionUnlocked = 0x2000;  // clan flag bit 13
inline constexpr int32_t kNoTitleGrade = 18;

// ---- Petition state ----
bushou* GetPetitionAgent(const daimyou* clan);
int32_t GetPetitionProgress(const daimyou* clan);
// The agent, date, byte and money cleared (progress and waiting stay);
// the player's marker goes with the agent.
void ClearPetition(daimyou* clan);
// The agent's mission ends (his mission reference and mark cleared) and the
// petition with it (ClearPetition); the progress stays.
void EndPetitionMission(daimyou* clan);

// ---- Titles of an officer ----
// The index of the officer's n-th title in grade order (the best for 1);
// -1 when he holds fewer than n.
int32_t GetCourtTitleIndex(const bushou* officer, int32_t n);
// The first title the officer holds in table order; null when none.
title* GetCourtTitleOfOfficer(const bushou* officer);
// The titles a clan may petition for: free titles with a non-zero grade
// below the grade of its lord's best title (18 without one), table order.
void ListPetitionTitles(const daimyou* clan, vlib::ptr_list<title*>& out);
// The largest grade first, then the lower index.
void SortForPetition(vlib::ptr_list<title*>& list);
// A title's holder and previous holder.
void SetHeldObject(title* record, bushou* holder);
void SetHeldObjectPrev(title* record, bushou* previous);

// ---- Petition rules ----
// Script parameter 629 with the politics of the agent's team, his best
// title's grade (18 for none) and his trait count 28; 0 for an invalid
// officer.
int32_t CalcPetitionRate(const bushou* officer);
// The whole months the agent still needs; 0 when the rate is 0.
int32_t CalcPetitionMonthsLeft(const daimyou* clan, const bushou* officer);
// The title goes to the clan's lord and the petition ends.
void CompleteCourtPetition(daimyou* clan, title* record);
// The officer, as the first clan's agent, leaves the petition.
void WithdrawPetitionAgent(bushou* officer);
// Script parameter 105 over the grade's base value (2351 + grade) and the
// officer's flag bit 0; 0 for grade 18 or more.
int32_t GetCourtTitleValue(const title* record, const bushou* officer);

// ---- Clock handlers ----
// Monthly handler 33: petitions progress and complete or wait.
void RunMonthlyCourtPetition();
// Hour handler 17 (hour 2): waiting clans get a free title.
void RunDailyPetitionWait();

// ---- Transfer ----
// Mode 1 strips all but the best title (all when its index is 2 or less),
// mode 2 all; else a valid title goes to the valid officer, or without
// one is taken back from its holder.
void TransferCourtTitle(title* record, bushou* previous, bushou* officer, int32_t mode, int32_t refresh);
void UnlockCourtPetition(daimyou* clan);

// ---- Titles offered for donations ----
// Monthly handler 31 (months 1, 4, 7, 10), after the first twelve months
// and while script parameter 648 allows: each clan whose lord holds no
// title is offered the lowest free title at price 646 when its first corps
// has more than parameter 650 of the price; the player decides in the
// court offer window, computer clans donate at once.
void OfferCourtTitles();
// The first corps pays; the court favour grows by parameter 645 and at
// 100 the title goes to the lord.
void DonateForCourtTitle(daimyou* clan, title* record, int32_t price, int32_t completes);
// The titles the clan lord may hand down (every title of his but the best
// of each grade), for the officer only those better than his own; the
// count, -1 without a clan.
int32_t GetGrantableCourtTitles(const daimyou* clan, vlib::ptr_list<title*>& out, const bushou* officer);
// The clan's retainers who could receive the title (or, without one, any
// of the lord's grantable titles).
void GetCourtTitleCandidates(const daimyou* clan, vlib::ptr_list<bushou*>& out, const title* record);
void UnlockCourtPetitionAll();

// ---- Posts ----
// The clan obtains the post: granted by the holder of the first court
// title (its term then runs by script parameter 631) or bought (trust
// toward that holder and the post's price paid); the clan's history, the
// post's tribes, the log (unless no_log) and the proposals hear of it.
void GrantPost(daimyou* clan, kind20* post, int32_t granted, int32_t no_log);
