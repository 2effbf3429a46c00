#include "game/data/records/gundan.h"

#include <algorithm>

#include "game/base/save_versions.h"
#include "game/base/temp_string_ring.h"
#include "game/base/wide_format.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_reach.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_streams.h"
#include "game/system/message_tables.h"

namespace {

constexpr uint32_t kCorpsNameMessage = 26298;

template <class T>
bool Listed(const vlib::ptr_list<T*>& list, const T* value) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (n->value == value) return true;
  }
  return false;
}

// Adds in unsigned 32-bit arithmetic; 300,000 or more is stored as
// 300,000 (so is a sum that wraps below 0).
uint32_t AddTrade(uint32_t value, int32_t amount) {
  const uint32_t sum = value + static_cast<uint32_t>(amount);
  return sum >= gundan::kTradeCap ? gundan::kTradeCap : sum;
}

}  // namespace

gundan::gundan() { Reset(); }

gundan::~gundan() = default;

int32_t gundan::GetIndex() const { return IndexOf(this); }

const char16_t* gundan::GetName() const {
  if (IsValidPtr(leader) && IsValidPtr(clan)) return leader->GetName();
  char16_t* out = TempStringRing::GetInstance().NextWide();
  FormatWide(out, TempStringRing::kWideChars, u"%d%s", GetIndex(), GetMsgText(kCorpsNameMessage));
  return out;
}

void gundan::Reset() {
  leader = nullptr;
  clan = nullptr;
  castle_list.clear();
  second_members.clear();
  record_sequence.clear();
  last_record = 0;
  last_record_byte = 0;
  marker = 255;
  serial = 0;
  save_serial = 0;
  d8 = d9 = d10 = d11 = 0;
  std::fill(std::begin(d3_d7), std::end(d3_d7), 0);
  b2 = corps_number = 0;
  funds_new = funds_upgrade = w3 = w6 = 0;
  target_flag = 0;
  extra_castles.clear();
  target_corps = nullptr;
  stock = stock_cap = 0;
  std::fill(std::begin(castle_group), std::end(castle_group), nullptr);
  money = muskets = 0;
  food_bought = muskets_bought = food_sold = 0;
  money_forecast = horse_forecast = musket_forecast = 0;
  mode = 0;
  proposal_byte = 0;
  battle_object = nullptr;
  assignment_bonus = 0;
}

bool gundan::Serialize(SaveArchive& archive) {
  const int32_t version = archive.GetVersion();
  stream::BushouPtr(archive, leader);
  if (version < save_version::kLegacyFieldsDropped) {
    castle* dropped = nullptr;
    stream::CastlePtr(archive, dropped);
  }
  stream::DaimyouPtr(archive, clan);
  // The corps' two stocks: scenarios and saves carry them.
  stream::Value(archive, money);
  if (version < save_version::kCorpsWordsDropped) stream::Skip<int32_t>(archive);
  stream::Value(archive, muskets);
  // The serial pair: saves carry the save serial (0 for a free corps),
  // which a load makes the live serial.
  if (archive.IsReading()) {
    stream::Value(archive, serial);
  } else {
    if (serial == 0) save_serial = 0;
    stream::Value(archive, save_serial);
  }
  if (version >= save_version::kCorpsB3) {
    stream::Value(archive, corps_number);
  } else if (archive.IsReading()) {
    corps_number = 0;
  }
  if (archive.IsFixedData()) return archive.ErrorCount() == 0;

  stream::Values(archive, d3_d7);
  if (version < save_version::kCorpsWordsDropped) stream::Skip<int32_t>(archive);
  stream::Value(archive, d8);
  stream::Value(archive, d9);
  stream::Value(archive, funds_new);
  stream::Value(archive, funds_upgrade);
  if (version >= save_version::kCorpsTargetFlag) {
    stream::Value(archive, target_flag);
    stream::CastlePtrList(archive, extra_castles);
    stream::GundanPtr(archive, target_corps);
  } else {
    int16_t targetMode = 0;
    stream::Value(archive, targetMode);
    extra_castles.clear();
    if (version >= save_version::kCorpsTargetCastles) {
      stream::CastlePtrList(archive, extra_castles);
    } else {
      castle* first = nullptr;
      stream::CastlePtr(archive, first);
      for (int i = 1; i < 10; ++i) stream::Skip<int16_t>(archive);
      if (targetMode == 1 && first != nullptr) extra_castles.push_back(first);
    }
    if (targetMode == 1 && !extra_castles.empty()) {
      target_flag = 1;
    } else {
      target_flag = 0;
      extra_castles.clear();
    }
    target_corps = nullptr;
  }
  stream::Value(archive, d11);
  if (version < save_version::kCorpsWordsDropped) {
    for (int i = 0; i < 3; ++i) stream::Skip<int32_t>(archive);
  }
  stream::Value(archive, w3);
  stream::Value(archive, stock);
  stream::Value(archive, stock_cap);
  if (version >= save_version::kCorpsCastleGroup) {
    stream::CastlePtr3(archive, castle_group);
  } else if (archive.IsReading()) {
    std::fill(std::begin(castle_group), std::end(castle_group), nullptr);
  }
  if (version >= save_version::kCorpsByteFrom && version <= save_version::kCorpsByteUntil) {
    stream::Skip<uint8_t>(archive);
  }
  if (version >= save_version::kCorpsW6) {
    stream::Value(archive, w6);
    stream::Value(archive, b2);
  } else if (archive.IsReading()) {
    w6 = -1;
    b2 = 0;
  }
  stream::Value(archive, d10);
  return archive.ErrorCount() == 0;
}

