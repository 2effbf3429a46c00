// The first road of a game end to end on the sample game folder: a new
// game saved to a slot through the save driver, the world emptied, the
// slot loaded; every live officer, clan, corps, castle and unit comes back
// with its owner, membership, serial and name, and the loaded world saves
// the same body again. The same from a loaded save, after a few hours of
// play, and with a corps founded after the load.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/app/clock_glue.h"
#include "game/app/hour_handlers.h"
#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/unit.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/load_steps.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/save_files.h"
#include "game/data/scenario/scenario_data.h"
#include "game/rules/game_clock.h"
#include "platform/store/remote_storage.h"
#include "tests/support/sample_world.h"
#include "tests/support/world_body.h"

namespace {

// The body of a save file starts after its version word and header.
constexpr size_t kBodyOffset = 4054;

template <class T, size_t N>
int32_t IndexIn(T* const (&table)[N], const T* record) {
  if (record == nullptr) return -1;
  for (size_t i = 0; i < N; ++i) {
    if (table[i] == record) return static_cast<int32_t>(i);
  }
  return -2;  // not a record of the table
}

// One line per live record with the fields a round trip must keep; the
// serials of corps and units are shown as whether they are set, and the
// references that carry them as whether they still resolve.
std::vector<std::string> Describe(CWorldDatabase& w) {
  std::vector<std::string> lines;
  char line[512];
  for (size_t i = 0; i < std::size(w.bushou_table); ++i) {
    const bushou* o = w.bushou_table[i];
    if (!IsValidPtr(o)) continue;
    std::snprintf(line, sizeof line, "officer %zu: name %d/%d status %d corps %d (ref serial set %d) clan %d castle %d",
                  i, o->family_name_id, o->given_name_id, o->status, IndexIn(w.gundan_table, o->corps.Get()),
                  o->corps.serial != 0 ? 1 : 0, IndexIn(w.daimyou_table, o->GetClan()),
                  IndexIn(w.castle_table, o->GetCastle()));
    lines.push_back(line);
  }
  for (size_t i = 0; i < std::size(w.daimyou_table); ++i) {
    const daimyou* c = w.daimyou_table[i];
    if (!IsValidPtr(c)) continue;
    std::string corps;
    for (const WeakRef<gundan>& entry : c->corps_list) corps += " " + std::to_string(IndexIn(w.gundan_table, entry.Get()));
    std::snprintf(line, sizeof line, "clan %zu: number %d name %d crest %d lord %d corps [%s ]", i, c->number,
                  c->name_id, c->crest_id, IndexIn(w.bushou_table, c->lord), corps.c_str());
    lines.push_back(line);
  }
  for (size_t i = 0; i < std::size(w.gundan_table); ++i) {
    const gundan* g = w.gundan_table[i];
    if (g == nullptr || g->serial == 0) continue;
    std::string castles;
    for (auto* n = g->castle_list.begin(); n != nullptr; n = n->next) {
      castles += " " + std::to_string(IndexIn(w.castle_table, vlib::ptr_list<castle*>::value(n)));
    }
    std::snprintf(line, sizeof line, "corps %zu: valid %d leader %d clan %d castles [%s ]", i, g->IsValid() ? 1 : 0,
                  IndexIn(w.bushou_table, g->leader), IndexIn(w.daimyou_table, g->clan), castles.c_str());
    lines.push_back(line);
  }
  for (size_t i = 0; i < std::size(w.castle_table); ++i) {
    const castle* c = w.castle_table[i];
    if (c == nullptr || c->corps.object == nullptr) continue;
    std::snprintf(line, sizeof line, "castle %zu: name %d valid %d corps %d lord %d owner %d district %d", i, c->index,
                  c->IsValid() ? 1 : 0, IndexIn(w.gundan_table, c->corps.Get()), IndexIn(w.bushou_table, c->lord),
                  IndexIn(w.daimyou_table, c->GetOwnerClan()), c->province_index);
    lines.push_back(line);
  }
  for (size_t i = 0; i < std::size(w.unit_table); ++i) {
    const unit* u = w.unit_table[i];
    if (u == nullptr || u->serial == 0) continue;
    std::snprintf(line, sizeof line, "unit %zu: valid %d owner %d", i, u->IsValid() ? 1 : 0,
                  IndexIn(w.gundan_table, u->owner.Get()));
    lines.push_back(line);
  }
  return lines;
}

// The serial of every live corps and unit: a save must carry them so that
// the records and the weak references naming them are live after a load.
std::vector<std::string> Serials(CWorldDatabase& w) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < std::size(w.gundan_table); ++i) {
    if (w.gundan_table[i] != nullptr && w.gundan_table[i]->serial != 0) {
      lines.push_back("corps " + std::to_string(i) + " serial " + std::to_string(w.gundan_table[i]->serial));
    }
  }
  for (size_t i = 0; i < std::size(w.unit_table); ++i) {
    if (w.unit_table[i] != nullptr && w.unit_table[i]->serial != 0) {
      lines.push_back("unit " + std::to_string(i) + " serial " + std::to_string(w.unit_table[i]->serial));
    }
  }
  return lines;
}

