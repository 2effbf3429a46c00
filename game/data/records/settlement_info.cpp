// The text the screens show for a settlement type in a district: the food,
// soldiers and commerce the district would have with it, by the same
// formulas as the district's own values with the type's effects put in
// place of the district's, the type's category and its two effects.

#include <cstdint>

#include "game/base/small_utils.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/text_format.h"

namespace {

constexpr int32_t kInvalidCategory = 20;
constexpr int16_t kPlainCategory = 3;
constexpr int32_t kScratchChars = 4096;
// The effects read: food yield (0), its replacement (10), commerce (1)
// and its replacement (9).
constexpr int32_t kYieldEffect = 0;
constexpr int32_t kYieldReplacement = 10;
constexpr int32_t kCommerceEffect = 1;
constexpr int32_t kCommerceReplacement = 9;
constexpr int32_t kBothEffects = -1;
constexpr int32_t kFoodIncomeParam = 160;
constexpr int32_t kMoneyIncomeParam = 167;
constexpr int32_t kRuralSettlement = 0;
constexpr int32_t kMarketSettlement = 1;
constexpr uint32_t kFoodPartMessage = 60215;
constexpr uint32_t kCommercePartMessage = 60216;
// The category names of the special types, and the common one.
constexpr int32_t kFortSettlement = 8;
constexpr int32_t kHarbourSettlement = 7;
constexpr uint32_t kFortCategoryName = 23291;
constexpr uint32_t kHarbourCategoryName = 23292;
constexpr uint32_t kTradeCategoryName = 23279;
constexpr uint32_t kCommonCategoryName = 25399;

// The two values of the type's effect for the district and its clan.
void TypeEffect(const province* district, int32_t type, int32_t effect, int32_t* a, int32_t* b) {
  const castle* ruler = district->controlling_castle;
  GetSettlementEffects(a, b, ruler != nullptr ? ruler->GetOwnerClan() : nullptr, district, type, effect);
}

int32_t TypeEffectSum(const province* district, int32_t type, int32_t effect) {
  int32_t a = 0;
  int32_t b = 0;
  TypeEffect(district, type, effect, &a, &b);
  return a + b;
}

// The politics of the staff of the district's castle who hold fiefs.
int32_t StaffPolitics(const province* district) {
  const castle* ruler = district->controlling_castle;
  if (ruler == nullptr) return 0;
  OfficerList holders;
  for (auto* n = ruler->staff[0].begin(); n != nullptr; n = n->next) {
    bushou* officer = OfficerList::value(n);
    if (HasFiefs(officer)) holders.push_back(officer);
  }
  uint8_t abilities[4] = {};
  StaffList::Combine(holders, abilities, nullptr, nullptr, nullptr, 0);
  return abilities[3];
}

// The expander's text for the message with the five numbers, kept in a
// scratch text of its own (the expander's output is reused by the next
// run).
const char16_t* PartText(char16_t (&scratch)[kScratchChars], uint32_t message, const int32_t (&numbers)[5]) {
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.Reset();
  expander.SetNumber5(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]);
  FormatText(scratch, static_cast<int32_t>(sizeof scratch), u"%s", expander.Run(message));
  return scratch;
}

}  // namespace

const char16_t* settlement::BuildInfoText(const province* district, int32_t detailed, int32_t second) const {
  if (!IsValid()) return EmptyName();
  if (district == nullptr || !district->IsValid() || type == kPlainCategory) return GetPlainText();
  static char16_t food[kScratchChars];
  static char16_t commerce[kScratchChars];
  static char16_t category[kScratchChars];
  const int32_t t = GetIndex();
  const int32_t politics = StaffPolitics(district);

  const int32_t e0 = TypeEffectSum(district, t, kYieldEffect);
  const int32_t e10 = TypeEffectSum(district, t, kYieldReplacement);
  // A negative yield stands for the district's own.
  const int32_t yield = e10 > 0 ? e10 : e0;
  const int32_t income = GetScriptParam3(kFoodIncomeParam, CalcFoodValue(district, yield), politics, 0);
  int32_t developed = 0;
  const int32_t rural = district->CountSettlementSlots(kRuralSettlement, &developed);
  PartText(food, kFoodPartMessage,
           {income, CalcSoldiers(district, yield, 1), e10 > 0 ? 1 : 0, developed, rural});

  const int32_t e9 = TypeEffectSum(district, t, kCommerceReplacement);
  const int32_t replaced = e9 > 0 ? 1 : 0;
  const int32_t value = replaced != 0 ? e9 : TypeEffectSum(district, t, kCommerceEffect);
  const castle* ruler = district->controlling_castle;
  const int32_t labour = ruler != nullptr ? static_cast<int32_t>((ruler->flags >> 3) & 1u) : 0;
  const int32_t money = GetScriptParam3(kMoneyIncomeParam, CalcCommerceValue(district, value), politics, labour);
  int32_t markets = 0;
  const int32_t slots = district->CountSettlementSlots(kMarketSettlement, &markets);
  PartText(commerce, kCommercePartMessage, {money, replaced, markets, slots, 0});

  int32_t special = 1;
  const char16_t* name = nullptr;
  if (t == kFortSettlement) {
    name = GetStrDataText0(kFortCategoryName);
  } else if (t == kHarbourSettlement) {
    name = GetStrDataText0(kHarbourCategoryName);
  } else if (t == 3 || t == 4) {
    name = GetStrDataText0(kTradeCategoryName);
  } else {
    name = GetStrDataText1(kCommonCategoryName);
    special = 0;
  }
  FormatText(category, static_cast<int32_t>(sizeof category), u"%s", name);

  int32_t v = 0;
  int32_t w = 0;
  TypeEffect(district, t, kBothEffects, &v, &w);
  const int32_t firstEffect = SettlementEffectId(*this, 0);
  const int32_t secondEffect = SettlementEffectId(*this, 1);
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.SetNumber5(v, w, firstEffect, secondEffect, special);
  expander.SetString5(GetEffectName(firstEffect), GetEffectName(secondEffect), food, commerce, category);
  uint32_t message = 60217;
  if (detailed != 0) message = second != 0 ? 60205 : 60222;
  else if (second != 0) message = 60232;
  return expander.Run(message);
}
