#include "game/data/scenario/placed_officers.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/scenario/officer_edit_store.h"
#include "game/system/game_options.h"
#include "tests/support/test_world.h"

namespace {

std::vector<int32_t> g_applied;
std::vector<int32_t> g_posted;

void RecordApply(bushou* officer, const OfficerEditEntry&) { g_applied.push_back(officer->GetIndex()); }
void RecordPost(int32_t id) { g_posted.push_back(id); }

// A store whose downloadable officers all load; loading names them.
class TestStore : public BushouEditStore {
 public:
  bool LoadDlcOfficer(int32_t n, bushou* target) override {
    if (n != loadable) return false;
    target->family_name_id = 4839;
    target->given_name_id = 4840;
    target->birth_year = 1500;
    return true;
  }
  int32_t loadable = -1;
};

class PlacedOfficersTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    play().Reset(false);
    play().current_date = GameDate(1560, 1, 1, 0);
    g_applied.clear();
    g_posted.clear();
    testing_placed_officers::SetApplyEntry(&RecordApply);
    testing_placed_officers::SetPostMessage(&RecordPost);
  }
  void TearDown() override {
    testing_placed_officers::SetApplyEntry(nullptr);
    testing_placed_officers::SetPostMessage(nullptr);
    WorldTest::TearDown();
  }
  static OfficerEditEntry NewEntry(int32_t id) {
    OfficerEditEntry e;
    e.entry_id = id;
    e.enabled = true;
    return e;
  }
  // An officer as the editor's copy leaves him: named, born, placed.
  bushou* Made(int32_t index, castle* home) {
    bushou* o = world().GetBushou(index);
    o->family_name_id = 5039;
    o->given_name_id = 5040;
    o->birth_year = 1520;
    o->status = 7;
    o->SetLocationCastle(home);
    return o;
  }
  static bool Holds(const vlib::ptr_list<bushou*>& list, const bushou* o) {
    for (auto* n = list.begin(); n != nullptr; n = n->next) {
      if (vlib::ptr_list<bushou*>::value(n) == o) return true;
    }
    return false;
  }

  TestStore store_;
};

TEST_F(PlacedOfficersTest, EntryTenThousandPlacesOfficer5133) {
  bushou* lord = world().GetBushou(10);
  gundan* corps = Corps(Clan(lord), lord);
  castle* home = Castle(4, corps);
  bushou* made = Made(5133, home);
  store_.entries.push_back(NewEntry(10000));
  PlaceEditedOfficers(store_);
  EXPECT_EQ(g_applied, (std::vector<int32_t>{5133}));
  EXPECT_TRUE(g_posted.empty());
  EXPECT_EQ(made->status, 7);  // 40 years old in 1560
  EXPECT_EQ(made->corps.Get(), corps);
  EXPECT_EQ(made->service_date, GameDate(1560, 1, 1, 0));
  EXPECT_TRUE(Holds(home->staff[0], made));
  EXPECT_TRUE(Holds(world().officerList, made));
}

TEST_F(PlacedOfficersTest, MissingDownloadableTacticLeavesTheOfficerAndPostsTheMessage) {
  senpou* tactic = world().GetKind14(200);
  OfficerEditEntry entry = NewEntry(10000);
  entry.tactic = tactic;  // no downloadable-content folder: not available
  store_.entries.push_back(entry);
  PlaceEditedOfficers(store_);
  EXPECT_TRUE(g_applied.empty());
  EXPECT_EQ(g_posted, (std::vector<int32_t>{kUnplacedEntryMessage}));
}

TEST_F(PlacedOfficersTest, EntriesNamingNoOfficerAreSkipped) {
  OfficerEditEntry outside = NewEntry(11000);  // would be index 6133
  OfficerEditEntry below = NewEntry(9999);
  OfficerEditEntry base = NewEntry(10001);
  base.base_officer = 6133;
  OfficerEditEntry negative = NewEntry(10002);
  negative.base_officer = -5;
  for (const OfficerEditEntry& e : {outside, below, base, negative}) {
    EXPECT_EQ(EditEntryTarget(e), nullptr) << e.entry_id;
    store_.entries.push_back(e);
  }
  OfficerEditEntry last = NewEntry(10999);
  EXPECT_EQ(EditEntryTarget(last), world().GetBushou(6132));
  PlaceEditedOfficers(store_);
  EXPECT_TRUE(g_applied.empty());
}

