#include "game/data/records/value_texts.h"

#include "game/base/game_timing.h"
#include "game/base/small_utils.h"
#include "game/base/temp_string_ring.h"
#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_access.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/text_format.h"

namespace {

const char16_t* Empty() { return EmptyName(); }

const char16_t* StrData(int32_t id) { return id < 0 ? Empty() : GetStrDataText1(static_cast<uint32_t>(id)); }

// The message expanded with an officer in the first officer slot (when
// given), a clan in the first clan slot and numbers.
const char16_t* Expand(int32_t id, const bushou* person, const daimyou* clan, const int32_t* numbers, int32_t count) {
  if (id < 0) return Empty();
  MsgArgs args;
  int32_t k = 0;
  if (person != nullptr) args.objects[k++] = const_cast<bushou*>(person);
  if (clan != nullptr) args.objects[k++] = const_cast<daimyou*>(clan);
  for (int32_t i = 0; i < count && i < 5; ++i) args.numbers[i] = numbers[i];
  return MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(id), args, 0);
}

const char16_t* Format(const char16_t* format, const FormatArg* args, int32_t count) {
  char16_t* out = TempStringRing::GetInstance().NextWide();
  FormatTextChecked(out, TempStringRing::kWideChars * 2, format, args, count);
  return out;
}

bool Valid(const gaikou_relation* r) { return r != nullptr && r->IsValid(); }

// Days from the date to today counted as the relation timers count them.
int32_t DaysSince(const GameDate& date) { return -DaysFromToday(date); }

// The hour stamp of a date.
int32_t HourStamp(const GameDate& d) { return d.year * 8640 + d.month * 720 + d.day * 24 + d.hour; }

}  // namespace

// ---- Officers and castles ----

int32_t GetLoyaltyLevelMsgId(const bushou* officer, int32_t loyalty) {
  if (!IsValidPtr(officer)) return -1;
  switch (GetLoyaltyLevel(officer, loyalty)) {
    case 0:
      return 71667;
    case 1:
      return 71668;
    case 2:
      return 71664;
    default:
      return 71665;
  }
}

int32_t GetPlayerStandingMsgId(const castle* target) {
  const play_data* p = CurrentPlayData();
  const gundan* corps = p != nullptr ? GetPlayerRefTarget(*p) : nullptr;
  if (!IsValidPtr(corps)) return -1;
  int32_t code = -1;
  if (CheckCorpsCastleCommand(target, corps, &code)) return 28893;
  switch (code) {
    case 2:
      return 28564;
    case 3:
      return 28506;
    case 4:
      return 28503;
    case 5:
      return 28893;
    default:
      return 28505;
  }
}

int32_t GetCommandKindMsgId(int32_t kind) {
  switch (kind) {
    case 1:
      return 28824;
    case 2:
      return 28860;
    case 3:
      return 28776;
    case 4:
      return 28777;
    case 5:
      return 28778;
    default:
      return 28779;
  }
}

int32_t GetCommandReasonMsgId(int32_t reason) {
  switch (reason) {
    case 1:
      return 28809;
    case 3:
      return 28810;
    case 4:
      return 28812;
    case 5:
      return 28813;
    case 6:
      return 28815;
    case 7:
      return 28816;
    case 10:
      return 28842;
    case 11:
      return 28843;
    case 12:
      return 28776;
    default:
      return -1;
  }
}

// ---- Relations ----

int32_t GetStateTextId(const gaikou_relation* relation, int32_t side) {
  if (!Valid(relation)) return -1;
  switch (relation->state) {
    case 1:
      return IsMarriageAlliance(relation) ? 25580 : 25579;
    case 2:
      return side == 1 ? 26357 : 25284;
    case 3:
      return 25577;
    case 4:
      return side == 1 ? 25284 : 26357;
    default:
      return -1;
  }
}

const char16_t* GetStateText(const gaikou_relation* relation, int32_t side) {
  const int32_t id = GetStateTextId(relation, side);
  return id < 0 ? Empty() : GetMsgText(static_cast<uint32_t>(id));
}

int32_t GetCountdownDays(const gaikou_relation* relation) {
  if (!Valid(relation)) return -2;
  if (IsMarriageAlliance(relation) || HourStamp(relation->end_reference_date) == HourStamp(relation->state_end)) {
    return -1;
  }
  return DaysFromToday(relation->state_end);
}

