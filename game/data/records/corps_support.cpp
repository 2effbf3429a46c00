#include "game/data/records/corps_support.h"

#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/player_predicates.h"

namespace {

constexpr uint8_t kSupportsAnother = 2;  // the purpose byte of a supporting corps

// Some corps of the clan has the corps as its purpose target.
bool IsSupportTargetInClan(const daimyou* clan, const gundan* corps) {
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* other = entry.Get();
    if (other != nullptr && other->target_corps == corps) return true;
  }
  return false;
}

}  // namespace

bool CanSupport(const gundan* c, const gundan* d) {
  if (c == nullptr || d == nullptr || c == d || c->clan == nullptr || !IsOfPlayerClan(c)) return false;
  if (c->leader != nullptr && IsClanLord(c->leader)) return false;
  if (c->mode == kSupportsAnother) return false;
  if (d->clan != c->clan || IsSupportTargetInClan(c->clan, d)) return false;
  for (auto* n = c->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* own = vlib::ptr_list<castle*>::value(n);
    if (own == nullptr) continue;
    for (const castle* next : own->neighbours) {
      if (next != nullptr && next->corps.Get() == d) return true;
    }
  }
  return false;
}