TEST_F(PlacedOfficersTest, DownloadableOfficersByTheirEnableBit) {
  store_.loadable = 10;  // officer 2360
  bushou* off = world().GetBushou(2360);
  PlaceEditedOfficers(store_);
  EXPECT_EQ(off->status, 13);
  EXPECT_EQ(off->location.GetCastle(), nullptr);
  EXPECT_EQ(off->service_date.year, 0);

  store_.dlcEnabled[10] = true;
  bushou* lord = world().GetBushou(10);
  gundan* corps = Corps(Clan(lord), lord);
  castle* refuge = Castle(39, corps);
  PlaceEditedOfficers(store_);
  // No valid castle of his own: status 3 at castle 39 (his age keeps 3),
  // staying there unattached.
  EXPECT_EQ(off->status, 3);
  EXPECT_EQ(off->location.GetCastle(), refuge);
  EXPECT_TRUE(Holds(refuge->staff[1], off));
  EXPECT_TRUE(Holds(world().officerList, off));
}

TEST_F(PlacedOfficersTest, RelativesPointingAtEachOtherShareAFamily) {
  bushou* a = Made(5133, nullptr);
  bushou* b = Made(5134, nullptr);
  a->family_group = 100;
  b->family_group = 200;
  OfficerEditEntry ea = NewEntry(10000);
  ea.relative_ref = 10001;
  OfficerEditEntry eb = NewEntry(10001);
  eb.relative_ref = 10000;
  store_.entries = {ea, eb};
  PlaceEditedOfficers(store_);
  EXPECT_EQ(a->family_group, b->family_group);
}

TEST_F(PlacedOfficersTest, ParentEntryNotEnabledLeavesNoParent) {
  bushou* child = Made(5133, nullptr);
  child->father = world().GetBushou(3);
  OfficerEditEntry e = NewEntry(10000);
  e.parent_ref = 10005;
  OfficerEditEntry parent = NewEntry(10005);
  parent.enabled = false;
  store_.entries = {e, parent};
  PlaceEditedOfficers(store_);
  EXPECT_EQ(child->father, nullptr);
}

// A chain that reaches an officer index naming no officer ends the step for
// the entry: neither its family number nor its parent changes, even though
// its parent entry was not placed.
TEST_F(PlacedOfficersTest, ParentChainToNoOfficerLeavesTheEntry) {
  bushou* child = Made(5133, nullptr);
  child->father = world().GetBushou(3);
  child->family_group = 11;
  OfficerEditEntry e = NewEntry(10000);
  e.parent_ref = 10005;
  OfficerEditEntry parent = NewEntry(10005);
  parent.enabled = false;
  parent.parent_ref = 6000;  // an empty officer slot
  store_.entries = {e, parent};
  PlaceEditedOfficers(store_);
  EXPECT_EQ(child->father, world().GetBushou(3));
  EXPECT_EQ(child->family_group, 11);
}

TEST_F(PlacedOfficersTest, ParentChainLoopEnds) {
  bushou* a = Made(5133, nullptr);
  bushou* b = Made(5134, nullptr);
  a->family_group = 7;
  b->family_group = 8;
  OfficerEditEntry ea = NewEntry(10000);
  ea.parent_ref = 10001;
  OfficerEditEntry eb = NewEntry(10001);
  eb.parent_ref = 10000;
  store_.entries = {ea, eb};
  PlaceEditedOfficers(store_);  // must return
  EXPECT_EQ(a->father, b);
  EXPECT_EQ(b->father, a);
}

