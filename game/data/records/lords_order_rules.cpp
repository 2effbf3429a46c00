#include "game/data/records/lords_order_rules.h"

#include <algorithm>

#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_actions.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/district_sweep.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/policy_effects.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/system/game_options.h"
#include "game/system/play_records.h"
#include "game/system/text_format.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"

namespace {

// The settlement kinds of special orders 1-10 and of effects 7-16.
constexpr int32_t kSettlementKinds[10] = {2, 3, 4, 7, 8, 9, 11, 12, 5, 6};
// The report: its first line, the separator of the effect lines, the
// policy lines and the corps line; the voice, sound, effect and the
// focus; the picture of the result window.
constexpr int32_t kMsgResultFirst = 81033;
constexpr int32_t kTextLineSeparator = 26568;
constexpr int32_t kTextPolicyDone = 27180;
constexpr int32_t kTextPolicyShort = 27162;
constexpr int32_t kTextPolicyNext = 27197;
constexpr int32_t kTextOtherCorps = 27225;
constexpr int32_t kResultVoice = 56;
constexpr int32_t kResultSound = 225;
constexpr int32_t kResultEffect = 125;
constexpr int32_t kResultEffectSound = 175;
constexpr int32_t kPictureBase = 66445;
constexpr int32_t kFocusMs = 500;
constexpr int32_t kNoFocusOption = 90;
constexpr int32_t kRefocusParam = 198;
// What every executor earns: politics and experience.
constexpr int32_t kPoliticsParam = 196;
constexpr int32_t kExperienceParam = 197;
constexpr int32_t kPolitics = 3;
// The labour reasons: charged, given back.
constexpr int32_t kLabourBack = 3;
constexpr int32_t kLogOrderGivenUp = 285;
// The order class whose target's castle is paired.
constexpr int32_t kPairedClass = 6;
constexpr int32_t kPlayRecordSpecialVillage = 1;
// The policy class whose levels ask for a count of one settlement kind.
constexpr int32_t kSettlementPolicies = 1;

CWorldDatabase* World() { return GetWorldDatabase(); }

const lords_order* TypeOf(const LordsOrderSlot* slot) {
  CWorldDatabase* world = World();
  if (slot == nullptr || !slot->IsSet() || world == nullptr) return nullptr;
  const lords_order* type = world->GetLordsOrder(slot->order_type);
  return IsValidPtr(type) ? type : nullptr;
}

// The settlement kind of a special order; -1 for an ordinary one.
int32_t SpecialKind(const lords_order& type) {
  const int32_t special = type.auto_flag;
  return special >= 1 && special <= 10 ? kSettlementKinds[special - 1] : -1;
}

gundan* TargetCorps(const LordsOrderSlot* slot) {
  const province* target = slot != nullptr ? slot->target : nullptr;
  if (target == nullptr || target->controlling_castle == nullptr) return nullptr;
  return target->controlling_castle->corps.Get();
}

bool FocusAllowed() { return SystemData::GetInstance().GetCurrentOptions().Get(kNoFocusOption) != 1; }

// Kind 5 or 6: the first slot of the range holding a settlement, not the
// selected one and below level 10, raised to 10; the slot the
// development task works on only when no other qualifies, and then the
// district's fief tasks are cleared.
void RaiseVillage(province* target, int32_t first, int32_t last) {
  const int32_t taskSlot = GetDevelopTaskSlot(target);
  int32_t chosen = -1;
  bool fallback = false;
  for (int32_t s = first; s <= last; ++s) {
    if (target->slots[s] == nullptr || s == target->selected_slot || target->GetSlotLevel(s) >= 10) continue;
    if (s == taskSlot) {
      fallback = true;
      continue;
    }
    chosen = s;
    break;
  }
  if (chosen < 0 && fallback) chosen = taskSlot;
  if (chosen < 0) return;
  target->AddSlotLevel(chosen, 10 - target->GetSlotLevel(chosen), 0);
  if (chosen != taskSlot) return;
  for (int32_t e = 0; e < 3; ++e) {
    if (target->task_types[e] != -1) ClearFiefTask(target, e, 0);
  }
}

// Kinds 7-16: the first of slots 10-12 holding the settlement kind (any
// without it) of type 1 below level 10, finished.
void FinishSpecialVillage(province* target, int32_t effectKind) {
  const settlement* kind = GetSettlementKindForEffect(effectKind);
  for (int32_t s = 10; s <= 12; ++s) {
    const settlement* held = target->slots[s];
    if (held == nullptr || held->type != 1 || target->GetSlotLevel(s) == 10) continue;
    if (kind != nullptr && held != kind) continue;
    target->AddSlotLevel(s, 10 - target->GetSlotLevel(s), 0);
    OnSettlementFinished(target, s);
    if (IsPlayerClan(target->controlling_castle != nullptr ? target->controlling_castle->GetOwnerClan() : nullptr)) {
      PlayRecordData::GetInstance().AddCounter(kPlayRecordSpecialVillage);
    }
    return;
  }
}

void ApplyEffect(const lords_order& type, int32_t effect, bushou* officer, province* target) {
  const int32_t kind = LordsOrderEffectKind(type, effect);
  const int32_t amount = LordsOrderEffectAmount(type, effect);
  if (kind == 0) {
    AwardCorpsMerit(officer, 0, amount);
  } else if (kind >= 1 && kind <= 4) {
    GrowCorpsAbilities(officer, kind - 1, amount);
  } else if ((kind == 5 || kind == 6) && IsValidPtr(target)) {
    RaiseVillage(target, kind == 5 ? 5 : 0, kind == 5 ? 9 : 4);
  } else if (kind >= 7 && kind <= 16 && IsValidPtr(target)) {
    FinishSpecialVillage(target, kind);
  }
}

bool ShouldReport(const LordsOrderSlot* slot, const lords_order& type) {
  const province* target = slot->target;
  const castle* home = target != nullptr ? target->home_castle : nullptr;
  if (!IsValidPtr(home) || !IsValidPtr(slot->officer) || !IsPlayerCastle(home)) return false;
  const int32_t kind = SpecialKind(type);
  if (kind < 0) return IsPlayerCorpsCastle(home);
  if (kind > 99) return true;
  const play_data* data = World() != nullptr ? World()->play_data : nullptr;
  if (data != nullptr && (BitSet100(*data)[kind / 32] >> (kind % 32) & 1u) == 0) return true;
  LordsOrderPolicyProgress progress;
  return LordsOrder::FindPolicyProgress(slot, &progress) && progress.current == progress.required;
}

std::u16string Text(uint32_t id) {
  const char16_t* text = GetMsgText(id);
  return text != nullptr ? std::u16string(text) : std::u16string();
}

std::u16string Expanded(uint32_t id, const MsgArgs& args) {
  const char16_t* text = MsgTagExpander::GetInstance().ExpandWithArgs(id, args, 0);
  return text != nullptr ? std::u16string(text) : std::u16string();
}

// A text of the tables with its printf arguments.
std::u16string Formatted(uint32_t id, const FormatArg* args, int32_t count) {
  char16_t out[256] = {};
  FormatTextChecked(out, static_cast<int32_t>(sizeof out), GetMsgText(id), args, count);
  return out;
}

void Report(const LordsOrderSlot* slot, const lords_order& type, const int32_t before[3]) {
  province* target = slot->target;
  bushou* officer = slot->officer;
  const castle* home = target->home_castle;
  int32_t after[3] = {0, 0, 0};
  for (int32_t e = 0; e < 3; ++e) {
    const int32_t kind = LordsOrderEffectKind(type, e);
    if (kind >= 1 && kind <= 4) after[e] = GetAbility(officer, kind - 1, 0);
  }
  const bool focus = FocusAllowed();
  if (focus) WorldScreens().FocusMapOn(target, kFocusMs);
  WorldApp().PlayVoice(officer, kResultVoice);
  WorldApp().PlaySound(kResultSound);

  std::vector<std::u16string> lines;
  const daimyou* playerClan = GetPlayerClan();
  MsgArgs args;
  args.objects[0] = officer;
  args.objects[1] = playerClan != nullptr ? playerClan->lord : nullptr;
  lines.push_back(Expanded(static_cast<uint32_t>(kMsgResultFirst + IndexOf(&type)), args));
  std::u16string effects;
  int32_t count = 0;
  for (int32_t e = 0; e < 3; ++e) count += LordsOrderEffectKind(type, e) != -1 ? 1 : 0;
  for (int32_t e = 0; e < std::min(3, count); ++e) {
    const std::u16string text =
        WorldRules().LordsOrderEffectText(&type, e, LordsOrderEffectAmount(type, e), before[e], after[e]);
    if (text.empty()) continue;
    if (!effects.empty()) effects += Text(kTextLineSeparator);
    effects += text;
  }
  if (!effects.empty()) lines.push_back(effects);
  LordsOrderPolicyProgress progress;
  if (SpecialKind(type) >= 0 && LordsOrder::FindPolicyProgress(slot, &progress)) {
    const int32_t shortfall = progress.required - progress.current;
    const FormatArg numbers[2] = {FormatArg::Int(progress.level + 1), FormatArg::Int(shortfall)};
    if (shortfall <= 0 && progress.level >= progress.maxLevel) {
      lines.push_back(Text(kTextPolicyDone));
    } else if (shortfall > 0) {
      lines.push_back(Formatted(kTextPolicyShort, numbers, 2));
    } else {
      lines.push_back(Formatted(kTextPolicyNext, numbers, 1));
    }
  }
  gundan* corps = home->corps.Get();
  if (!IsLedByPlayer(corps)) {
    const FormatArg name = FormatArg::Text(corps != nullptr ? corps->GetName() : u"");
    lines.push_back(Formatted(kTextOtherCorps, &name, 1));
  }
  WorldScreens().OpenLordsOrderResult(lines, officer, LordsOrderPicture(type));
  ShowMapEffect(target, kResultEffect, kResultEffectSound, 1.0f);
  if (focus) {
    WorldScreens().FocusMapOn(target, GetScriptParam(kRefocusParam));
    WorldScreens().EndMapFocus(kFocusMs);
  }
  const int32_t kind = SpecialKind(type);
  play_data* data = World() != nullptr ? World()->play_data : nullptr;
  if (kind >= 0 && kind < 100 && data != nullptr) BitSet100(*data)[kind / 32] |= 1u << (kind % 32);
}

// One set slot cancelled.
void CancelSlot(LordsOrderSlot* slot, int32_t clearSlots, gundan* payee) {
  if (slot == nullptr || !slot->IsSet()) return;
  const lords_order* type = TypeOf(slot);
  bushou* officer = slot->officer;
  if (type == nullptr) {
    ForgetLordsOrder(officer);
    return;
  }
  if (IsValidPtr(payee) && IsValidPtr(officer)) ChangeLabour(payee, LordsOrderLabourCost(*type), 1, kLabourBack);
  province* target = slot->target;
  const bool executing = IsValidPtr(officer) && GetLordsOrderSlot(officer) == slot;
  if (clearSlots == 1) {
    gundan* corps = TargetCorps(slot);
    if (corps != nullptr) WorldScreens().TellLordsOrderSlot(slot);
    slot->Reset();
  } else {
    slot->officer = nullptr;
  }
  if (executing) officer->LeaveDuty();
  if (LordsOrderHasFlag(*type, 1) && target != nullptr) target->ResetDerivedCache();
}

}  // namespace

