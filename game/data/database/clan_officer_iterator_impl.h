#pragma once
// The bodies of the plain placement walks (clan_officer_iterator.h).

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"

template <class F>
void ForEachPlacedOfficer(const castle* at, int32_t list_no, F f) {
  if (at == nullptr || list_no < 0 || list_no > 1) return;
  for (auto* n = at->staff[list_no].begin(); n != nullptr; n = n->next) f(vlib::ptr_list<bushou*>::value(n));
  if (list_no != 0 || !at->IsValid()) return;
  const daimyou* owner = at->GetOwnerClan();
  if (owner == nullptr || owner->home_castle != at) return;
  for (auto* n = owner->hime_list.begin(); n != nullptr; n = n->next) f(vlib::ptr_list<bushou*>::value(n));
}

template <class F>
void ForEachClanOfficer(const daimyou* clan, F f) {
  if (clan == nullptr) return;
  const ClanOfficerIterator filter;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    for (auto* c = corps->castles.begin(); c != nullptr; c = c->next) {
      const castle* at = vlib::ptr_list<castle*>::value(c);
      if (at == nullptr) continue;
      for (auto* n = at->staff[0].begin(); n != nullptr; n = n->next) {
        bushou* officer = vlib::ptr_list<bushou*>::value(n);
        if (filter.Accepts(officer)) f(officer);
      }
    }
  }
}