int32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// The lines of one world missing from the other, for a readable failure.
std::string Difference(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  const std::set<std::string> a(before.begin(), before.end());
  const std::set<std::string> b(after.begin(), after.end());
  std::string out;
  for (const std::string& s : a) {
    if (b.count(s) == 0) out += "  lost:  " + s + "\n";
  }
  for (const std::string& s : b) {
    if (a.count(s) == 0) out += "  found: " + s + "\n";
  }
  return out;
}

class NewGameSaveLoadTest : public SampleWorldFixture {
 protected:
  void SetUp() override {
    SampleWorldFixture::SetUp();
    if (IsSkipped()) return;
    store::testing_remote_storage::InjectFailures(0);
  }

  static CWorldDatabase& world() { return TestWorld(); }

  // The save driver and the write of the slot's file.
  static int32_t Save(int32_t slot) {
    SaveGameJob* context = world().SaveGame(slot, nullptr, nullptr, nullptr);
    if (context == nullptr) return -323;
    return FinishSaveWrite(&world(), context);
  }

  // The load driver on a world emptied first, as the title's load does.
  static int32_t Load(int32_t slot) {
    world().ResetWorld(0);
    return world().LoadGame(slot, nullptr);
  }

  static std::vector<uint8_t> Stored(int32_t slot) {
    std::ifstream in(store::RemoteStorage::Folder() + "/" + GetSaveFileName(slot), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  static void ExpectSameBody(int32_t first, int32_t second) {
    const std::vector<uint8_t> a = Stored(first);
    const std::vector<uint8_t> b = Stored(second);
    ASSERT_GT(a.size(), kBodyOffset);
    ASSERT_EQ(a.size(), b.size()) << "slots " << first << " and " << second;
    EXPECT_TRUE(std::equal(a.begin() + kBodyOffset, a.end(), b.begin() + kBodyOffset))
        << "slots " << first << " and " << second << " differ in their bodies";
  }

  // The world now, saved to `slot`, loaded back and saved to `again`: the
  // same records, the same serials and the same body.
  // With sameSerials false only the liveness of the serials is compared
  // (a save may number them afresh).
  static void RoundTrip(int32_t slot, int32_t again, bool sameSerials = true) {
    const std::vector<std::string> before = Describe(world());
    const std::vector<std::string> serials = Serials(world());
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(Save(slot), 0);
    ASSERT_EQ(Load(slot), 1);
    const std::vector<std::string> after = Describe(world());
    EXPECT_EQ(before, after) << Difference(before, after);
    if (sameSerials) {
      EXPECT_EQ(serials, Serials(world())) << Difference(serials, Serials(world()));
    }
    ASSERT_EQ(Save(again), 0);
    ExpectSameBody(slot, again);
  }

  // One hour of the in-game clock: the hour's rows, the advance, and at a
  // new day the day-start row.
  static void PlayHour() {
    play_data* data = world().play_data;
    ASSERT_NE(data, nullptr);
    const GameDate now = data->current_date;
    OpenUnitTickCaches();
    RunHourHandlers(nullptr, now.month, now.day, now.hour);
    AdvanceClockHour();
    if (now.hour == 0) RunDayStartHandler(nullptr, data->current_date.day);
    CloseUnitTickCaches();
  }
};

TEST_F(NewGameSaveLoadTest, ANewGameSavedAndLoadedIsTheSameWorld) {
  ASSERT_EQ(world().NewGame(1), 1);
  // The sample world has live records of every kind the check walks.
  const std::vector<std::string> lines = Describe(world());
  for (const char* kind : {"officer", "clan", "corps", "castle"}) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& s) { return s.rfind(kind, 0) == 0; }))
        << "no live " << kind;
  }
  // A fresh game's log store that nothing has written to yet has its
  // modified flag (set by every stream pass) 0 in the first body written
  // and 1 in every later one: that word, right after marker 101, is the
  // one difference a new game's body may have from its reload's.
  const std::vector<uint8_t> fresh = WorldBody();
  RoundTrip(0, 1);
  const std::vector<uint8_t> reloaded = WorldBody();
  ASSERT_EQ(fresh.size(), reloaded.size());
  std::vector<size_t> differ;
  for (size_t i = 0; i < fresh.size(); ++i) {
    if (fresh[i] != reloaded[i]) differ.push_back(i);
  }
  if (differ.empty()) return;
  ASSERT_EQ(differ.size(), 1u) << "first difference at " << differ[0];
  const size_t at = differ[0];
  ASSERT_GE(at, 4u);
  EXPECT_EQ(Le32(fresh, at - 4), 101);
  EXPECT_EQ(Le32(fresh, at), 0);
  EXPECT_EQ(Le32(reloaded, at), 1);
}

