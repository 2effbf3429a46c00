#include "game/battle/battle_links.h"

#include "game/ai/script_param/battle_views.h"
#include "game/base/object_ref.h"
#include "game/base/random.h"
#include "game/base/small_utils.h"
#include "game/battle/battle_refs.h"
#include "game/battle/battle_scene.h"
#include "game/battle/battle_state.h"
#include "game/battle/battle_tags.h"
#include "game/battle/battle_unit.h"
#include "game/data/database/world_links.h"
#include "game/data/records/world_object.h"

namespace {

class BattleLink : public WorldBattleLink {
 public:
  int32_t FieldStateNumber() override { return GetBattleFieldStateNumber(); }
  bool StateExists() override { return GetBattleState() != nullptr; }
  bushou* LiveUnitFirstOfficer(void* object) override {
    const BattleUnit* battleUnit = BattleUnit::FromObject(object);
    return battleUnit != nullptr && battleUnit->IsAlive() ? battleUnit->GetFirstOfficer() : nullptr;
  }
  void ForgetHandle(void* handle) override { ForgetBattleHandle(handle); }
  void ClearLinkTable() override { ClearBattleLinkTable(); }
  void PushMapEffect(int32_t effect, const float* point) override { PushFieldEffect(effect, point); }
  void PushTimedMapEffect(int32_t effect, const float* point, int32_t durationMs) override {
    PushTimedFieldEffect(effect, point, durationMs);
  }
  const char16_t* NameListEntry(int32_t entry) override { return GetBattleNameListEntry(entry); }
  bool IsOpposingOfficer(const bushou* officer) override {
    const BattleState* battle = GetBattleState();
    return battle != nullptr && officer != nullptr && battle->ListsOpposingOfficer(officer);
  }
  int32_t UnitState(const void* object) override {
    const BattleUnit* battleUnit = BattleUnit::FromObject(const_cast<void*>(object));
    return battleUnit != nullptr ? battleUnit->GetState() : 0;
  }
  int32_t UnitTag(const void* object, uint8_t selector, int32_t altColour, char16_t* out) override {
    return GetBattleUnitTag(BattleUnit::FromObject(const_cast<void*>(object)), selector, altColour, out);
  }
  int32_t RequestFieldBattle(KassenInfo& info, const std::vector<BattleUnitEntry*>& sideA,
                             const std::vector<BattleUnitEntry*>& sideB, daimyou* clanA, daimyou* clanB, bushou* chiefA,
                             bushou* chiefB) override {
    return ::RequestFieldBattle(info, sideA, sideB, clanA, clanB, chiefA, chiefB);
  }
};

class Views : public BattleViewResolver {
 public:
  const BattleUnitView* Unit(void* object) override { return BattleUnit::FromObject(object); }
  const BattlePointView* Point(void* object) override { return BattlePoint::FromObject(object); }
};

// The battle's counter while a field battle runs.
bool RunningBattleCounter(uint32_t* counter) {
  const BattleState* battle = GetBattleState();
  if (battle == nullptr || !battle->HoldsBattle()) return false;
  *counter = battle->GetRandomCounter();
  return true;
}

class BattleUnitKind : public ObjectRefKind {
 public:
  const char16_t* GetNameText(const ObjectRef& ref) const override { return GetBattleUnitNameText(ref.target.pointer); }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { GetBattleUnitPoint(ref.target.pointer, out); }
  int32_t GetId(const ObjectRef& ref) const override { return GetBattleUnitId(ref.target.pointer); }
  bool IsValid(const ObjectRef&) const override { return true; }
  bool IsNull(const ObjectRef& ref) const override { return ref.target.pointer == nullptr; }
  bool IsOnMap(const ObjectRef& ref) const override { return IsBattleUnitOnMap(ref.target.pointer); }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
};

class BattleObjectKind : public ObjectRefKind {
 public:
  const char16_t* GetNameText(const ObjectRef& ref) const override {
    const CWorldObject* bound = GetBattleObjectWorldObject(ref.target.pointer);
    return bound != nullptr ? bound->GetName() : EmptyName();
  }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override {
    GetBattleObjectPoint(ref.target.pointer, out);
  }
  bool IsValid(const ObjectRef&) const override { return true; }
  bool IsNull(const ObjectRef& ref) const override { return ref.target.pointer == nullptr; }
  bool IsOnMap(const ObjectRef& ref) const override { return IsBattleObjectOnMap(ref.target.pointer); }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
};

const BattleUnitKind kBattleUnit;
const BattleObjectKind kBattleObject;

}  // namespace

void InstallBattleLinks() {
  static BattleLink link;
  static Views views;
  SetWorldBattleLink(&link);
  SetBattleViewResolver(&views);
  SetRandomBattleCounterSource(&RunningBattleCounter);
  SetObjectRefKind(static_cast<int32_t>(ObjectRefKindId::BattleUnit), &kBattleUnit);
  SetObjectRefKind(static_cast<int32_t>(ObjectRefKindId::BattleObject), &kBattleObject);
}
