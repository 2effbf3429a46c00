#include "game/data/records/record_names.h"

#include "game/base/temp_string_ring.h"
#include "game/base/wide_format.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/record_services.h"
#include "game/data/records/value_texts.h"
#include "game/data/records/record_stubs.h"
#include "game/system/game_options.h"
#include "game/system/inline_text.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/text_format.h"

namespace {

constexpr int32_t kLastNameId = 8923;
constexpr uint32_t kCastleReadingBase = 9501;
constexpr uint32_t kCastleTypeReadingBase = 9857;
constexpr uint32_t kClanReadingBase = 14689;
constexpr uint32_t kCorpsReadingMessage = 25417;
constexpr int32_t kUndividedClanLord = 567;

bool Usable(int32_t id) { return id >= 0 && id <= kLastNameId; }

int32_t ChooseId(int16_t plain, int16_t alternate) {
  if (SystemData::GetInstance().GetNameDisplay() == 1 && Usable(alternate)) return alternate;
  return Usable(plain) ? plain : -1;
}

const char16_t* TextOf(int32_t id, const char16_t* (*text)(int32_t)) { return id >= 0 ? text(id) : u""; }

char16_t* Scratch() { return TempStringRing::GetInstance().NextWide(); }

const char16_t* Pair(const char16_t* a, const char16_t* b) {
  char16_t* out = Scratch();
  FormatWide(out, TempStringRing::kWideChars, u"%s%s", a, b);
  return out;
}

SpecialActionNameSource g_specialActionName = nullptr;

bool ValidCastleIndex(const castle* target) {
  return target != nullptr && static_cast<uint32_t>(target->index) < castle::kCapacity;
}

}  // namespace

// ---- Officers ----

int32_t GetFamilyNameId(const bushou* officer) {
  return officer != nullptr ? ChooseId(officer->family_name_id, officer->alt_family_name_id) : -1;
}

int32_t GetGivenNameId(const bushou* officer) {
  return officer != nullptr ? ChooseId(officer->given_name_id, officer->alt_given_name_id) : -1;
}

const char16_t* GetFamilyName(const bushou* officer) { return TextOf(GetFamilyNameId(officer), GetNameIdText); }

const char16_t* GetGivenName(const bushou* officer) {
  if (officer != nullptr && HasUndividedName(officer)) return officer->GetName();
  return TextOf(GetGivenNameId(officer), GetNameIdText);
}

const char16_t* GetFamilyNameOrFull(const bushou* officer) {
  if (officer != nullptr && HasUndividedName(officer)) return officer->GetName();
  return GetFamilyName(officer);
}

const char16_t* GetFamilyNameReading(const bushou* officer) {
  return TextOf(GetFamilyNameId(officer), GetNameIdReading);
}

const char16_t* GetGivenNameReading(const bushou* officer) {
  return TextOf(GetGivenNameId(officer), GetNameIdReading);
}

const char16_t* GetFamilyNameReadingOrFull(const bushou* officer) {
  if (officer != nullptr && HasUndividedName(officer)) return officer->GetNameReading();
  return GetFamilyNameReading(officer);
}

const char16_t* GetGivenNameReadingOrFull(const bushou* officer) {
  if (officer != nullptr && HasUndividedName(officer)) return officer->GetNameReading();
  return GetGivenNameReading(officer);
}

const char16_t* bushou::GetName() const {
  const char16_t* family = GetFamilyName(this);
  const char16_t* given = TextOf(GetGivenNameId(this), GetNameIdText);
  char16_t* out = Scratch();
  if (family[0] != 0) {
    FormatWide(out, TempStringRing::kWideChars, u"%s%s", family, given);
  } else {
    FormatWide(out, TempStringRing::kWideChars, u"%s", given);
  }
  return out;
}

const char16_t* bushou::GetNameReading() const { return Pair(GetFamilyNameReading(this), GetGivenNameReading(this)); }

const char16_t* GetBiography(const bushou* officer) {
  if (officer == nullptr || !officer->IsValid()) return u"";
  const int32_t index = officer->GetIndex();
  const CWorldDatabase* world = GetWorldDatabase();
  const play_data* play = world != nullptr ? world->play_data : nullptr;
  switch (officer->GetIndexGroup()) {
    case 0:
      return GetStrDataText2ByIndex(static_cast<uint32_t>(index));
    case 1:
      return play != nullptr ? play->texts_a[index - 2350] : u"";
    case 7:
      return GetMsgText(28046);
    case 8:
      return GetMsgText(28047);
    case 9:
      return play != nullptr ? play->texts_b[index - 5133] : u"";
    default:
      return u"";
  }
}