TEST_F(NewGameSaveLoadTest, ALoadedSaveSavedAndLoadedIsTheSameWorld) {
  ASSERT_EQ(world().NewGame(1), 1);
  ASSERT_EQ(Save(2), 0);
  ASSERT_EQ(Load(2), 1);
  RoundTrip(3, 4);
  // And once more from that load.
  RoundTrip(5, 6);
}

TEST_F(NewGameSaveLoadTest, HoursPlayedAfterALoadSaveAndLoad) {
  ASSERT_EQ(world().NewGame(1), 1);
  ASSERT_EQ(Save(7), 0);
  ASSERT_EQ(Load(7), 1);
  const GameDate start = world().play_data->current_date;
  for (int32_t hour = 0; hour < 30; ++hour) PlayHour();
  ASSERT_FALSE(world().play_data->current_date == start);
  const GameDate played = world().play_data->current_date;
  RoundTrip(8, 9);
  EXPECT_EQ(world().play_data->current_date, played);
}

// A corps founded after a load, with an officer and a castle moved into
// it and a unit raised for it: saved, loaded and saved again like the
// records of the scenario.
TEST_F(NewGameSaveLoadTest, ACorpsFoundedAfterALoadSavesAndLoads) {
  ASSERT_EQ(world().NewGame(1), 1);
  ASSERT_EQ(Save(10), 0);
  ASSERT_EQ(Load(10), 1);
  daimyou* clan = world().GetDaimyou(0);
  ASSERT_TRUE(IsValidPtr(clan));
  bushou* leader = nullptr;
  for (size_t i = 1; i < std::size(world().bushou_table) && leader == nullptr; ++i) {
    bushou* o = world().bushou_table[i];
    if (IsValidPtr(o) && o->status == 7 && o->GetClan() == clan && o != clan->lord) leader = o;
  }
  ASSERT_NE(leader, nullptr);
  castle* home = nullptr;
  for (castle* c : world().castle_table) {
    if (c != nullptr && c->IsValid() && c->GetOwnerClan() == clan && c->lord != clan->lord) home = c;
  }
  ASSERT_NE(home, nullptr);
  gundan* founded = world().AllocateCorps();
  ASSERT_NE(founded, nullptr);
  founded->clan = clan;
  founded->leader = leader;
  clan->AddCorps(founded);
  leader->corps.Set(founded);
  home->corps.object->RemoveCastle(home);
  founded->AddCastle(home);
  home->corps.Set(founded);
  // And a unit raised for it.
  unit* raised = world().AllocateUnit();
  ASSERT_NE(raised, nullptr);
  raised->state_flags |= 1u;
  raised->owner.Set(founded);
  const std::vector<std::string> lines = Describe(world());
  const std::string corpsLine = "corps " + std::to_string(founded->GetIndex()) + ": valid 1";
  const std::string unitLine = "unit " + std::to_string(raised->GetIndex()) + ": valid 1 owner " +
                               std::to_string(founded->GetIndex());
  ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& s) { return s.rfind(corpsLine, 0) == 0; }));
  ASSERT_TRUE(std::find(lines.begin(), lines.end(), unitLine) != lines.end());
  RoundTrip(11, 12, false);
}

