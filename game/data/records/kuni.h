#pragma once
// The old provinces (kind 11, 72 records) and the tribes (kind 23, 350
// records, ids 0-299 usable).

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"

class bushou;
class castle;
class daimyou;
class province;
class region;

class kuni;
int32_t KuniDistance(kuni* from, kuni* to, bool cachedOnly);

class kuni : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 72;
  static constexpr int32_t kNameBase = 13891;
  static constexpr int32_t kCacheEntries = 40;
  static constexpr int32_t kLinkEntries = 32;
  static constexpr int32_t kNoWay = 2147483647;

  struct Entry {
    kuni* other = nullptr;
    int32_t value = 0;
    // Old province (8 bits, 255 none) and a 32-bit value.
    bool Serialize(SaveArchive& archive);
  };
  struct CachedDistance {
    kuni* other = nullptr;  // null ends the cache
    int32_t steps = 0;      // kNoWay: no way
  };

  kuni();
  ~kuni() override;

  int32_t GetKind() const override { return 11; }
  // Id at most 71 and at least one castle.
  bool IsValid() const override;
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  void PostLoadForward() override {}
  const char16_t* GetName() const override;
  // Message 13963 + id for ids 0-71 (the block after the kuni names).
  const char16_t* GetSecondNameText() const;

  int32_t GetIndex() const;
  void Reset();
  void RemoveCastle(castle* target) { castles.remove(target); }
  void AddCastle(castle* target) { castles.push_back(target); }
  // The 40 route entries emptied, then filled in order with the first 40
  // routes the route graph gives for the mode (world_refresh.cpp).
  void RefreshRoutes(int32_t mode);
  // KuniDistance from this old province.
  int32_t GetStepsTo(kuni* other, bool cachedOnly) { return KuniDistance(this, other, cachedOnly); }

  int32_t id = -1;                    // 0-71
  region* parent_region = nullptr;    // kind 12
  std::vector<Entry> entries;
  vlib::ptr_list<castle*> castles;
  vlib::ptr_list<province*> provinces;
  int32_t values[2] = {0, 0};
  vlib::ptr_list<kuni*> neighbours;
  CachedDistance distance_cache[kCacheEntries];
  // The old provinces linked to it (BuildLinkTable, after every load).
  kuni* link_table[kLinkEntries] = {};
  int32_t link_count = 0;
  int32_t district_count = -1;        // GetDistrictCount's cache; negative: not counted
};

// Steps between two old provinces: 0 for the same one; the cached steps
// when the other is among the first 40 asked for; with cachedOnly, kNoWay
// when it is not; 1 for a neighbour; else the route search over the old
// provinces (-1 when there is no route), whose answer joins the cache
// while it has room.
int32_t KuniDistance(kuni* from, kuni* to, bool cachedOnly);
// The number of old provinces on the route search's path from one to the
// other (0 when there is none).
int32_t KuniRouteSteps(kuni* from, kuni* to);

class tribe : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 350;
  static constexpr int32_t kUsableIds = 300;
  static constexpr int32_t kNameBase = 17083;

  struct DatedClan {
    daimyou* clan = nullptr;
    GameDate date;
  };
  struct Standing {
    daimyou* clan = nullptr;
    int16_t value = 0;
    GameDate date;
  };

  tribe() { Reset(); }

  int32_t GetKind() const override { return 23; }
  // Id below 300, district set and the gone bit clear.
  bool IsValid() const override { return Exists() && (state & 1u) == 0; }
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override { return NoPass(archive); }
  void PostLoadForward() override {}
  const char16_t* GetName() const override;
  // Id below 300 and district set, whatever the gone bit.
  bool Exists() const { return id >= 0 && id < kUsableIds && home != nullptr; }

  int32_t GetIndex() const;
  void Reset();
  // The standing the tribe keeps for the clan in its three clan entries;
  // 0 for a clan without an entry.
  int32_t GetClanFriendship(const daimyou* clan) const;
  // The clan of entry i (0-2); null outside.
  daimyou* GetClan(int32_t i) const;
  // The officer in member slot 0-3; null for other slots.
  bushou* GetMember(int32_t slot) const { return slot >= 0 && slot < 4 ? members[slot] : nullptr; }

  int16_t id = -1;
  province* home = nullptr;           // the district it lives in
  bushou* head = nullptr;
  bushou* members[4] = {};
  bushou* second_officer = nullptr;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;                 // older saves give 5,000
  GameDate date;
  DatedClan dated_clans[3];
  Standing standings[3];
  uint8_t state = 0;                  // bit 0 gone
  int32_t value4 = -1;
  int16_t value5 = -1;
};
