#include "game/rules/record_indexes.h"

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_values.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/edited_texts.h"
#include "game/rules/rule_texts.h"
#include "game/system/table_file.h"
#include "game/data/records/officer_values.h"

namespace {

// Element i of a small array, or the fixed answer outside it.
template <class T, size_t N>
int32_t Bounded(const T (&values)[N], int32_t i, int32_t outside) {
  return static_cast<uint32_t>(i) < N ? static_cast<int32_t>(values[i]) : outside;
}

// The proposal type record of a valid index (0-499).
int32_t ProposalTypeIndex(const kind29* record) {
  if (!IsValidPtr(record)) return -1;
  const int32_t index = IndexOf(record);
  return index <= 499 ? index : -1;
}

const kind29* ProposalTypeOf(const kind21* proposal, int32_t flag) {
  return flag == 0 ? GetLinkedCostRecord(proposal) : nullptr;
}

}  // namespace

// ---- Indexes ----

int32_t GetRemarkTextId(const kind43* remark) {
  const int32_t index = IndexOf(remark);
  return index >= 0 ? index + 160001 : -1;
}

int32_t GetProvinceSlotId(const ObjectRef::Slot& value) {
  if (value.district >= 1883 || value.slot >= 20) return -1;
  return value.district * 20 + value.slot;
}

// ---- Name texts ----

const char16_t* GetProposalTypeNameText(const kind29* record) { return MessageAt(18546, ProposalTypeIndex(record), 500); }
const char16_t* GetProposalTypeText2(const kind29* record) { return MessageAt(19046, ProposalTypeIndex(record), 500); }
const char16_t* GetProposalTypeText3(const kind29* record) { return MessageAt(19546, ProposalTypeIndex(record), 500); }

const char16_t* GetProposalActionName(const kind21* proposal, int32_t flag) {
  const kind29* type = ProposalTypeOf(proposal, flag);
  if (!IsValidPtr(type)) return EmptyText();
  const char16_t* special = nullptr;
  if (WorldScreens().SpecialActionName(proposal, &special) != 0 && special != nullptr) return special;
  return GetProposalTypeNameText(type);
}

const char16_t* GetProposalActionText2(const kind21* proposal, int32_t flag) {
  return GetProposalTypeText2(ProposalTypeOf(proposal, flag));
}

const char16_t* GetRecordKind31NameText(const kind31* record) {
  return record != nullptr ? record->GetSecondName() : EmptyText();
}

const char16_t* GetCommentText(const seisaku* policy) {
  return policy != nullptr ? MessageAt(21204, IndexOf(policy), 50) : EmptyText();
}

const char16_t* GetCommentText(const tokusei* trait) {
  return trait != nullptr ? GetTraitCommentText(trait->id) : EmptyText();
}

const char16_t* GetTraitCommentText(int32_t number) {
  if (number >= 180 && number <= 254) {
    CWorldDatabase* world = GetWorldDatabase();
    return world != nullptr && world->play_data != nullptr ? GetEditedTraitComment(*world->play_data, number)
                                                           : EmptyText();
  }
  return MessageAt(24124, number, 180);
}

const char16_t* GetSettlementText(const settlement* record) {
  if (record == nullptr || static_cast<uint16_t>(record->type) >= 20) return EmptyText();
  const int32_t index = IndexOf(record);
  if (index < 0 || index >= 100) return EmptyText();
  // The two values; the second is not read once the first is -1.
  const int32_t first = record->effects[0];
  const int32_t second = first == -1 ? 0 : record->effects[1];
  const FormatArg args[2] = {FormatArg::Int(first), FormatArg::Int(second)};
  return FormatMessage(23184 + record->type, args, 2);
}

const char16_t* GetPairText(const uint8_t (&labels)[2], int32_t i) { return MessageAt(23224, Bounded(labels, i, -1), 50); }

const char16_t* GetEffectSlotNameText(const int16_t (&types)[3], int32_t slot) {
  return MessageAt(23524, Bounded(types, slot, -1), 50);
}

