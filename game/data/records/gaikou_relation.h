#pragma once
// The relation between two clans (kind 16): 1,500 records. State 0 none,
// 1 alliance, 2 side 1 under side 0, 3 ceasefire, 4 side 0 under side 1.

#include <cstdint>

#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"

class bushou;
class castle;
class daimyou;
class kind17;

// One side of a relation.
struct RelationSide {
  daimyou* clan = nullptr;
  uint8_t trust = 0;             // 0-100
  uint8_t envoy_flag = 0;
  bushou* envoy = nullptr;
  GameDate envoy_date;
  bushou* second_officer = nullptr;  // the bond officer
  GameDate date2;
  GameDate date3;
  kind17* linked_record = nullptr;   // the lord-to-lord record
  GameDate reinforcement_date;
  castle* reinforcement_castle = nullptr;  // the requested castle
  uint8_t reinforcement_kind = 0;
  // Not stored.
  uint8_t trust_target = 0;

  // Stream: clan (8 bits), trust, envoy flag, [a dropped byte before
  // version 220], envoy, envoy date, second officer, two dates, linked
  // record, reinforcement date, castle and kind.
  bool Serialize(SaveArchive& archive);
};

class gaikou_relation : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 1500;

  gaikou_relation() { Reset(); }

  int32_t GetKind() const override { return 16; }
  // The clans of both sides valid.
  bool IsValid() const override;
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override { return NoPass(archive); }
  void PostLoadForward() override { PostLoad(); }
  const char16_t* GetName() const override { return EmptyName(); }

  int32_t GetIndex() const;
  // State 255, every date empty, every pointer and counter null or 0.
  int32_t Reset();
  int32_t GetTrust(int32_t side) const;
  void SetSideDate3(int32_t side, const GameDate& date);

  uint8_t state = 255;
  GameDate date2;
  GameDate date1;
  RelationSide sides[2];
  // (the fixed-data pass stops here)
  uint8_t b1 = 0;
  GameDate date3;
  GameDate date5;
  uint8_t b2 = 0;
  GameDate date4;
  uint8_t b3 = 0;
  uint8_t b4 = 0;
};
