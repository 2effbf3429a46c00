#include "game/data/records/treasure_bonuses.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"

namespace {

constexpr int32_t kBonusParam = 67;

int32_t Bonus(const kahou* treasure, int32_t ability, int32_t tied) {
  return GetScriptParam3(kBonusParam, treasure->value, treasure->GetKindValue(ability), tied);
}

}  // namespace

int32_t GetAbilityBonus(const vlib::ptr_list<kahou*>& treasures, int32_t ability) {
  if (ability < 0 || ability > 3) return 0;
  int32_t best = 0;
  bool any = false;
  for (auto* n = treasures.begin(); n != nullptr; n = n->next) {
    const kahou* treasure = vlib::ptr_list<kahou*>::value(n);
    if (treasure == nullptr) continue;
    const int32_t bonus = Bonus(treasure, ability, 0);
    best = any ? std::max(best, bonus) : bonus;
    any = true;
  }
  return static_cast<int16_t>(best);
}

int32_t GetAbilityBonus(const kahou* treasure, const bushou* officer, int32_t ability) {
  if (ability < 0 || ability > 3) return 0;
  if (treasure != nullptr && treasure->IsValid()) return static_cast<int16_t>(Bonus(treasure, ability, 0));
  return officer != nullptr ? GetAbilityBonus(officer->treasures, ability) : 0;
}

void CalcTreasureBonuses(const bushou* officer, int16_t (&out)[4]) {
  std::fill(std::begin(out), std::end(out), int16_t{0});
  if (officer == nullptr) return;
  for (auto* n = officer->treasures.begin(); n != nullptr; n = n->next) {
    const kahou* treasure = vlib::ptr_list<kahou*>::value(n);
    if (treasure == nullptr) continue;
    const int32_t tied = treasure->officers.contains(officer) ? 1 : 0;
    for (int32_t ability = 0; ability < 4; ++ability) {
      out[ability] = static_cast<int16_t>(std::max<int32_t>(out[ability], Bonus(treasure, ability, tied)));
    }
  }
}

void bushou::UpdateTreasureBonuses() { CalcTreasureBonuses(this, ability_bonus); }