// ---- Castles ----

const char16_t* GetNameReading(const castle* target) {
  if (!ValidCastleIndex(target)) return u"";
  const char16_t* type =
      static_cast<uint32_t>(target->castle_class) <= 5 ? GetListText(kCastleTypeReadingBase, target->castle_class) : u"";
  return Pair(GetListText(kCastleReadingBase, target->index), type);
}

const char16_t* GetBareName(const castle* target) {
  return ValidCastleIndex(target) ? GetListText(9151, target->index) : u"";
}

int32_t GetId(const castle* target) { return ValidCastleIndex(target) ? target->index : -1; }

const char16_t* GetKuniName(const castle* target) {
  const kuni* old = GetCastleKuni(target);
  return GetCastleProvince(target) != nullptr && old != nullptr ? old->GetName() : u"";
}

// ---- Clans and corps ----

int32_t GetNameId(const daimyou* clan) {
  return clan != nullptr && clan->name_id >= 0 && clan->name_id <= 253 ? clan->name_id : -1;
}

const char16_t* GetNameReading(const daimyou* clan) {
  if (clan == nullptr) return u"";
  if (const int32_t id = GetNameId(clan); id >= 0) return GetListText(kClanReadingBase, id);
  const bushou* lord = clan->lord;
  if (lord == nullptr) return u"";
  if (HasUndividedName(lord)) return lord->GetIndex() == kUndividedClanLord ? u"" : lord->GetNameReading();
  return GetFamilyNameReading(lord);
}

const char16_t* GetNameReading(const gundan* corps) {
  if (corps == nullptr) return u"";
  if (IsValidPtr(corps->leader) && IsValidPtr(corps->clan)) return corps->leader->GetNameReading();
  char16_t* out = Scratch();
  FormatWide(out, TempStringRing::kWideChars, u"%d%s", corps->GetIndex(), GetMsgText(kCorpsReadingMessage));
  return out;
}

// ---- Duties, states and notices ----

void SetSpecialActionNameSource(SpecialActionNameSource source) { g_specialActionName = source; }

const char16_t* GetDutyText(const bushou* officer) {
  if (officer == nullptr) return u"";
  const ObjectRef& duty = officer->duty;
  const ObjectRefKindId kind = duty.Kind();
  if (GetConstructionDuty(officer) != nullptr) return GetMsgText(25449);
  if (kind == ObjectRefKindId::Relation && duty.target.pointer != nullptr) return GetMsgText(25745);
  if (kind == ObjectRefKindId::Clan && duty.target.pointer != nullptr) return GetMsgText(25595);
  if (GetSubtype2Duty(officer) != nullptr) return GetMsgText(25841);
  if (GetLordsOrderSlot(officer) != nullptr) return GetMsgText(27105);
  if (kind == ObjectRefKindId::Proposal && duty.target.pointer != nullptr) {
    const auto* record = static_cast<const CWorldObject*>(duty.target.pointer);
    const char16_t* special = g_specialActionName != nullptr ? g_specialActionName(record) : nullptr;
    return special != nullptr ? special : record->GetName();
  }
  return u"";
}

const char16_t* GetKumigashiraActionName(const bushou* officer) {
  const district_action* action = PickKumigashiraAction(officer);
  return IsValidPtr(action) ? action->GetName() : u"";
}

const char16_t* GetTendencyTextOf(const castle*, const int32_t values[4]) {
  int32_t count = 0;
  int32_t position = -1;
  for (int32_t i = 0; i < 4; ++i) {
    if (values[i] != 0) {
      ++count;
      position = i;
    }
  }
  if (count == 0) return GetMsgText(25561);
  const CWorldDatabase* world = GetWorldDatabase();
  const tendency* record = world != nullptr ? world->GetTendency(count == 1 ? position : 4) : nullptr;
  return record != nullptr ? record->GetName() : u"";
}

const char16_t* GetTendencyText(castle* target) {
  if (!IsValidPtr(target)) return u"";
  if ((target->dirty_flags & 8u) != 0) UpdateTendencyFlags(target);
  return GetTendencyTextOf(target, target->tendency);
}

