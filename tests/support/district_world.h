#pragma once
// What the district rule tests share: the officer world with the sample
// log kinds and messages, a player's clan with a castle and its
// districts, and stand-ins of the map, the field battle, the sound and
// the screens that record the effects, sounds and notices the rules give.

#include <string>
#include <vector>

#include "game/data/database/log_data.h"
#include "game/data/database/road_course.h"
#include "game/data/database/world_links.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/log_texts.h"
#include "tests/support/officer_world.h"

namespace district_test {

struct Recorder : WorldMapLink, WorldBattleLink, WorldAppLink, WorldScreensLink {
  std::vector<int32_t> effects;
  std::vector<int32_t> sounds;
  std::vector<int32_t> timedMs;  // the durations of the timed effects
  std::vector<MapNotice> notices;
  std::vector<MapNotice> windows;
  std::vector<int32_t> tutorials;
  struct MapMessage {
    int32_t kind;
    bushou* officer;
    castle* place;
  };
  std::vector<MapMessage> mapMessages;
  std::vector<std::vector<std::u16string>> results;
  std::vector<int32_t> pictures;
  std::vector<int32_t> markers;
  int32_t slotsTold = 0;
  int32_t districtsTold = 0;
  int32_t focus = 0;

  bool DistrictPoint(int32_t, float out[4]) override {
    out[0] = out[1] = out[2] = 1.0f;
    return true;
  }
  void PushMapEffect(int32_t effect, const float*) override { effects.push_back(effect); }
  void PushTimedMapEffect(int32_t effect, const float*, int32_t durationMs) override {
    effects.push_back(effect);
    timedMs.push_back(durationMs);
  }
  int32_t PlaySound(int32_t entry) override {
    sounds.push_back(entry);
    return 0;
  }
  int32_t PlaySoundAt(int32_t entry, float, float, float) override {
    sounds.push_back(entry);
    return 0;
  }
  void PostMapNotice(const MapNotice& notice) override { notices.push_back(notice); }
  void PostMapMessage(int32_t kind, bushou* officer, castle* place) override {
    mapMessages.push_back({kind, officer, place});
  }
  void FocusMapOn(const province*, int32_t) override { ++focus; }
  void ShowMapMessage(const MapNotice& notice) override { windows.push_back(notice); }
  void ShowTutorialPopUp(int32_t id) override { tutorials.push_back(id); }
  void OpenLordsOrderResult(const std::vector<std::u16string>& lines, bushou*, int32_t picture) override {
    results.push_back(lines);
    pictures.push_back(picture);
  }
  void TellLordsOrderSlot(const LordsOrderSlot*) override { ++slotsTold; }
  void RefreshProposalMarkers(int32_t category) override { markers.push_back(category); }
  void TellCastleMarkers(const province*) override { ++districtsTold; }
  bool Heard(int32_t sound) const { return std::find(sounds.begin(), sounds.end(), sound) != sounds.end(); }
  bool Shown(int32_t effect) const { return std::find(effects.begin(), effects.end(), effect) != effects.end(); }
  std::vector<int32_t> NoticeIds() const {
    std::vector<int32_t> ids;
    for (const MapNotice& n : notices) ids.push_back(n.message);
    return ids;
  }
  std::vector<int32_t> WindowIds() const {
    std::vector<int32_t> ids;
    for (const MapNotice& n : windows) ids.push_back(n.message);
    return ids;
  }
};

// The recorder with a map of its own: one world unit to the map cell, and
// the roads a test lays.
struct RoadMapRecorder : Recorder {
  std::vector<RoadSegment> roads;
  const RoadSegment* FindRoadSegment(int32_t a, int32_t b) override {
    for (const RoadSegment& r : roads) {
      if ((r.from == a && r.to == b) || (r.from == b && r.to == a)) return &r;
    }
    return nullptr;
  }
  bool WorldToGrid(float x, float z, int32_t out[2]) override {
    out[0] = static_cast<int32_t>(x);
    out[1] = static_cast<int32_t>(z);
    return true;
  }
  float CellsToWorld(int32_t cells) override { return static_cast<float>(cells); }
};

class DistrictWorldTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    WorldHome();  // the engine's file system reads the sample's tables
    OfficerWorldTest::SetUp();
    ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
    ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
    map_ = &WorldMap();
    battle_ = &WorldBattle();
    app_ = &WorldApp();
    screens_ = &WorldScreens();
    SetWorldMapLink(&rec_);
    SetWorldBattleLink(&rec_);
    SetWorldAppLink(&rec_);
    SetWorldScreensLink(&rec_);
    Expr(660, "min(max(arg(0) + arg(1), 0), 10)");
    for (int32_t i = 0; i < 20; ++i) world().GetSettlement(i)->type = 0;
    clan_ = LedClan(10, &corps_);
    home_ = OwnedCastle(0, corps_);
    clan_->home_castle = home_;
  }
  void TearDown() override {
    SetWorldMapLink(map_);
    SetWorldBattleLink(battle_);
    SetWorldAppLink(app_);
    SetWorldScreensLink(screens_);
    ClearLogKindTable();
    OfficerWorldTest::TearDown();
  }
  // The player leads the clan's corps.
  void PlayerLeads() { play().player = clan_->lord; }
  // District d of the castle, controlled by it, with its head officer.
  province* Ruled(int32_t d, castle* c) {
    province* p = District(d, c);
    c->AppendProvince(p);
    Head(d);
    return p;
  }
  // Slot s holding settlement t at the level (stored as it stands).
  static void Slot(province* d, int32_t s, int32_t t, int32_t level) {
    d->SetSlotType(s, t);
    const uint32_t shift = 4u * static_cast<uint32_t>(s % 8);
    d->slot_levels[s / 8] = (d->slot_levels[s / 8] & ~(0xFu << shift)) | (static_cast<uint32_t>(level) << shift);
  }
  // The castle controls the first n districts of the table (only their
  // count matters to the old provinces' shares).
  void ControlFirst(castle* c, int32_t n) {
    c->controlled_provinces.clear();
    for (int32_t i = 0; i < n; ++i) c->controlled_provinces.push_back(world().GetProvince(i));
  }
  // Every log record's short text, oldest first.
  static std::vector<std::u16string> LogTexts() { return LogShortTexts(); }
  static bool Logged(const std::u16string& fragment) {
    for (const std::u16string& t : LogTexts()) {
      if (t.find(fragment) != std::u16string::npos) return true;
    }
    return false;
  }

  Recorder rec_;
  WorldMapLink* map_ = nullptr;
  WorldBattleLink* battle_ = nullptr;
  WorldAppLink* app_ = nullptr;
  WorldScreensLink* screens_ = nullptr;
  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* home_ = nullptr;
};

}  // namespace district_test