// ---- Order types ----

settlement* GetSettlementKindForEffect(int32_t effectKind) {
  CWorldDatabase* world = World();
  if (world == nullptr || effectKind < 7 || effectKind > 16) return nullptr;
  settlement* record = world->GetSettlement(kSettlementKinds[effectKind - 7]);
  return IsValidPtr(record) ? record : nullptr;
}

int32_t LordsOrderLabourCost(const lords_order& type) { return static_cast<int8_t>(type.mode); }

int32_t LordsOrderEffectKind(const lords_order& type, int32_t effect) {
  return effect >= 0 && effect < 3 ? type.abilities[effect] : -1;
}

int32_t LordsOrderEffectAmount(const lords_order& type, int32_t effect) {
  return effect >= 0 && effect < 3 ? type.three[effect] : 0;
}

int32_t LordsOrderPicture(const lords_order& type) { return kPictureBase + static_cast<int8_t>(type.value_j); }

bool LordsOrderHasFlag(const lords_order& type, int32_t flag) {
  return type.two_bytes[0] == flag || type.two_bytes[1] == flag;
}

// ---- Policy progress ----

bool LordsOrder::FindPolicyProgress(const LordsOrderSlot* slot, LordsOrderPolicyProgress* out) {
  CWorldDatabase* world = World();
  const lords_order* type = TypeOf(slot);
  if (type == nullptr || out == nullptr || slot->target == nullptr || !slot->target->IsValid()) return false;
  const castle* ruler = slot->target->controlling_castle;
  const daimyou* clan = ruler != nullptr ? ruler->GetOwnerClan() : nullptr;
  const int32_t kind = SpecialKind(*type);
  const settlement* counted = kind >= 0 ? world->GetSettlement(kind) : nullptr;
  if (!IsValidPtr(clan) || !IsValidPtr(counted)) return false;
  for (int32_t i = 0; i < daimyou::kPolicies; ++i) {
    const seisaku* policy = world->GetSeisaku(i);
    if (!IsValidPtr(policy) || GetPolicyRequirementKind(policy) != kSettlementPolicies) continue;
    const int32_t current = GetPolicyLevel(clan, policy);
    const int32_t highest = GetMaxLevel(policy);
    const int32_t state = GetPolicyState(clan, policy);
    // A policy at rest or being enacted is judged at its own level, one
    // in force at the level it would rise to next.
    const int32_t looked = state == 0 || state == 2 ? current : std::min(current + 1, highest);
    const int32_t at = looked < 5 ? looked : current;
    const int32_t kindAt = at <= 4 ? GetPolicyRequirementCategoryAt(policy, at) : 0;
    if (kindAt != kind) continue;
    out->policy = policy;
    out->required = kindAt > 99 || at > 4 ? 0 : GetPolicyRequirementCountAt(policy, at);
    out->current = kindAt > 99 ? 0 : GetKindCounter(clan, kindAt);
    out->level = looked;
    out->clanLevel = current;
    out->maxLevel = highest;
    return true;
  }
  return false;
}

