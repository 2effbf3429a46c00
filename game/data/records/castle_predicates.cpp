#include "game/data/records/castle_predicates.h"

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/record_links.h"

bool IsHomeCastle(const castle* target) {
  if (!IsValidPtr(target)) return false;
  const daimyou* owner = target->GetOwnerClan();
  return owner != nullptr && owner->home_castle == target;
}

bool IsLordCorpsSeat(const castle* target) {
  const bushou* leader = GetCorpsLeader(target);
  return leader != nullptr && IsClanLord(leader) && leader->GetCastle() == target;
}