const char16_t* GetEffectSlotNameTextB(const int16_t (&types)[3], int32_t slot) {
  return MessageAt(23424, Bounded(types, slot, -1), 50);
}

const char16_t* GetEffectSlotValueText(const int16_t (&types)[3], const int16_t (&values)[3][5], int32_t slot) {
  const int32_t type = Bounded(types, slot, -1);
  if (type < 0 || type >= 50) return EmptyText();
  const int32_t value = values[slot][0];
  if (value == 0) return EmptyText();
  const FormatArg arg = FormatArg::Int(value);
  return FormatMessage(23474 + type, &arg, 1);
}

const char16_t* GetHundredTypeText(int32_t n) { return MessageAt(20742, n, 100); }
const char16_t* GetHundredTypeText2(int32_t n) { return MessageAt(20842, n, 100); }
int32_t GetHundredTypeIndex(int32_t n) { return n >= 0 && n <= 99 ? n : -1; }

const char16_t* GetTenStateText(int32_t stateNumber) { return MessageAt(23574, stateNumber, 10); }

const char16_t* GetPairLabelText(const uint8_t (&labels)[2], int32_t i) {
  const int32_t label = Bounded(labels, i, -1);
  return label >= 0 && label < 10 ? MessageOf(24749 + label) : MessageOf(25397);
}

char16_t* GetLordsOrderLabelText(const lords_order* order, char16_t* out, int32_t capacity, int32_t withNumber) {
  if (out == nullptr || capacity <= 0) return out;
  static constexpr int32_t kModeLabels[3] = {25288, 25275, 25274};
  const int32_t bytes = capacity * static_cast<int32_t>(sizeof(char16_t));
  if (order != nullptr && withNumber != 0 && order->mode < 3) {
    const FormatArg args[2] = {FormatArg::Text(MessageOf(kModeLabels[order->mode])),
                               FormatArg::Int(LordsOrderNumber(*order))};
    FormatTextChecked(out, bytes, u"%s%d", args, 2);
  } else {
    const FormatArg arg = FormatArg::Text(MessageOf(25397));
    FormatTextChecked(out, bytes, u"%s", &arg, 1);
  }
  return out;
}

const char16_t* GetSevenLabelText(int32_t n) {
  static constexpr int32_t kIds[7] = {-1, 28659, 28298, 28660, 27851, 27814, 27814};
  return MessageOf(Bounded(kIds, n, 27814));
}

const char16_t* GetEighteenLabelText(int32_t label) { return MessageAt(26570, label, 18); }

const char16_t* GetFourLabelText(int32_t n) {
  static constexpr int32_t kIds[4] = {27147, 27146, 27145, 27144};
  return MessageOf(Bounded(kIds, n, -1));
}

// ---- Bounded reads ----

int32_t GetPairValue(const uint8_t (&bytes)[2], int32_t i) { return Bounded(bytes, i, -1); }
int32_t GetPairCount(const int16_t (&values)[2], int32_t i) { return Bounded(values, i, -1); }
int32_t GetEffectSlotType(const int16_t (&types)[3], int32_t slot) { return Bounded(types, slot, -1); }

int32_t GetEffectSlotValue(const int16_t (&values)[3][5], int32_t slot, int32_t level) {
  if (static_cast<uint32_t>(slot) >= 3) return 0;
  return Bounded(values[slot], level, 0);
}

int32_t GetSubjectShort(const int16_t (&values)[3], int32_t i) { return Bounded(values, i, -1); }
int32_t GetFiveInts(const int32_t (&values)[5], int32_t i) { return Bounded(values, i, -1); }
int32_t GetFiveBytes(const uint8_t (&bytes)[5], int32_t i) { return Bounded(bytes, i, -1); }
int32_t GetTwoBytes(const int8_t (&bytes)[2], int32_t i) { return Bounded(bytes, i, -1); }
int32_t GetScreenByteA(const int8_t (&bytes)[3], int32_t i) { return Bounded(bytes, i, -1); }
int32_t GetScreenByteC(const int8_t (&bytes)[2], int32_t i) { return Bounded(bytes, i, -1); }
int32_t GetScreenInt(const int32_t (&values)[2], int32_t i) { return Bounded(values, i, -1); }

