#include "game/data/records/gaikou_relation.h"

#include "game/base/save_versions.h"
#include "game/data/database/record_index.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/player_context.h"
#include "game/data/database/world_links.h"
#include "game/data/records/record_streams.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_access.h"
#include "game/data/database/type_tables.h"

bool RelationSide::Serialize(SaveArchive& archive) {
  stream::DaimyouPtr(archive, clan);
  stream::Value(archive, trust);
  stream::Value(archive, side_flag);
  if (archive.GetVersion() < save_version::kRelationSideByteDropped) stream::Skip<uint8_t>(archive);
  stream::BushouPtr(archive, emissary);
  stream::Date(archive, date_a);
  stream::BushouPtr(archive, marriage_officer);
  stream::Date(archive, date_b);
  stream::Date(archive, side_date);
  stream::Kind17Ptr(archive, link);
  stream::Date(archive, reinforce_date);
  stream::CastlePtr(archive, reinforce_target);
  stream::Value(archive, reinforce_state);
  return archive.ErrorCount() == 0;
}

int32_t gaikou_relation::GetIndex() const { return IndexOf(this); }

bool gaikou_relation::IsValid() const { return IsValidPtr(sides[0].clan) && IsValidPtr(sides[1].clan); }

int32_t gaikou_relation::Reset() {
  state = 255;
  state_start.Clear();
  state_end.Clear();
  date_x.Clear();
  impression_until.Clear();
  last_contact.Clear();
  end_reference_date.Clear();
  for (RelationSide& side : sides) side = RelationSide();
  extra = 0;
  impression = 0;
  b3 = b4 = 0;
  return 0;
}

void gaikou_relation::SetSideDate3(int32_t side, const GameDate& date) {
  if (static_cast<uint32_t>(side) < 2) sides[side].date_b = date;
}

void gaikou_relation::SetDateFromDays(int32_t days) {
  if (days < 0) {
    state_end = GameDate(0, 1, 1, 0);
    return;
  }
  if (days > 65535) return;
  state_end.FromDays(TodayDays() + days);
}

void gaikou_relation::SetByteB(int32_t value) {
  if (static_cast<uint32_t>(value) <= 255) extra = static_cast<uint8_t>(value);
}

void gaikou_relation::SetDateC(const GameDate& date) { date_x = date; }

void gaikou_relation::SetValueD(int32_t value) {
  if (static_cast<uint32_t>(value) <= 100) b3 = static_cast<uint8_t>(value);
}

void gaikou_relation::SetCodeE(int32_t value) {
  if (value >= -1 && value <= 5) b4 = static_cast<uint8_t>(static_cast<int8_t>(value));
}

void gaikou_relation::SetTrust(int32_t side, int32_t value) {
  if (static_cast<uint32_t>(side) < 2 && static_cast<uint32_t>(value) <= 100) {
    sides[side].trust = static_cast<uint8_t>(value);
  }
}

void gaikou_relation::SetSideValue(int32_t side, int32_t value) {
  if (static_cast<uint32_t>(side) < 2 && static_cast<uint32_t>(value) <= 100) {
    sides[side].side_flag = static_cast<uint8_t>(value);
  }
}

void gaikou_relation::SetEmissary(int32_t side, bushou* officer) {
  if (static_cast<uint32_t>(side) >= 2) return;
  const bool valid = IsValidPtr(officer);
  const bushou* player = GetPlayerBushou();
  if (!valid && player != nullptr && sides[side].clan != nullptr && player->GetClan() == sides[side].clan) {
    WorldScreens().DropRelation(this);
  }
  sides[side].emissary = valid ? officer : nullptr;
}

void gaikou_relation::SetSide0Officer(bushou* officer) {
  sides[0].marriage_officer = IsValidPtr(officer) ? officer : nullptr;
}

void gaikou_relation::SetSide1Officer(bushou* officer) {
  sides[1].marriage_officer = IsValidPtr(officer) ? officer : nullptr;
}

void gaikou_relation::SetSideDate1(int32_t side, const GameDate& date) {
  if (static_cast<uint32_t>(side) < 2) sides[side].date_a = date;
}

void gaikou_relation::SetSideDate2(int32_t side, const GameDate& date) {
  if (static_cast<uint32_t>(side) < 2) sides[side].side_date = date;
}

void gaikou_relation::SetSideObject(int32_t side, kind17* object) {
  if (static_cast<uint32_t>(side) < 2) sides[side].link = IsValidPtr(object) ? object : nullptr;
}

bool gaikou_relation::Serialize(SaveArchive& archive) {
  const int32_t version = archive.GetVersion();
  stream::Value(archive, state);
  stream::Date(archive, state_end);
  stream::Date(archive, state_start);
  sides[0].Serialize(archive);
  sides[1].Serialize(archive);
  if (archive.IsFixedData()) return archive.ErrorCount() == 0;

  stream::Value(archive, extra);
  stream::Date(archive, date_x);
  if (version >= save_version::kRelationDate5) {
    stream::Date(archive, last_contact);
  } else if (archive.IsReading()) {
    last_contact.Clear();
  }
  if (version >= save_version::kRelationB2) {
    stream::Value(archive, impression);
  } else {
    uint8_t old = 0;
    stream::Value(archive, old);
    if (archive.IsReading()) impression = static_cast<int8_t>(old / 50);
  }
  stream::Date(archive, impression_until);
  stream::Value(archive, b3);
  stream::Value(archive, b4);
  return archive.ErrorCount() == 0;
}

// ---- Sides ----

namespace {
bool IsSide(int32_t side) { return static_cast<uint32_t>(side) < 2; }
}  // namespace