int32_t GetTimeLeftMsgId(const gaikou_relation* relation, int32_t* number) {
  if (number != nullptr) *number = 0;
  if (!Valid(relation) || IsMarriageAlliance(relation) ||
      HourStamp(relation->end_reference_date) == HourStamp(relation->state_end)) {
    return -1;
  }
  const int32_t days = DaysFromToday(relation->state_end);
  if (number != nullptr) *number = days < 30 ? days : days / 30;
  return days < 30 ? 26074 : 25551;
}

const char16_t* GetTimeLeftText(const gaikou_relation* relation) {
  int32_t number = 0;
  const int32_t id = GetTimeLeftMsgId(relation, &number);
  if (id < 0) return Empty();
  const FormatArg arg = FormatArg::Int(number);
  return Format(StrData(id), &arg, 1);
}

const char16_t* GetStateWithTimeText(const gaikou_relation* relation, int32_t side) {
  const char16_t* state = GetStateText(relation, side);
  if (state == nullptr || state[0] == 0) return StrData(25561);
  const FormatArg args[2] = {FormatArg::Text(state), FormatArg::Text(GetTimeLeftText(relation))};
  return Format(u"%s%s", args, 2);
}

// ---- Stances ----

int32_t GetStanceNameId(int32_t stance) {
  static constexpr int32_t kIds[6] = {26624, 25811, 26248, 25904, 25785, 25807};
  return static_cast<uint32_t>(stance) <= 5 ? kIds[stance] : -1;
}

const char16_t* GetStanceName(int32_t stance) { return StrData(GetStanceNameId(stance)); }

const char16_t* GetSideStanceText(const gaikou_relation* relation, int32_t side) {
  const int32_t stance = GetSideStance(relation, side);
  return stance < 0 || stance > 5 ? StrData(25904) : GetStanceName(stance);
}

int32_t GetStanceIconId(int32_t stance) {
  if (stance < 0) return 254;
  if (stance <= 2) return 256;
  if (stance == 4 || stance == 5) return 255;
  return 254;
}

int32_t GetRelationStateMsgId(int32_t state) {
  switch (state) {
    case 0:
    case 1:
      return 68813;
    case 2:
      return 68811;
    case 4:
      return 68809;
    case 5:
      return 68810;
    default:
      return 68808;
  }
}

// ---- Diplomacy explanations and screens ----

int32_t ChooseExplanationId(const ExplanationFacts& f, bool* person_tag) {
  bool named = false;
  auto withPerson = [&named](int32_t id) {
    named = true;
    return id;
  };
  int32_t id = -1;
  if (f.stance == 4 || f.stance == 5) {
    switch (f.reason1) {
      case 2: id = 63883; break;
      case 3: id = 63884; break;
      case 4: id = 63885; break;
      case 7: id = 63882; break;
      case 8: id = 63881; break;
      case 9: id = 63880; break;
      default:
        if (f.in_first_list) {
          id = withPerson(64321);
        } else {
          id = f.closeness < 2 ? 63886 : withPerson(64322);
        }
    }
  } else if (f.stance == 3) {
    switch (f.reason1) {
      case 2:
      case 3: id = 63891; break;
      case 4: id = 63892; break;
      case 5: id = f.reason2 == 2 ? 63889 : f.reason2 == 3 ? 63890 : 63893; break;
      case 7: id = 63888; break;
      case 8: id = 63887; break;
      default: id = f.days_since >= 0 && f.days_since < GetScriptParam(655) ? 63894 : 63893;
    }
  } else if (f.stance == 1 || f.stance == 2) {
    static constexpr int32_t kByReason[12] = {63896, 63897, 63898, 63900, 63895, 63903,
                                              63905, 63906, 63907, 63899, 63904, 63910};
    if (static_cast<uint32_t>(f.reason2) <= 11) {
      id = kByReason[f.reason2];
    } else if (f.in_second_list) {
      id = withPerson(64323);
    } else if (f.closeness > 0) {
      if (f.reason1 == 11) {
        id = 64324;
      } else if (f.reason1 == 4) {
        id = 63901;
      } else if (f.days_since >= 0 && f.days_since < GetScriptParam(653)) {
        id = 63908;
      } else if (f.days_since >= 0 && f.days_since < GetScriptParam(654)) {
        id = 63909;
      } else {
        id = 63902;
      }
    } else {
      id = withPerson(64325);
    }
  }
  if (person_tag != nullptr) *person_tag = named;
  return id;
}