TEST_F(PlacedOfficersTest, FamilyFromTheEndOfTheParentChain) {
  bushou* elder = world().GetBushou(50);
  elder->family_name_id = 1;
  elder->given_name_id = 2;
  elder->family_group = 42;
  bushou* a = Made(5133, nullptr);
  bushou* b = Made(5134, nullptr);
  OfficerEditEntry ea = NewEntry(10000);
  ea.parent_ref = 10001;
  OfficerEditEntry eb = NewEntry(10001);
  eb.parent_ref = 50;
  store_.entries = {ea, eb};
  PlaceEditedOfficers(store_);
  EXPECT_EQ(a->family_group, 42);
  EXPECT_EQ(b->family_group, 42);
  EXPECT_EQ(a->father, b);
  EXPECT_EQ(b->father, elder);
}

// Born 1550 he is 14 in 1563 (the year of birth counts as age 1) and 15,
// no longer a minor, in 1564.
TEST_F(PlacedOfficersTest, StatusByYear) {
  bushou* o = world().GetBushou(5140);
  o->birth_year = 1550;
  o->death_year = 1600;
  struct Case {
    int32_t year;
    uint8_t before, after;
  } cases[] = {{1549, 7, 0}, {1550, 7, 1}, {1563, 7, 1},  {1564, 1, 7},
               {1564, 3, 3}, {1565, 3, 3}, {1565, 1, 7}, {1601, 7, 13}, {1600, 3, 3}};
  for (const Case& c : cases) {
    o->status = c.before;
    SetStatusByYear(o, c.year);
    EXPECT_EQ(o->status, c.after) << c.year;
  }
}

// Who the placement adds to the unlinked-female list.
TEST_F(PlacedOfficersTest, AddPlacedOfficerListsWomenWhoMayAppear) {
  bushou* husband = world().GetBushou(20);
  struct Case {
    int32_t index;  // 100: category 0; 4900: category 7 or 8
    bool female;
    uint8_t status;
    int32_t option71;
    bool linked;
    bool listed;
  } cases[] = {
      {100, true, 6, 0, false, true},    {100, true, 7, 0, false, false}, {100, true, 7, 1, false, true},
      {100, true, 3, 1, false, true},    {100, false, 6, 1, false, false}, {100, true, 6, 1, true, false},
      {4900, true, 6, 0, false, true},   {4900, true, 7, 0, false, false},
  };
  for (const Case& c : cases) {
    bushou* o = world().GetBushou(c.index);
    o->family_name_id = 1;
    o->given_name_id = 2;
    o->flags = c.female ? 2u : 0u;
    o->status = c.status;
    o->linked_officers[0] = c.linked ? husband : nullptr;
    SystemData::GetInstance().GetCurrentOptions().Set(71, c.option71);
    world().officerList.clear();
    world().unlinkedFemaleList.clear();
    world().AddPlacedOfficer(o);
    world().AddPlacedOfficer(o);  // never twice
    EXPECT_EQ(world().officerList.size(), 1u) << c.index << " status " << int(c.status);
    EXPECT_EQ(world().unlinkedFemaleList.size(), c.listed ? 1u : 0u)
        << c.index << " status " << int(c.status) << " option " << c.option71;
    o->Reset();
  }
  SystemData::GetInstance().GetCurrentOptions().Set(71, 0);
  world().officerList.clear();
  world().unlinkedFemaleList.clear();
}

// An officer whose place is a castle out of play moves to the first castle
// of the same old province that has an owner, and serves its corps.
TEST_F(PlacedOfficersTest, OfficerAtACastleOutOfPlayMovesWithinItsOldProvince) {
  bushou* lord = world().GetBushou(10);
  gundan* corps = Corps(Clan(lord), lord);
  castle* lost = world().GetCastle(7);
  lost->index = 7;
  castle* kept = Castle(8, corps);
  for (castle* c : {lost, kept}) c->province_index = 30;
  world().GetProvince(30)->old_province = 2;
  kuni* old = world().GetKuni(2);
  old->castles.push_back(lost);
  old->castles.push_back(kept);
  bushou* made = Made(5133, lost);
  store_.entries.push_back(NewEntry(10000));
  PlaceEditedOfficers(store_);
  EXPECT_EQ(made->location.GetCastle(), kept);
  EXPECT_EQ(made->corps.Get(), corps);
  EXPECT_TRUE(Holds(kept->staff[0], made));
  old->castles.clear();
}

}  // namespace