int32_t gaikou_relation::GetSideOf(const daimyou* clan) const {
  if (sides[0].clan == clan) return 0;
  if (sides[1].clan == clan) return 1;
  return 2;
}

daimyou* gaikou_relation::GetClan(int32_t side) const { return IsSide(side) ? sides[side].clan : nullptr; }

int32_t gaikou_relation::GetTrust(int32_t side) const {
  return IsSide(side) ? static_cast<int8_t>(sides[side].trust) : 0;
}

int32_t gaikou_relation::GetSideFlag(int32_t side) const {
  return IsSide(side) ? static_cast<int8_t>(sides[side].side_flag) : 0;
}

bushou* gaikou_relation::GetEmissary(int32_t side) const { return IsSide(side) ? sides[side].emissary : nullptr; }

bushou* gaikou_relation::GetMarriageOfficer(int32_t side) const {
  return IsSide(side) ? sides[side].marriage_officer : nullptr;
}

kind17* gaikou_relation::GetSideLink(int32_t side) const { return IsSide(side) ? sides[side].link : nullptr; }

castle* gaikou_relation::GetSideReinforceTarget(int32_t side) const {
  return IsSide(side) ? sides[side].reinforce_target : nullptr;
}

int32_t gaikou_relation::GetSideReinforceState(int32_t side) const {
  return IsSide(side) ? sides[side].reinforce_state : -1;
}

const GameDate* gaikou_relation::GetSideDateA(int32_t side) const {
  return IsSide(side) ? &sides[side].date_a : &end_reference_date;
}

const GameDate* gaikou_relation::GetSideDate(int32_t side) const {
  return IsSide(side) ? &sides[side].side_date : &end_reference_date;
}

const GameDate* gaikou_relation::GetSideReinforceDate(int32_t side) const {
  return IsSide(side) ? &sides[side].reinforce_date : &end_reference_date;
}

daimyou* gaikou_relation::GetOtherClan(const daimyou* clan) const {
  if (!IsValid() || !IsValidPtr(clan)) return nullptr;
  if (sides[0].clan == clan) return sides[1].clan;
  if (sides[1].clan == clan) return sides[0].clan;
  return nullptr;
}

int32_t gaikou_relation::GetStance(int32_t side) const {
  if (!IsSide(side)) return -1;
  return GetDiplomaticStance(sides[side].clan, sides[1 - side].clan, nullptr, nullptr);
}

// ---- Dates ----

namespace {
// A day count outside -1..65535 reads as 0.
int32_t KeepInRange(int32_t v) { return v < -1 || v > 65535 ? 0 : v; }
}  // namespace

int32_t gaikou_relation::GetMonthsLeft() const {
  if (!IsValidDate(state_end)) return -1;
  return KeepInRange((DaysFromToday(state_end) + 29) / 30);
}

int32_t gaikou_relation::GetDaysLeft() const {
  if (!IsValidDate(state_end)) return -1;
  return KeepInRange(DaysFromToday(state_end));
}

int32_t gaikou_relation::GetMonthsUntilDateX(const GameDate& date) const {
  const int32_t from = MonthStartDays(date);
  const int32_t to = MonthStartDays(date_x);
  if (from >= to) return -1;
  return (to - from) / 30;
}

// ---- Predicates ----

namespace {
bool ValidInState(const gaikou_relation* r, int32_t state) {
  return r != nullptr && r->IsValid() && r->state == state;
}
bool BothMarriageOfficers(const gaikou_relation* r) {
  return IsValidPtr(r->sides[0].marriage_officer) && IsValidPtr(r->sides[1].marriage_officer);
}
}  // namespace

bool IsAlliance(const gaikou_relation* r) { return ValidInState(r, 1); }
bool IsState2(const gaikou_relation* r) { return ValidInState(r, 2); }
bool IsState4(const gaikou_relation* r) { return ValidInState(r, 4); }
bool IsCeasefire(const gaikou_relation* r) { return r != nullptr && r->state == 3; }
bool IsNoTreaty(const gaikou_relation* r) { return r == nullptr || !r->IsValid() || r->state == 0; }
bool IsMarriageAlliance(const gaikou_relation* r) { return ValidInState(r, 1) && BothMarriageOfficers(r); }
bool HasMarriageTies(const gaikou_relation* r) { return r != nullptr && r->state == 1 && BothMarriageOfficers(r); }

bool IsSideDateReached(const gaikou_relation* r, int32_t side) {
  if (r == nullptr || !IsSide(side)) return false;
  return TodayDays() >= DateToDays(r->sides[side].side_date);
}

int32_t HasAttackBetweenSides(const gaikou_relation* r) {
  return r != nullptr ? IsClanInAttackAgainst(r->sides[0].clan, r->sides[1].clan) : 0;
}

bool OtherSideIsHolderClan(const gaikou_relation* r, const daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (r == nullptr || world == nullptr) return false;
  const title* first = world->GetKind19(1);
  if (!IsValidPtr(first) || !IsValidPtr(first->holder)) return false;
  const daimyou* holderClan = first->holder->GetClan();
  return holderClan != nullptr && holderClan == r->GetOtherClan(clan);
}

int32_t GetSideStance(const gaikou_relation* r, int32_t side) {
  if (r == nullptr || !r->IsValid()) return -1;
  if (side == 0) return GetDiplomaticStance(r->sides[0].clan, r->sides[1].clan, nullptr, nullptr);
  return GetDiplomaticStance(r->sides[1].clan, r->sides[0].clan, nullptr, nullptr);
}
