// Corps formation from a plan and the corps' record sequence.

#include "game/data/records/corps_formation.h"

#include <algorithm>

#include "game/base/random.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_owner.h"
#include "game/data/records/corps_reorganisation.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"

namespace {

constexpr int32_t kSequenceRecords = 200;

int32_t CountListed(const gundan* corps, const std::vector<castle*>& castles) {
  int32_t n = 0;
  for (const castle* c : castles) {
    if (IsValidPtr(c) && c->corps.Get() == corps) ++n;
  }
  return n;
}

}  // namespace

gundan* CreateCorps(CorpsFormationPlan& plan) {
  bushou* leader = plan.leader;
  if (!IsValidPtr(leader) || IsClanLord(leader) || IsCorpsLeader(leader)) return nullptr;
  daimyou* clan = leader->GetClan();
  if (!IsValidPtr(clan)) return nullptr;
  gundan* main = clan->GetFirstCorps();
  std::vector<gundan*> dissolved;
  for (const castle* c : plan.castles) {
    if (!IsValidPtr(c)) continue;
    gundan* corps = c->corps.Get();
    if (!IsValidPtr(corps) || corps == corps->clan->GetFirstCorps()) continue;
    if (std::find(dissolved.begin(), dissolved.end(), corps) != dissolved.end()) continue;
    if (CountListed(corps, plan.castles) >= static_cast<int32_t>(corps->castle_list.size())) dissolved.push_back(corps);
  }
  for (gundan* corps : dissolved) {
    if (IsValidPtr(corps) && IsValidPtr(main)) corps->MergeInto(main);
  }
  CWorldDatabase* world = GetWorldDatabase();
  gundan* corps = world != nullptr ? world->AllocateCorps() : nullptr;
  if (corps == nullptr) return nullptr;
  clan->AddCorps(corps);
  corps->clan = clan;
  corps->PostLoad();
  SetLeader(corps, leader);
  if (!IsValidPtr(corps)) return nullptr;
  if (castle* seat = leader->GetCastle(); IsValidPtr(seat)) TransferToCorps(seat, corps, 1);
  RefillRecordSequence(corps, 1);
  plan.result = corps;
  return corps;
}

void RefillRecordSequence(gundan* corps, int32_t reset) {
  CWorldDatabase* world = GetWorldDatabase();
  const play_data* play = world != nullptr ? world->play_data : nullptr;
  if (!IsValidPtr(corps) || play == nullptr) return;
  if (reset != 0) {
    corps->last_record = -1;
    corps->last_record_byte = 0;
  }
  corps->record_sequence.clear();
  std::vector<const kind29*> records;
  for (int32_t i = 0; i < kSequenceRecords; ++i) {
    const kind29* record = world->GetKind29(i);
    if (record != nullptr && record->IsValid() && record->count > 0) records.push_back(record);
  }
  const int32_t count = static_cast<int32_t>(records.size());
  if (count > 1) {
    uint32_t seed = static_cast<uint32_t>(play->current_date.month) + play->randomBase +
                    static_cast<uint32_t>(play->current_date.year) + static_cast<uint32_t>(corps->GetIndex());
    const int32_t swaps = count * (count / 2);
    for (int32_t s = 0; s < swaps; ++s, seed += 2) {
      const int32_t a = RandomFromSeed(count, seed);
      const int32_t b = count - RandomFromSeed(count, seed + 1) - 1;
      std::swap(records[a], records[b]);
    }
  }
  size_t from = 0;
  if (corps->last_record > 198) {
    from = records.size();
  } else if (corps->last_record >= 0) {
    from = records.size();
    for (size_t i = 0; i < records.size(); ++i) {
      if (IndexOf(records[i]) == corps->last_record) {
        from = i + 1;
        break;
      }
    }
  }
  for (size_t i = from; i < records.size(); ++i) corps->record_sequence.push_back(records[i]);
}
