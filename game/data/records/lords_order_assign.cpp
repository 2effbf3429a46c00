// An officer put on the lord's order that targets a district, and what
// the order costs.

#include <cstdint>

#include "game/base/object_ref.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/lords_order_rules.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_stubs.h"

namespace {

// What the order's extra cost is paid from.
constexpr int32_t kFromFunds = 0;
constexpr int32_t kFromStock = 1;
constexpr int32_t kFromCastleValue = 2;
constexpr int32_t kFundsSpentOnOrders = 8;
constexpr int32_t kStockSpentOnOrders = 13;
constexpr int32_t kLabourCharge = 3;
// An order type flagged so drops the district's cached values.
constexpr int32_t kResetsDistrictCache = 1;

int32_t ExtraCostClass(const lords_order& type) { return type.byte2; }
int32_t ExtraCost(const lords_order& type) { return static_cast<int16_t>(type.value5); }

LordsOrderSlot* OrderSlotFor(castle* home, const province* target) {
  for (LordsOrderSlot& slot : home->lords_order_slots) {
    if (IsLordsOrderSlotActive(slot) && slot.target == target) return &slot;
  }
  return nullptr;
}

}  // namespace

void LordsOrder::AssignOfficer(gundan* payer, bushou* officer, province* target) {
  if (!IsValidPtr(payer) || !IsValidPtr(officer) || target == nullptr || !target->IsValid()) return;
  castle* home = target->home_castle;
  if (!IsValidCastle(home)) return;
  LordsOrderSlot* slot = OrderSlotFor(home, target);
  if (slot == nullptr || !IsLordsOrderSet(slot)) return;
  const lords_order* type = GetOrderType(*slot);
  if (!IsValidPtr(type)) return;
  const castle* ruler = target->controlling_castle;
  gundan* owner = ruler != nullptr ? ruler->corps.Get() : nullptr;
  if (!IsValidPtr(owner)) return;
  castle* seat = owner->leader != nullptr ? owner->leader->GetCastle() : nullptr;
  if (!IsValidCastle(seat) || !IsValidPtr(seat->GetOwnerClan())) return;
  if (!officer->duty.IsNull()) return;

  bushou* previous = slot->officer;
  bool charge = false;
  if (IsValidPtr(previous)) {
    const LordsOrderSlot* own = previous->duty.Kind() == ObjectRefKindId::LordsOrderSlot
                                    ? static_cast<const LordsOrderSlot*>(previous->duty.GetPointer())
                                    : nullptr;
    if (own != nullptr && IsLordsOrderSet(own)) previous->LeaveDuty();
  } else {
    charge = payer == owner;
  }
  slot->officer = officer;
  if (charge) {
    const int32_t amount = ExtraCost(*type);
    switch (ExtraCostClass(*type)) {
      case kFromFunds:
        SpendFundsCounted(payer, amount, kFundsSpentOnOrders);
        break;
      case kFromStock:
        SpendStock(seat, amount, kStockSpentOnOrders);
        break;
      case kFromCastleValue:
        SetCastleValue(seat, CalcCastleValue(seat) - amount);
        break;
      default:
        break;
    }
    ChangeLabour(payer, LordsOrderLabourCost(*type), 0, kLabourCharge);
  }
  officer->SetPostLordsOrder(slot);
  if (LordsOrderHasFlag(*type, kResetsDistrictCache)) {
    for (int32_t& value : target->cached_values) value = -1;
  }
}
