#include "game/data/records/clan_crests.h"

#include <algorithm>
#include <array>

#include "game/base/random.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_helpers.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"

namespace {

// Officers whose clan takes a crest of its own, searched in this order
// (the pair with officer -1 never matches).
struct LordCrest {
  int32_t officer;
  int32_t crest;
};
constexpr LordCrest kLordCrests[] = {
    {1396, 126}, {-1, 126},  {1393, 127}, {1875, 130}, {1884, 130}, {1881, 131}, {193, 147}, {181, 147},
    {183, 147},  {190, 148}, {191, 148},  {339, 157},  {588, 171},  {301, 211},  {755, 219},
};

// The crests a clan may take when nothing else is free: keyed, never
// tested for use.
constexpr int32_t kSpareCrests[] = {28, 36, 86, 91, 92, 104, 112, 155, 157};
constexpr int32_t kSpareCount = static_cast<int32_t>(std::size(kSpareCrests));

constexpr int32_t kColours = 12;
constexpr int32_t kColourEntries = 257;
// A colour draw that keeps meeting used colours gives up after this many
// draws and takes the first free colour (none free: colour 0).
constexpr int32_t kColourDraws = 64;

// Indexes 0-131 as listed, 132-250 the cycle 1..11, 251-256 the tail.
constexpr std::array<int8_t, kColourEntries> MakeColourTable() {
  constexpr int8_t head[132] = {
      1,  5, 3, 4, 5,  6, 7, 8, 9, 10, 11, 1, 2, 3, 4, 5, 6,  7, 8, 9,  11, 10, 1, 2, 3, 4, 5, 6,  7, 8, 9,
      10, 11, 1, 4, 3, 4, 5, 6, 7, 2,  9,  1, 11, 6, 2, 9, 4, 5, 6, 7,  8,  9,  7, 11, 1, 2, 3, 4, 5, 4, 7,
      8,  9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4, 5,
      6,  7, 8, 9, 10, 8, 1, 3, 2, 4, 5, 6, 7, 11, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 4,
      3,  5, 6, 7, 8, 9, 10, 11,
  };
  std::array<int8_t, kColourEntries> table{};
  for (int32_t i = 0; i < 132; ++i) table[i] = head[i];
  for (int32_t i = 132; i <= 250; ++i) table[i] = static_cast<int8_t>((i - 132) % 11 + 1);
  constexpr int8_t tail[6] = {0, 0, 0, 0, 2, 6};
  for (int32_t i = 0; i < 6; ++i) table[251 + i] = tail[i];
  return table;
}
constexpr std::array<int8_t, kColourEntries> kColourTable = MakeColourTable();
static_assert(kColourTable[0] == 1 && kColourTable[131] == 11 && kColourTable[132] == 1 && kColourTable[142] == 11 &&
              kColourTable[143] == 1 && kColourTable[250] == 9 && kColourTable[255] == 2 && kColourTable[256] == 6);

template <class Test>
bool AnyListedClan(Test test) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    const daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    if (clan != nullptr && test(*clan)) return true;
  }
  return false;
}

bool IsFixedCrest(int32_t crest) { return crest >= 0 && crest <= kLastFixedCrest; }

int32_t PickCrest(const bushou* lord, const daimyou* clan) {
  const int32_t index = lord->GetIndex();
  for (const LordCrest& entry : kLordCrests) {
    if (entry.officer == index && !IsCrestInUse(entry.crest)) return entry.crest;
  }
  const HouseCrestRow* rows = GetHouseCrestTable();
  for (int32_t i = 0; i < kHouseCrestRows; ++i) {
    if (rows[i].family_group == lord->family_group && !IsCrestInUse(rows[i].crest)) return rows[i].crest;
  }
  const int32_t k = RandomFromKeys(kSpareCount, 1, lord->family_group, clan != nullptr ? clan->GetIndex() : -1, 0, 0);
  return kSpareCrests[k];
}

int32_t PickColour(int32_t crest) {
  if (IsFixedCrest(crest)) {
    const int32_t colour = GetCrestTableColour(GetCrestImageIndex(crest));
    if (colour >= 0) return colour;
  }
  // Random colours until one no clan uses; bounded, as all twelve may be
  // taken.
  for (int32_t draw = 0; draw < kColourDraws; ++draw) {
    const int32_t colour = Random(kColours);
    if (!IsCrestColourInUse(colour)) return colour;
  }
  for (int32_t colour = 0; colour < kColours; ++colour) {
    if (!IsCrestColourInUse(colour)) return colour;
  }
  return 0;
}

}  // namespace

int32_t GetCrestImageIndex(int32_t crest) {
  if (crest == 512) return 255;
  if (crest == 1073) return 256;
  return crest;
}

int32_t GetCrestTableColour(int32_t imageIndex) {
  if (imageIndex < 0 || imageIndex >= kColourEntries) return -1;
  return kColourTable[static_cast<size_t>(imageIndex)];
}

bool IsCrestInUse(int32_t crest) {
  return AnyListedClan([crest](const daimyou& clan) { return clan.crest_id == crest; });
}

bool IsCrestColourInUse(int32_t colour) {
  return AnyListedClan([colour](const daimyou& clan) { return clan.crest_colour == colour; });
}

void ChooseCrest(const bushou* old_lord, const bushou* new_lord, daimyou* clan) {
  if (!IsValidPtr(new_lord) || clan == nullptr) return;
  if (!IsValidPtr(old_lord) || old_lord->family_group != new_lord->family_group) clan->name_id = -1;
  const bool valid = clan->IsValid();
  int32_t crest = clan->crest_id;
  if (!IsFixedCrest(crest)) crest = PickCrest(new_lord, clan);
  if (valid) clan->crest_id = static_cast<int16_t>(crest);
  const int32_t colour = std::clamp(PickColour(crest), 0, kColours - 1);
  clan->crest_colour = static_cast<int16_t>(colour);
}