const char16_t* GetStatusText(int32_t n) {
  static constexpr uint32_t kIds[9] = {25579, 26358, 26249, 25580, 26359, 25284, 26357, 26291, 25942};
  return static_cast<uint32_t>(n) < 9 ? GetMsgText(kIds[n]) : u"";
}

const char16_t* GetReportText(int32_t n) {
  static constexpr uint32_t kIds[5] = {25498, 26394, 26395, 26407, 26688};
  return static_cast<uint32_t>(n) < 5 ? GetMsgText(kIds[n]) : u"";
}

const char16_t* GetLabelText(int32_t n) {
  if (n == 0 || n == 4) {
    // The message is a format from the data: checked against its one number.
    char16_t* out = Scratch();
    const FormatArg hundred = FormatArg::Int(100);
    FormatTextChecked(out, TempStringRing::kWideChars * static_cast<int32_t>(sizeof(char16_t)),
                      GetMsgText(n == 0 ? 27839 : 28301), &hundred, 1);
    return out;
  }
  switch (n) {
    case 1: return GetMsgText(27764);
    case 2: return GetMsgText(27807);
    case 3: return GetMsgText(27913);
    case 5: return GetMsgText(25498);
    case 6: return GetMsgText(26393);
    default: return u"";
  }
}

const char16_t* GetTitleText(int32_t n) {
  return static_cast<uint32_t>(n) <= 3 ? GetMsgText(24976 + static_cast<uint32_t>(n)) : GetMsgText(0);
}

const char16_t* GetExpandedNoticeText(int32_t n) {
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.Reset();
  if (static_cast<uint32_t>(n) > 8) return u"";
  if (n == 0) expander.SetNumber(GetScriptParam(608) / 30, 0);
  if (n == 2) expander.SetNumber(GetScriptParam(610) / 30, 0);
  return expander.Run(61770 + static_cast<uint32_t>(n));
}

int32_t GetNoticeMode() { return SystemData::GetInstance().GetCurrentOptions().Get(16) != 0 ? 2 : 0; }

namespace {

const char16_t* NameInForm(const bushou* officer, char16_t form) {
  if (officer == nullptr || !officer->IsValid()) return nullptr;
  if (form == u's') return GetFamilyNameOrFull(officer);
  if (form == u'm') return GetGivenName(officer);
  return officer->GetName();
}

const char16_t* CastleName(const castle* target) { return IsValidPtr(target) ? target->GetName() : nullptr; }

}  // namespace

void ConnectRecordNamesToTexts() {
  InlineNameSource source;
  source.officer_name = [](int32_t officer, char16_t form) {
    const CWorldDatabase* world = GetWorldDatabase();
    return NameInForm(world != nullptr ? world->GetBushou(officer) : nullptr, form);
  };
  source.player_officer_name = [](char16_t form) { return NameInForm(GetPlayerBushou(), form); };
  source.adviser_name = [](char16_t form) {
    // The adviser of the first corps of the player's clan.
    const daimyou* clan = GetPlayerClan();
    return NameInForm(PickAdviser(clan != nullptr ? clan->GetFirstCorps() : nullptr, nullptr, nullptr), form);
  };
  source.top_ishin_lord_name = [](char16_t form) {
    const daimyou* clan = GetTopIshinClan(0);
    return NameInForm(clan != nullptr ? clan->lord : nullptr, form);
  };
  source.castle_name = [](int32_t index) {
    const CWorldDatabase* world = GetWorldDatabase();
    return CastleName(world != nullptr ? world->GetCastle(index) : nullptr);
  };
  source.player_castle_name = []() {
    const bushou* player = GetPlayerBushou();
    return CastleName(player != nullptr ? player->GetCastle() : nullptr);
  };
  source.title_lord_name = [](int32_t title) {
    daimyou* clan = FindClanByLordTitle(title);
    return clan != nullptr ? GetLordNameViaFirstCorps(clan) : nullptr;
  };
  source.region_name = [](int32_t region) { return GetRegionName(region); };
  source.player_region_name = []() {
    const int32_t region = GetPlayerHomeRegion();
    return region >= 0 ? GetRegionName(region) : nullptr;
  };
  source.battle_name = [](int32_t entry) { return WorldBattle().NameListEntry(entry); };
  SetInlineNameSource(source);
}
