#pragma once
// The combined abilities of a group of officers who govern together: the
// officers of a castle's area, or those around an officer who executes a
// task. From the head's ability each stronger member pulls the value
// halfway up; every close companion of the head adds 2; at most 200.
// Castles and units may keep the result (255 marks a byte not cached).
// Main thread only: the officers' sort keys are scratch space.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class province;
struct ObjectRef;

using OfficerList = vlib::ptr_list<bushou*>;

// One flag per ability (0 leadership, 1 valor, 2 intelligence, 3
// politics); 0 leaves the ability out.
struct GroupRequest {
  bushou* head = nullptr;
  int32_t wanted[4] = {1, 1, 1, 1};
};

// ---- Gathering ----
// The holder of the castle's own district, then, per district of its
// area, the assigned officer of its corps (another castle rules it) or
// the holder.
void CollectStaff(const castle* target, OfficerList& list);
// The group as it would be with q (null: p's head officer) governing p.
void CollectStaffWith(const castle* target, OfficerList& list, province* p, bushou* q);

// ---- Combining ----
struct StaffList {
  // Nothing for an empty list; else the four bytes (zeroed first) into
  // out and the politics byte answered.
  static int32_t Combine(const OfficerList& list, uint8_t out[4], bushou* head, const int32_t* request,
                         const ObjectRef* owner, int32_t mode);
  // The cache of a castle (owner kind 2) or live unit (kind 3) serves what
  // it holds and keeps what is computed.
  static void CombineCached(const OfficerList& list, const GroupRequest& request, uint8_t out[4],
                            const ObjectRef* owner, int32_t mode);
  static void CombineMembers(const OfficerList& list, bushou* head, const int32_t* request, int32_t mode,
                             uint8_t out[4]);
  static uint8_t CombineOne(const OfficerList& members, bushou* head, int32_t bonus, int32_t ability, int32_t mode);
  // The officer-list order: tribe heads first when all are tribe members;
  // else post class, then merit (high first), then leadership + valor +
  // intelligence (high first), then index. Relinks the list's nodes.
  static void Sort(OfficerList& list);
};

// ---- Castles ----
void CalcGroupAbilities(const castle* target, uint8_t out[4], const int32_t* request, int32_t mode);
// Ability 0-3 of the castle's group (mode 0); 0 above 3.
uint8_t GetGroupAbility(const castle* target, int32_t ability);
// The group with the officer as its head and governing the castle's own
// district.
void CalcGroupAbilitiesWith(const castle* target, bushou* officer, uint8_t out[4], const int32_t* request);
// The group of the castle's lord (else its district's head officer).
uint8_t GetLordGroupLeadership(const castle* target);
uint8_t GetLordGroupValor(const castle* target);
uint8_t GetLordGroupIntelligence(const castle* target);
uint8_t GetLordGroupPolitics(const castle* target);

// ---- Officers ----
// The group of the officer's castle area around him (post classes 3-5:
// his own abilities); the others of the group into members when given.
void CalcGroup(const GroupRequest& request, uint8_t out[4], OfficerList* members);
uint8_t CalcGroupLeadership(const bushou* officer);
uint8_t CalcGroupValor(const bushou* officer);
uint8_t CalcGroupIntelligence(const bushou* officer);
uint8_t CalcGroupPolitics(const bushou* officer);
void GetGroupAbilities(const bushou* officer, uint8_t out[4], OfficerList* members);
