#include "game/data/database/data_links.h"

#include <memory>

#include "game/base/random.h"
#include "game/base/worker_thread.h"
#include "game/data/database/message_tags.h"
#include "game/data/database/province_names.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/files/data_files.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/records/unit.h"
#include "game/data/save/save_files.h"
#include "game/system/world_link.h"

namespace {

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

// A table index, or the caller's "none" index for a pointer that is not a
// record of the table.
int32_t OrNone(int32_t index, int32_t none) { return index >= 0 ? index : none; }

class SystemLink : public SystemWorldLink {
 public:
  bool HasPlayData() override { return PlayData() != nullptr; }
  bool PlayHasFixedRulesMark() override {
    const play_data* p = PlayData();
    return p != nullptr && p->HasFixedRulesMark();
  }
  int32_t PlayFixedRuleTest() override {
    const play_data* p = PlayData();
    return p != nullptr ? p->FixedRuleTest() : 0;
  }
  int32_t PlayRuleLocked() override {
    const play_data* p = PlayData();
    return p != nullptr ? p->IsRuleLocked() : 0;
  }
  bool PlayFlagBit2() override {
    const play_data* p = PlayData();
    return p != nullptr && p->IsFlagBit2Set();
  }
  int32_t PlayAllowsAchievements(int32_t lenient) override {
    const play_data* p = PlayData();
    return p != nullptr ? p->AllowsAchievements(lenient) : 0;
  }
  bool PlayUserText(UserTextList list, int32_t entry, const char16_t** text) override {
    const play_data* p = PlayData();
    if (p == nullptr) return false;
    *text = p->GetUserText(list, entry);
    return true;
  }
  int32_t ProvinceCastleIndex(int32_t province) override { return GetProvinceCastleIndex(province); }
  const char16_t* ProvinceDisplayName(int32_t province) override { return GetProvinceDisplayName(province); }
  const char16_t* ProvinceNameReading(int32_t province) override { return GetProvinceNameReading(province); }

  int32_t OfficerIndex(const bushou* record, int32_t none) override { return OrNone(IndexOf(record), none); }
  int32_t CastleIndex(const castle* record, int32_t none) override { return OrNone(IndexOf(record), none); }
  int32_t ClanIndex(const daimyou* record, int32_t none) override { return OrNone(IndexOf(record), none); }
  int32_t CorpsIndex(const gundan* record, int32_t none) override { return OrNone(IndexOf(record), none); }
  int32_t UnitIndex(const unit* record, int32_t none) override { return OrNone(IndexOf(record), none); }
  int32_t ProvinceIndex(const province* record, int32_t none) override { return OrNone(IndexOf(record), none); }
  int32_t TribeIndex(const tribe* record, int32_t none) override { return OrNone(IndexOf(record), none); }
  bool Kind21Index(const CWorldObject* record, int32_t* index) override {
    if (!IsValidPtr(record)) return false;
    *index = IndexOf(static_cast<const kind21*>(record));
    return true;
  }
  bool WorldObjectSlot(const CWorldObject* object, int32_t* group, int32_t* index) override {
    return GetMessageTagSlot(object, group, index);
  }
  int32_t ObjectTag(int32_t group, int32_t value, uint8_t selector, int32_t altColour, char16_t* out) override {
    return GetObjectTag(group, value, selector, altColour, out);
  }
  int32_t BattleUnitTag(const void* unit, uint8_t selector, int32_t altColour, char16_t* out) override {
    return unit != nullptr ? WorldBattle().UnitTag(unit, selector, altColour, out) : 0;
  }
  int32_t FunctionTag(uint8_t selector, int32_t a, int32_t b, const void* pointer) override {
    return GetFunctionTag(selector, a, b, pointer);
  }

  std::unique_ptr<File> OpenDataFile(int32_t kind, int32_t number) override {
    DataFilePath file;
    if (!BuildDataFilePath(file, kind, number)) return nullptr;
    auto stream = std::make_unique<DataFileStream>();
    if (!stream->OpenWithKey(file.path.c_str(), &file.key, 0, 1)) return nullptr;
    return stream;
  }
};

// The loaded game's day for keyed random draws.
bool LoadedGameDay(RandomGameDay* day) {
  const play_data* p = PlayData();
  if (p == nullptr) return false;
  day->randomBase = p->randomBase;
  day->dayCount = p->dayCount;
  day->tenDayCount = p->tenDayCount;
  return true;
}

int32_t FinishSave(void* record) { return FinishSaveWrite(GetWorldDatabase(), static_cast<SaveGameJob*>(record)); }
void StoreSaveError(int32_t code) { SetLastSaveError(GetWorldDatabase(), code); }

}  // namespace

void InstallDataLinks() {
  static SystemLink link;
  SetSystemWorldLink(&link);
  SetRandomGameDaySource(&LoadedGameDay);
  SaveJobHandlers handlers;
  handlers.finishSave = &FinishSave;
  handlers.storeSaveError = &StoreSaveError;
  SetSaveJobHandlers(handlers);
}