// Live duties of every kind, listed on their castle and named by officers,
// saved with the whole game: the load finds each duty again in its slot,
// with its kind, party and serial order, and every reference to it alive.
TEST_F(NewGameSaveLoadTest, LiveDutiesAndTheirReferencesSaveAndLoad) {
  ASSERT_EQ(world().NewGame(1), 1);
  daimyou* clan = world().GetDaimyou(0);
  ASSERT_TRUE(IsValidPtr(clan));
  std::vector<bushou*> party;
  for (size_t i = 1; i < std::size(world().bushou_table) && party.size() < 3; ++i) {
    bushou* o = world().bushou_table[i];
    if (IsValidPtr(o) && o->status == 7 && o->GetClan() == clan && o != clan->lord) party.push_back(o);
  }
  ASSERT_EQ(party.size(), 3u);
  castle* home = nullptr;
  for (castle* c : world().castle_table) {
    if (home == nullptr && c != nullptr && c->IsValid() && c->GetOwnerClan() == clan) home = c;
  }
  ASSERT_NE(home, nullptr);
  ninmu_pool& pool = *world().duty_pool;
  // Slots out of their allocation order, so that a load must use the
  // stored slot and serial order rather than the first free slots.
  ninmu* travel = pool.Allocate(0, 40);
  ninmu* work = pool.Allocate(1, 7);
  ninmu* policy = pool.Allocate(2, 300);
  ASSERT_TRUE(travel && work && policy);
  static_cast<ninmu_travel*>(travel)->travel_value_a = 12;
  static_cast<ninmu_construction*>(work)->castle_index = home->GetIndex();
  static_cast<ninmu_construction*>(work)->cost = 450;
  static_cast<ninmu_policy*>(policy)->clan = clan;
  const ninmu* duties[] = {travel, work, policy};
  for (size_t i = 0; i < 3; ++i) {
    ninmu* duty = const_cast<ninmu*>(duties[i]);
    duty->AddMember(party[i]);
    duty->SetCastle(home);
    home->AddDuty(duty);
  }
  party[0]->location.SetDuty(travel);
  party[1]->duty.SetDuty(work);
  party[2]->duty.SetDuty(policy);

  // Saved and loaded, then once more from that load (a fresh game's first
  // body differs from its reload's in the log store's modified word).
  ASSERT_EQ(Save(13), 0);
  ASSERT_EQ(Load(13), 1);
  RoundTrip(14, 15);

  ASSERT_EQ(pool.Live().size(), 3u);
  const int32_t slots[] = {40, 7, 300};
  for (size_t i = 0; i < 3; ++i) {
    const ninmu* duty = pool.Live()[i];
    EXPECT_EQ(duty, pool.GetAt(slots[i])) << i;
    EXPECT_EQ(duty->GetSubtype(), static_cast<int32_t>(i));
    EXPECT_EQ(duty->serial, i + 1);
    EXPECT_TRUE(duty->HasMember(party[i])) << i;
    EXPECT_EQ(duty->duty_castle, home) << i;
  }
  EXPECT_EQ(pool.Active().size(), 3u);
  EXPECT_EQ(static_cast<ninmu_travel*>(pool.GetAt(40))->travel_value_a, 12);
  EXPECT_EQ(static_cast<ninmu_construction*>(pool.GetAt(7))->cost, 450);
  EXPECT_EQ(static_cast<ninmu_policy*>(pool.GetAt(300))->clan, clan);
  // The references.
  EXPECT_EQ(party[0]->location.GetDuty(), pool.GetAt(40));
  EXPECT_EQ(party[1]->duty.GetDuty(), pool.GetAt(7));
  EXPECT_EQ(party[2]->duty.GetDuty(), pool.GetAt(300));
  std::vector<const ninmu*> listed;
  for (const auto* list : {&home->duties1, &home->duties2}) {
    for (const WeakRef<ninmu>& ref : *list) listed.push_back(ref.Get());
  }
  std::sort(listed.begin(), listed.end());
  std::vector<const ninmu*> expected = {pool.GetAt(40), pool.GetAt(7), pool.GetAt(300)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected) << "every castle entry resolves to its duty";
}

}  // namespace
