#pragma once
// The corps record (kind 5): 350 corps, handed out and taken back during
// play. A corps is free while its serial is 0.

#include <cstdint>

#include "game/base/shared_linked_list.h"
#include "game/data/records/world_object.h"

class bushou;
class castle;
class daimyou;

class gundan : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 350;
  static constexpr int32_t kMoneyCap = 10'000'000;
  static constexpr int32_t kMusketCap = 9'999'999;
  static constexpr uint32_t kTradeCap = 300'000;
  static constexpr int32_t kForecastCap = 1'000'000;

  gundan();
  ~gundan() override;

  int32_t GetKind() const override { return 5; }
  // Serial non-zero and clan set.
  bool IsValid() const override { return serial != 0 && clan != nullptr; }
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override { return NoPass(archive); }
  void PostLoadForward() override {}
  // The leader's name, else "%d%s" with the corps index.
  const char16_t* GetName() const override;

  int32_t GetIndex() const;
  // Leader and clan none, lists emptied, values 0; the serial stays.
  void Reset();
  // Its marker on the strategy map cleared.
  void ClearMapMarker();
  // Its leader's count 42 (his reference range) into its cache; every
  // castle of the corps marked changed when the count changed
  // (derived_values.cpp).
  void RefreshLeaderCount();
  void ClearRecordSequence() { record_sequence.clear(); }
  // Officers of the clan serving the corps leave it; the corps leaves its
  // clan's and the world's lists and is emptied.
  void Disband();
  // The battle manager forgets the corps' battle object.
  void ReleaseBattleHandle();
  // The corps joins the target corps: its castles, officers and money go
  // over and it is dissolved.
  void MergeInto(gundan* target);

  // ---- Links and counters ----
  void AddCastle(castle* target);
  void RemoveCastle(castle* target);
  // Its castle list holds the castle.
  bool HasCastle(const castle* target) const;
  void AddMoney(int32_t delta);
  void AddMuskets(int32_t delta);
  void AddFoodBought(int32_t amount);
  void AddMusketsBought(int32_t amount);
  void AddFoodSold(int32_t amount);

  // ---- Setters ----
  int32_t SetFunds(int32_t value);
  void SetReserve(int32_t value);
  void SetMoneyForecast(int32_t value);
  void SetHorseForecast(int32_t value);
  void SetMusketForecast(int32_t value);
  void SetMode(int32_t value);
  void SetBattleObject(void* object) { battle_object = object; }
  void SetProposalByte(int32_t value);
  void ReplaceSecondList(const vlib::ptr_list<bushou*>& source);
  // The officers stationed with the corps, replacing out's contents.
  void CollectStationedBushou(vlib::ptr_list<bushou*>& out) const;
  // Appends the castles bordering the corps: each live castle among the
  // neighbours of its castles whose owning clan is valid and not the
  // corps' clan, once (castles already in the list are skipped).
  void CollectBorderCastles(vlib::ptr_list<castle*>& out) const;
  // The reach mark of its castles anew from its leader's castle, as far as
  // his rank's command range: those farther away are marked out of reach.
  // Nothing without a valid leader at an owned castle with a valid rank.
  void RefreshReach();

  // ---- Fields, in stream order ----
  bushou* leader = nullptr;
  daimyou* clan = nullptr;
  int32_t money = 0;          // funds, 0-10,000,000 (list column "KIN")
  int32_t muskets = 0;        // reserve, 0-9,999,999
  uint32_t serial = 0;       // live serial, 0 while free
  uint32_t save_serial = 0;  // written to saves in place of the serial
  uint8_t corps_number = 0;  // byte b3: 0-29, the corps number within its clan
  // (the fixed-data pass stops here)
  int32_t d3_d7[5] = {};     // values d3-d7
  int32_t d8 = 0;
  int32_t d9 = 0;
  int16_t funds_new = 0;     // word w1: compared with the cost of a new facility
  int16_t funds_upgrade = 0; // word w2: compared with the cost of an upgrade
  uint8_t target_flag = 0;   // byte b1
  vlib::ptr_list<castle*> extra_castles;
  gundan* target_corps = nullptr;
  int32_t d11 = 0;
  int16_t w3 = 0;
  uint16_t stock = 0;        // 0-1,000
  uint16_t stock_cap = 0;    // 0-1,000
  castle* castle_group[3] = {};
  int16_t w6 = -1;
  uint8_t b2 = 0;
  int32_t d10 = 0;

  // ---- Not stored ----
  vlib::ptr_list<castle*> castle_list;
  vlib::ptr_list<bushou*> second_members;
  vlib::ptr_list<const void*> record_sequence;
  int32_t last_record = 0;
  uint8_t last_record_byte = 0;
  uint8_t marker = 255;
  uint32_t food_bought = 0;   // this period, at most 300,000
  uint32_t quarter_tally2 = 0; // the second quarterly tally, at most 300,000
  uint32_t muskets_bought = 0;
  uint32_t food_sold = 0;
  int32_t money_forecast = 0;
  int32_t horse_forecast = 0;
  int32_t musket_forecast = 0;
  uint8_t mode = 0;           // 0-2
  uint8_t proposal_byte = 0;  // 0-100
  void* battle_object = nullptr;
  uint8_t assignment_bonus = 0;  // post bonus of every member but the leader (the leader bonus)
};

// The corps' muskets changed by delta; nothing for a null corps.
void AddCorpsMuskets(gundan* corps, int32_t delta);
// The corps' funds set (clamped); nothing for a null corps.
void SetFundsChecked(gundan* corps, int32_t value);
