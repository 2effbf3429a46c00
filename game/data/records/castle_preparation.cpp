// Corps target castles and the preparation of castles against them.

#include "game/data/records/castle_preparation.h"

#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr uint32_t kPrepareFlag = 1u << 5;
constexpr uint32_t kPrepareFlags = 7u << 5;
constexpr int32_t kLogTargetEnded = 237;
constexpr int32_t kLogByReason = 238;
constexpr int32_t kLogAlliance = 239;
constexpr int32_t kLogSubordination = 240;
constexpr int32_t kLogTruce = 241;
constexpr int32_t kLogOverlord = 305;
constexpr int32_t kLogOther = 242;

void LogAt(int32_t kind, const MsgArgs& args, const castle* at) {
  const int32_t location[2] = {at->map_location.x, at->map_location.y};
  AddLogDataAt(kind, args, location, nullptr, nullptr);
}

void DropTarget(gundan* corps) {
  corps->target_flag = 0;
  corps->extra_castles.clear();
}

int32_t RelationState(const daimyou* a, const daimyou* b) {
  const DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  const gaikou_relation* relation = matrix != nullptr ? matrix->GetPair(a, b) : nullptr;
  return relation != nullptr && relation->IsValid() ? relation->state : -1;
}

// Why the player's corps dropped its target.
int32_t ReasonKind(const castle* target, const daimyou* player, int32_t reason) {
  if (reason != 0) return kLogByReason;
  const bool owned = target->GetIndex() >= 0 && target->GetIndex() <= 349 && target->corps.Get() != nullptr;
  const daimyou* owner = owned ? target->GetOwnerClan() : nullptr;
  if (owned && owner != player && RelationState(owner, player) == 1) return kLogAlliance;
  const int32_t state = RelationState(owner, player);
  if (state == 2) return kLogSubordination;
  if (state == 3) return kLogTruce;
  if (IsValidPtr(GetOverlord(player))) return kLogOverlord;
  return kLogOther;
}

}  // namespace

castle* GetCorpsTarget(const gundan* corps) {
  if (corps == nullptr || corps->target_flag == 0 || corps->extra_castles.empty()) return nullptr;
  return vlib::ptr_list<castle*>::value(corps->extra_castles.begin());
}

void EndPreparation(castle* target, int32_t kind, int32_t keep, int32_t silent) {
  if (target == nullptr || kind != 0) return;
  if ((target->flags & kPrepareFlag) != 0) {
    target->flags &= ~kPrepareFlag;
    if ((target->flags & kPrepareFlags) == 0) {
      for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
        if (province* district = vlib::ptr_list<province*>::value(n)) RestartProvinceWork(district);
      }
    }
  }
  if (keep != 0) return;
  gundan* corps = target->corps.Get();
  if (corps == nullptr) return;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (c != nullptr && (c->flags & kPrepareFlag) != 0) return;
  }
  if (GetCorpsTarget(corps) == nullptr) return;
  if (silent == 0) {
    MsgArgs args;
    args.objects[0] = corps;
    args.objects[1] = target;
    LogAt(kLogTargetEnded, args, target);
  }
  DropTarget(corps);
}

void ReleaseCorpsTarget(castle* target, const vlib::ptr_list<gundan*>* list, int32_t keep, int32_t reason,
                        int32_t silent) {
  if (target == nullptr) return;
  CWorldDatabase* world = GetWorldDatabase();
  if (list == nullptr && world == nullptr) return;
  const vlib::ptr_list<gundan*>& corpsList = list != nullptr ? *list : world->corpsList;
  bushou* player = GetPlayerBushou();
  const daimyou* playerClan = player != nullptr ? player->GetClan() : nullptr;
  for (auto* n = corpsList.begin(); n != nullptr; n = n->next) {
    gundan* corps = vlib::ptr_list<gundan*>::value(n);
    if (corps == nullptr || GetCorpsTarget(corps) != target) continue;
    std::vector<castle*> castles;
    for (auto* c = corps->castle_list.begin(); c != nullptr; c = c->next) castles.push_back(vlib::ptr_list<castle*>::value(c));
    for (castle* c : castles) EndPreparation(c, 0, keep, silent);
    if (playerClan != nullptr && silent == 0 && corps->leader == player) {
      MsgArgs args;
      args.objects[0] = target;
      LogAt(ReasonKind(target, playerClan, reason), args, target);
    }
    DropTarget(corps);
  }
}
