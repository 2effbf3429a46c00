#include "game/data/records/kuni.h"

#include <algorithm>
#include <cstring>

#include "game/data/database/record_index.h"
#include "game/data/records/record_streams.h"
#include "game/system/message_tables.h"
#include "platform/core/not_built_yet.h"

// ---- kuni ----

bool kuni::Entry::Serialize(SaveArchive& archive) {
  stream::KuniPtr(archive, other);
  stream::Value(archive, value);
  return archive.ErrorCount() == 0;
}

kuni::kuni() { Reset(); }

kuni::~kuni() = default;

int32_t kuni::GetIndex() const { return IndexOf(this); }

bool kuni::IsValid() const { return static_cast<uint32_t>(id) <= 71 && !castles.empty(); }

const char16_t* kuni::GetName() const {
  if (id < 0 || id > 71) return EmptyName();
  return GetMsgText(static_cast<uint32_t>(kNameBase + id));
}

void kuni::Reset() {
  entries.clear();
  castles.clear();
  provinces.clear();
  neighbours.clear();
  id = -1;
  parent_region = nullptr;
  for (CachedDistance& cached : distance_cache) cached = CachedDistance();
  std::fill(std::begin(link_table), std::end(link_table), nullptr);
  values[0] = values[1] = 0;
  link_count = 0;
  district_count = -1;
}

int32_t KuniDistance(kuni* from, kuni* to, bool cachedOnly) {
  if (from == nullptr || to == nullptr) return kuni::kNoWay;
  if (from == to) return 0;
  kuni::CachedDistance* free = nullptr;
  for (kuni::CachedDistance& cached : from->distance_cache) {
    if (cached.other == nullptr) {
      free = &cached;
      break;
    }
    if (cached.other == to) {
      if (cached.steps != kuni::kNoWay) return cached.steps;
      // A distance not known yet is worked out again (and kept here).
      free = &cached;
      break;
    }
  }
  if (cachedOnly) return kuni::kNoWay;
  for (auto* n = from->neighbours.begin(); n != nullptr; n = n->next) {
    if (n->value == to) return 1;
  }
  const int32_t steps = KuniRouteSteps(from, to);
  const int32_t answer = steps > 0 ? steps - 1 : -1;
  if (free != nullptr) {
    free->other = to;
    free->steps = answer;
  }
  return answer;
}


// ---- tribe ----

int32_t tribe::GetIndex() const { return IndexOf(this); }

int32_t tribe::GetClanFriendship(const daimyou* clan) const {
  if (clan == nullptr) return 0;
  for (const Standing& entry : standings) {
    if (entry.clan == clan) return entry.value;
  }
  return 0;
}

daimyou* tribe::GetClan(int32_t i) const { return i >= 0 && i < 3 ? standings[i].clan : nullptr; }

const char16_t* tribe::GetName() const {
  if (id < 0 || id >= kUsableIds) return EmptyName();
  return GetMsgText(static_cast<uint32_t>(kNameBase + id));
}

void tribe::Reset() {
  id = -1;
  home = nullptr;
  head = nullptr;
  std::fill(std::begin(members), std::end(members), nullptr);
  second_officer = nullptr;
  value1 = value2 = value3 = 0;
  date.Clear();
  for (DatedClan& entry : dated_clans) entry = DatedClan();
  for (Standing& entry : standings) entry = Standing();
  state = 0;
  value4 = -1;
  value5 = -1;
}