int32_t GetRelationExplanationId(const daimyou* a, const daimyou* b, const bushou** person) {
  if (person != nullptr) *person = nullptr;
  if (a == nullptr || b == nullptr || a == b) return -1;
  const gaikou_relation* r = GetRelation(const_cast<daimyou*>(a), const_cast<daimyou*>(b), 0);
  if (!Valid(r)) return -1;
  ExplanationFacts facts;
  facts.stance = GetDiplomaticStance(a, b, &facts.reason1, &facts.reason2);
  if (facts.stance <= 0) return -1;
  facts.closeness = GetCloseness(a->lord, b->lord);
  facts.in_first_list = IsInFirstPersonList(a->lord, b->lord);
  facts.in_second_list = IsInSecondPersonList(a->lord, b->lord);
  facts.days_since = IsValidDate(r->state_start) ? DaysSince(r->state_start) : -1;
  bool named = false;
  const int32_t id = ChooseExplanationId(facts, &named);
  if (named && person != nullptr) *person = b->lord;
  return id;
}

const char16_t* GetRelationExplanation(const daimyou* a, const daimyou* b) {
  MsgTagExpander::GetInstance().Reset();
  const bushou* person = nullptr;
  const int32_t id = GetRelationExplanationId(a, b, &person);
  return Expand(id, person, nullptr, nullptr, 0);
}

int32_t GetDiplomacyResultId(int32_t k) {
  if (k >= 0 && k <= 11) return 64289 + k;
  return k == 12 ? 64302 : -1;
}

const char16_t* GetDiplomacyResultText(int32_t k) {
  MsgTagExpander::GetInstance().Reset();
  return Expand(GetDiplomacyResultId(k), nullptr, nullptr, nullptr, 0);
}

int32_t GetDiplomacyOfferId(int32_t k, int32_t second) {
  if (k < 0 || k == 1 || k > 7) return -1;
  if (second == 0) return k == 0 ? 64032 : 64031 + k;
  return k == 7 ? -1 : 64025 + k;
}

const char16_t* GetDiplomacyOfferText(int32_t k) {
  const int32_t id = GetDiplomacyOfferId(k, 0);
  if (k == 4) {
    const int32_t days = GetScriptParam(630);
    return Expand(id, nullptr, nullptr, &days, 1);
  }
  return Expand(id, nullptr, nullptr, nullptr, 0);
}

const char16_t* GetDiplomacyOfferText2(int32_t k, const CWorldObject* record) {
  const int32_t id = GetDiplomacyOfferId(k, 1);
  if (id < 0) return Empty();
  MsgArgs args;
  if (k == 4) {
    args.numbers[0] = GetScriptParam(630);
  } else {
    args.objects[0] = const_cast<CWorldObject*>(record);
  }
  return MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(id), args, 0);
}

int32_t GetDiplomacyStepId(int32_t k) { return k >= 0 && k <= 6 ? 61834 + k : -1; }

const char16_t* GetDiplomacyStepText(int32_t k) {
  MsgTagExpander::GetInstance().Reset();
  return Expand(GetDiplomacyStepId(k), nullptr, nullptr, nullptr, 0);
}

int32_t GetEnvoyId(int32_t k) {
  switch (k) {
    case 0:
      return 64304;
    case 1:
      return 64306;
    case 2:
      return 64305;
    default:
      return -1;
  }
}

const char16_t* GetEnvoyText(int32_t k, const daimyou* clan) {
  MsgTagExpander::GetInstance().Reset();
  return Expand(GetEnvoyId(k), nullptr, k == 1 || k == 2 ? clan : nullptr, nullptr, 0);
}

int32_t GetDiplomacyReasonId(int32_t type, int32_t reason) {
  auto in = [reason](int32_t lo, int32_t hi) { return reason >= lo && reason <= hi; };
  switch (type) {
    case 0:
      return in(0, 6) ? 61784 + reason : -1;
    case 3:
      return in(0, 6) ? 61805 + reason : -1;
    case 7:
      return in(0, 6) ? 61834 + reason : -1;
    case 2:
      return in(0, 5) ? 61799 + reason : -1;
    case 4:
      return in(0, 2) ? 61812 + reason : -1;
    case 5:
      if (in(0, 3)) return 61815 + reason;
      if (in(5, 8)) return 61820 + reason - 5;
      return reason == 10 ? 61824 : -1;
    case 6:
      if (in(0, 6)) return 61825 + reason;
      if (reason == 9) return 61833;
      return reason == 10 ? 61824 : -1;
    case 1:
    case 8:
      if (in(0, 7)) return 61791 + reason;
      if (reason == 8) return 64303;
      return reason == 9 ? 61841 : -1;
    default:
      return -1;
  }
}