// ---- Completion ----

void LordsOrder::Complete(LordsOrderSlot* slot) {
  const lords_order* type = TypeOf(slot);
  if (type == nullptr) return;
  bushou* officer = slot->officer;
  province* target = slot->target;
  const bool valid = IsValidPtr(officer);
  int32_t before[3] = {0, 0, 0};
  for (int32_t e = 0; e < 3; ++e) {
    const int32_t kind = LordsOrderEffectKind(*type, e);
    if (valid && kind >= 1 && kind <= 4) before[e] = GetAbility(officer, kind - 1, 0);
  }
  if (valid) {
    for (int32_t e = 0; e < 3; ++e) ApplyEffect(*type, e, officer, target);
  }
  if (ShouldReport(slot, *type)) Report(slot, *type, before);
  if (valid) {
    GrowCorpsAbilities(officer, kPolitics, GetScriptParam(kPoliticsParam));
    AwardCorpsMerit(officer, 0, GetScriptParam(kExperienceParam));
  }
  if (SpecialKind(*type) >= 0 && IsValidPtr(target) && IsFullyDeveloped(target)) AnnounceFullyDeveloped(target);
  if (type->group == kPairedClass && IsValidPtr(target)) ReleasePairing(target->home_castle);
  gundan* corps = TargetCorps(slot);
  if (valid) {
    officer->LeaveDuty();
    ChangeLabour(corps, LordsOrderLabourCost(*type), 1, kLabourBack);
  }
  if (LordsOrderHasFlag(*type, 1) && target != nullptr) target->ResetDerivedCache();
  if (IsLedByPlayer(corps)) WorldScreens().TellLordsOrderSlot(slot);
  slot->Reset();
}