int32_t GetTypedValueType(const TypedValue (&values)[3], int32_t i) {
  return static_cast<uint32_t>(i) < 3 ? values[i].type : -1;
}

int32_t GetTypedValue(const TypedValue (&values)[3], int32_t i) {
  return static_cast<uint32_t>(i) < 3 ? values[i].value : 0;
}

int32_t SumTypedValues(const TypedValue (&values)[3], int32_t type, int32_t* found) {
  int32_t matched = 0;
  uint16_t sum = 0;
  if (type >= 0 && type <= 7) {
    for (const TypedValue& v : values) {
      if (v.type != type) continue;
      sum = static_cast<uint16_t>(sum + static_cast<uint16_t>(v.value));
      matched = 1;
    }
  }
  if (found != nullptr) *found = matched;
  return static_cast<int16_t>(sum);
}

CWorldObject* GetFourLinks(CWorldObject* const (&links)[4], int32_t i) {
  return static_cast<uint32_t>(i) < 4 ? links[i] : nullptr;
}

CWorldObject* GetThreeLinks(CWorldObject* const (&links)[3], int32_t i) {
  return static_cast<uint32_t>(i) < 3 ? links[i] : nullptr;
}

int32_t CountValidThreeLinks(CWorldObject* const (&links)[3]) {
  int32_t count = 0;
  for (const CWorldObject* link : links) count += IsValidPtr(link) ? 1 : 0;
  return count;
}

int32_t GetTypeNumber(const kind21* proposal, int32_t flag) {
  return proposal != nullptr && flag == 0 ? ProposalTypeNumber(*proposal) : -1;
}

int32_t GetFirstCost(int16_t firstCost, int32_t position) { return position == 0 ? firstCost : -1; }

int32_t GetStatCounter(const play_data& p, int32_t row, int32_t column) {
  if (static_cast<uint32_t>(row) >= kLedgerRows || static_cast<uint32_t>(column) >= kLedgerMonths) return 0;
  return MonthlyLedger(p)[row][column];
}

int32_t GetPlayProgressByte(const play_data& p, int32_t id) { return Bounded(ProgressBytes(p), id - 300, 0); }

int32_t GetChoiceNumber(const play_data& p) { return ChoiceNumber(p); }

int32_t GetSeason(const GameDate& date) {
  static constexpr int32_t kSeasons[12] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
  return Bounded(kSeasons, date.month - 1, 0);
}

int32_t GetLordFood(const unit* u) { return u != nullptr ? UnitLordFood(*u) : 0; }
int32_t GetOwnFood(const unit* u) { return u != nullptr ? UnitOwnFood(*u) : 0; }

int32_t GetTwoBitState(uint16_t flagWord) { return (flagWord >> 3) & 3; }

int32_t FindThresholdIndex(const play_data& p, int32_t value) {
  for (int32_t i = 0; i < 10; ++i) {
    if (Threshold(p, i) >= value) return i;
  }
  return -1;
}

namespace {

int32_t UnitLeaderAbility(const unit* u, int32_t ability) {
  if (u == nullptr) return 0;
  auto* first = u->officers.begin();
  const bushou* leader = first != nullptr ? vlib::ptr_list<bushou*>::value(first) : nullptr;
  return IsValidPtr(leader) ? GetAbility(leader, ability, 0) : 0;
}

}  // namespace

int32_t GetUnitLeaderValor(const unit* u) { return UnitLeaderAbility(u, 1); }
int32_t GetUnitLeaderIntelligence(const unit* u) { return UnitLeaderAbility(u, 2); }

int32_t EvalPolicyParam34(int32_t a, const daimyou* clan) {
  return GetScriptParam2(34, a, GetPolicyEffect(clan, 99, nullptr));
}