const char16_t* GetDiplomacyReasonText(int32_t type, int32_t reason, int32_t x, int32_t y) {
  MsgTagExpander::GetInstance().Reset();
  const int32_t numbers[2] = {x, y};
  return Expand(GetDiplomacyReasonId(type, reason), nullptr, nullptr, numbers, 2);
}

// ---- Log notices, effects and names ----

int32_t GetRecentNoticeId(int32_t kind, int64_t stamp_ms) {
  if (kind >= 500) return -1;
  // The game clock the entries are stamped with (a test can set it), not
  // the wall clock.
  const int64_t now = static_cast<int64_t>(GetTimeMs());
  if (now < stamp_ms || now > stamp_ms + 1000) return -1;
  if (kind == 71) return 26741;
  if (kind == 72) return 26740;
  return -1;
}

const char16_t* GetRecentNoticeText(int32_t kind, int64_t stamp_ms) {
  return StrData(GetRecentNoticeId(kind, stamp_ms));
}

const char16_t* FormatEffectPreview(int32_t effect, int32_t value, const castle* target) {
  if (static_cast<uint32_t>(effect) >= 50) return Empty();
  const FormatArg baseArgs[2] = {FormatArg::Text(GetEffectName(effect)), FormatArg::Int(value)};
  const char16_t* base = Format(u"%s%d", baseArgs, 2);
  if (!IsValidPtr(target) || (effect != 0 && effect != 1)) return base;
  CWorldDatabase* world = GetWorldDatabase();
  const province* here = world != nullptr ? world->GetProvince(target->province_index) : nullptr;
  const int32_t politics = GetGroupAbility(target, 3);
  if (effect == 0) {
    const FormatArg args[3] = {FormatArg::Text(base),
                               FormatArg::Int(GetScriptParam2(160, CalcFoodValue(here, value), politics)),
                               FormatArg::Int(static_cast<int32_t>(static_cast<float>(value) * 15.0f / 10.0f))};
    return Format(StrData(28438), args, 3);
  }
  const FormatArg args[2] = {
      FormatArg::Text(base),
      FormatArg::Int(GetScriptParam3(167, CalcCommerceValue(here, value), politics,
                                     static_cast<int32_t>((target->flags >> 3) & 1u)))};
  return Format(StrData(28437), args, 2);
}

const char16_t* GetLordNameViaFirstCorps(daimyou* clan) {
  const gundan* first = clan != nullptr ? clan->GetFirstCorps() : nullptr;
  const daimyou* owner = first != nullptr ? first->clan : nullptr;
  const bushou* lord = owner != nullptr ? owner->lord : nullptr;
  return lord != nullptr ? lord->GetName() : Empty();
}

namespace {

// The dated names of clans: clan number, name index, replacement key,
// start year and month. A clan whose number has no row keeps its own name.
struct DatedNameRow {
  int32_t number, name, key, year, month;
};
constexpr DatedNameRow kDatedNames[] = {
    {3, 223, 3, 1, 1},       {3, 224, 3, 1590, 12},  {42, 146, 42, 1, 1},     {42, 115, 42, 1567, 1},
    {46, 172, 46, 1, 1},     {46, 171, 46, 1586, 1}, {60, 28, 60, 1, 1},      {60, 133, 34, 1561, 4},
    {512, 74, 512, 1, 1},    {1073, 84, 1073, 1, 1},
};

}  // namespace

void GetNameAsOf(const daimyou* clan, const logdata* entry, DatedClanName* out) {
  if (out == nullptr) return;
  char16_t* text = TempStringRing::GetInstance().NextWide();
  text[0] = 0;
  out->text = text;
  out->id = -1;
  if (!IsValidPtr(clan) || entry == nullptr || clan->number == -1) return;
  if (!IsValidDate(entry->date) || CurrentPlayData() == nullptr) return;
  const int32_t when = entry->date.year * 12 + entry->date.month;
  const DatedNameRow* found = nullptr;
  for (const DatedNameRow& row : kDatedNames) {
    if (row.number != clan->number || row.year * 12 + row.month > when) continue;
    if (found == nullptr || row.year * 12 + row.month >= found->year * 12 + found->month) found = &row;
  }
  if (found == nullptr) return;
  WStrNCpy(text, GetStrDataText1(static_cast<uint32_t>(14435 + found->name)), TempStringRing::kWideChars - 1);
  text[TempStringRing::kWideChars - 1] = 0;
  if (found->key >= 0) {
    const int32_t key = found->key == 512 ? 255 : found->key == 1073 ? 256 : found->key;
    out->id = 67965 + key;
  }
}