// ---- Cancellation ----

void LordsOrder::CancelList(const std::vector<LordsOrderSlot*>& slots, int32_t clearSlots, gundan* payee) {
  for (LordsOrderSlot* slot : slots) CancelSlot(slot, clearSlots, payee);
}

void LordsOrder::CancelOne(LordsOrderSlot* slot, int32_t clearSlots, gundan* payee) {
  CancelList({slot}, clearSlots, payee);
}

void CancelLordsOrders(castle* target, int32_t clearSlots, gundan* payee) {
  if (target == nullptr || !target->IsValid()) return;
  std::vector<LordsOrderSlot*> slots;
  for (LordsOrderSlot& slot : target->lords_order_slots) {
    if (slot.IsSet()) slots.push_back(&slot);
  }
  LordsOrder::CancelList(slots, clearSlots, payee);
}

void CancelOwnLordsOrder(bushou* officer) {
  if (officer == nullptr) return;
  LordsOrderSlot* slot = GetLordsOrderSlot(officer);
  const lords_order* type = TypeOf(slot);
  castle* owner = officer->duty.GetCastle();
  gundan* corps = TargetCorps(slot);
  if (type == nullptr || !IsValidPtr(owner) || !IsValidPtr(corps)) {
    ForgetLordsOrder(officer);
    return;
  }
  if (IsLedByPlayer(officer->corps.Get())) {
    MsgArgs args;
    args.objects[0] = owner;
    args.objects[1] = officer;
    AddLogData(kLogOrderGivenUp, args, officer, nullptr);
  }
  ChangeLabour(corps, LordsOrderLabourCost(*type), 1, kLabourBack);
  slot->officer = nullptr;
  officer->LeaveDuty();
  if (LordsOrderHasFlag(*type, 1) && slot->target != nullptr) slot->target->ResetDerivedCache();
}

// ---- Castles ----

void ReleasePairing(castle* target) {
  CWorldDatabase* world = World();
  if (!IsValidCastle(target) || world == nullptr) return;
  castle* partner = target->link_index >= 0 && target->link_index < castle::kCapacity
                        ? world->GetCastle(target->link_index)
                        : nullptr;
  if (!IsValidCastle(partner)) return;
  if (partner->link_index == target->GetIndex()) {
    partner->link_index = castle::kNoLink;
    partner->link_date.Clear();
  }
  target->link_index = castle::kNoLink;
  target->link_date.Clear();
}