void gundan::AddCastle(castle* target) {
  if (!Listed(castle_list, target)) castle_list.push_back(target);
  if (IsValidPtr(clan)) {
    clan->ruled_kuni_list.clear();
    clan->ruled_kuni_cached = 0;
  }
}

bool gundan::HasCastle(const castle* target) const { return Listed(castle_list, target); }

void gundan::RemoveCastle(castle* target) {
  castle_list.remove(target);
  if (clan != nullptr) {
    clan->cached_castles.clear();
    clan->cached_castle_count = 0;
  }
}

void gundan::AddMoney(int32_t delta) {
  money = static_cast<int32_t>(std::clamp<int64_t>(int64_t{money} + delta, 0, kMoneyCap));
}

void gundan::AddMuskets(int32_t delta) {
  muskets = static_cast<int32_t>(std::clamp<int64_t>(int64_t{muskets} + delta, 0, kMusketCap));
}

void AddCorpsMuskets(gundan* corps, int32_t delta) {
  if (corps != nullptr) corps->AddMuskets(delta);
}

void gundan::AddFoodBought(int32_t amount) { food_bought = AddTrade(food_bought, amount); }
void gundan::AddMusketsBought(int32_t amount) { muskets_bought = AddTrade(muskets_bought, amount); }
void gundan::AddFoodSold(int32_t amount) { food_sold = AddTrade(food_sold, amount); }

int32_t gundan::SetFunds(int32_t value) {
  money = std::clamp(value, 0, kMoneyCap);
  return money;
}

void SetFundsChecked(gundan* corps, int32_t value) {
  if (corps != nullptr) corps->SetFunds(value);
}

void gundan::SetReserve(int32_t value) { muskets = std::clamp(value, 0, kMusketCap); }
void gundan::SetMoneyForecast(int32_t value) { money_forecast = std::min(value, kForecastCap); }
void gundan::SetHorseForecast(int32_t value) { horse_forecast = std::min(value, kForecastCap); }
void gundan::SetMusketForecast(int32_t value) { musket_forecast = std::min(value, kForecastCap); }

void gundan::SetMode(int32_t value) {
  if (static_cast<uint32_t>(value) <= 2) mode = static_cast<uint8_t>(value);
}

void gundan::SetProposalByte(int32_t value) {
  if (static_cast<uint32_t>(value) <= 100) proposal_byte = static_cast<uint8_t>(value);
}

void gundan::ReplaceSecondList(const vlib::ptr_list<bushou*>& source) {
  second_members.Assign(source.begin(), nullptr);
}

void gundan::Disband() {
  if (clan != nullptr) {
    for (auto* n = clan->child_list.begin(); n != nullptr; n = n->next) {
      bushou* officer = vlib::ptr_list<bushou*>::value(n);
      if (officer == nullptr || officer->corps.object != this) continue;
      officer->corps.Clear();
      officer->PostLoad();
    }
    clan->RemoveCorps(this);
  }
  if (CWorldDatabase* world = GetWorldDatabase()) world->corpsList.remove(this);
  const uint32_t keptSerial = serial;
  const uint32_t keptSaveSerial = save_serial;
  Reset();
  serial = keptSerial;
  save_serial = keptSaveSerial;
  WorldMap().RefreshHighlight();
}

void gundan::ReleaseBattleHandle() {
  if (battle_object == nullptr) return;
  WorldBattle().ForgetHandle(battle_object);
  battle_object = nullptr;
}

void gundan::RefreshReach() {
  if (!IsValidPtr(leader)) return;
  castle* seat = leader->GetCastle();
  if (seat == nullptr || seat->GetOwnerClan() == nullptr) return;
  const mibun* rank = GetMibunRecord(leader);
  if (rank == nullptr || !rank->IsValid()) return;
  CollectReachable(seat, rank->command_range, nullptr, nullptr, this, nullptr);
}

void gundan::CollectBorderCastles(vlib::ptr_list<castle*>& out) const {
  if (!IsValid()) return;
  for (auto* n = castle_list.begin(); n != nullptr; n = n->next) {
    const castle* own = vlib::ptr_list<castle*>::value(n);
    if (own == nullptr) continue;
    for (castle* next : own->neighbours) {
      if (!IsValidCastle(next)) continue;
      const daimyou* owner = next->GetOwnerClan();
      if (!IsValidPtr(owner) || owner == clan || Listed(out, next)) continue;
      out.push_back(next);
    }
  }
}
