// The walks over records' lists, the lists filled from other containers,
// and the small helpers beside them.

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/database/list_order.h"
#include "game/data/database/object_list_iterator.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/record_streams.h"
#include "game/data/records/unit.h"
#include "tests/support/officer_world.h"

namespace {

template <class It>
std::vector<bushou*> Walk(It it, It end) {
  std::vector<bushou*> out;
  for (; it != end; ++it) out.push_back(*it);
  return out;
}

class ObjectListIteratorTest : public OfficerWorldTest {
 protected:
  // Castle n of the corps, in its castle list.
  castle* CorpsCastle(int32_t n, gundan* corps) {
    castle* c = Castle(n, corps);
    corps->castle_list.push_back(c);
    return c;
  }
  // A retainer of the corps staying at the castle.
  bushou* At(int32_t index, gundan* corps, castle* c) {
    bushou* o = Retainer(index, corps);
    o->SetLocationCastle(c);
    c->staff[0].push_back(o);
    return o;
  }
};

TEST_F(ObjectListIteratorTest, ClanMembersSkipInvalidHeadAndOtherCastlesOfficers) {
  gundan* main = nullptr;
  daimyou* clan = LedClan(1, &main);
  gundan* second = Corps(clan, Retainer(2, main));
  gundan* stale = Corps(clan, nullptr);
  castle* a = CorpsCastle(10, main);
  castle* empty = CorpsCastle(11, main);
  castle* b = CorpsCastle(12, second);
  castle* c = CorpsCastle(13, stale);
  bushou* lord = clan->lord;
  lord->SetLocationCastle(a);
  a->staff[0].push_back(lord);
  bushou* a1 = At(3, main, a);
  bushou* invalid = At(4, main, a);
  invalid->birth_year = -1;
  a->staff[0].push_back(nullptr);
  bushou* head = Head(7);
  head->corps.Set(main);
  head->SetLocationCastle(a);
  a->staff[0].push_back(head);
  bushou* b1 = At(5, second, b);
  bushou* elsewhere = At(6, main, b);  // listed at b, though his castle is b too
  At(8, stale, c);
  stale->serial = 0;  // the corps record was handed back: its reference is stale
  (void)empty;

  EXPECT_EQ(Walk(ClanMemberList::begin(clan), ClanMemberList::end(clan)),
            (std::vector<bushou*>{lord, a1, b1, elsewhere}));
  // With a castle filter: only those standing at it.
  EXPECT_EQ(Walk(ClanMemberList::begin(clan, b), ClanMemberList::end(clan)), (std::vector<bushou*>{b1, elsewhere}));
  elsewhere->SetLocationCastle(a);  // listed at b, standing at a
  EXPECT_EQ(Walk(ClanMemberList::begin(clan, b), ClanMemberList::end(clan)), (std::vector<bushou*>{b1}));
  // The excluded object is skipped; EndOf is the walk's end.
  ObjectListIterator it = ClanMemberList::begin(clan);
  EXPECT_TRUE(ObjectListIterator::EndOf(it) == ClanMemberList::end(clan));
  it.SetExcluded(a1);
  ++it;
  EXPECT_EQ(*it, b1);
  // A clan whose corps hold no officers: begin equals end at once.
  gundan* other = nullptr;
  daimyou* bare = LedClan(20, &other);
  CorpsCastle(14, other);
  EXPECT_TRUE(ClanMemberList::begin(bare) == ClanMemberList::end(bare));
  EXPECT_TRUE(ClanMemberList::begin(nullptr).AtEnd());
}

TEST_F(ObjectListIteratorTest, PlacementListsNestedWalksAndSets) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(1, &corps);
  castle* home = CorpsCastle(10, corps);
  castle* outpost = CorpsCastle(11, corps);
  bushou* staff = At(2, corps, home);
  bushou* ronin = Officer(3);
  home->staff[1].push_back(ronin);
  bushou* hime = Officer(4);
  clan->hime_list.push_back(hime);
  bushou* away = At(5, corps, outpost);
  // Slot 0 of the home castle covers the clan's own list too.
  EXPECT_EQ(Walk(BasePlacementList::begin(home, 0), BasePlacementList::end()), (std::vector<bushou*>{staff}));
  clan->home_castle = home;
  EXPECT_EQ(Walk(BasePlacementList::begin(home, 0), BasePlacementList::end()), (std::vector<bushou*>{staff, hime}));
  EXPECT_EQ(Walk(BasePlacementList::begin(home, 1), BasePlacementList::end()), (std::vector<bushou*>{ronin}));
  EXPECT_EQ(Walk(BasePlacementList::begin(outpost, 0), BasePlacementList::end()), (std::vector<bushou*>{away}));
  EXPECT_TRUE(BasePlacementList::begin(home, 2).AtEnd());

  // The members of a list of clans, one clan after another; a clan with
  // none is passed over.
  gundan* second = nullptr;
  daimyou* other = LedClan(30, &second);
  bushou* theirs = At(31, second, CorpsCastle(12, second));
  gundan* bareCorps = nullptr;
  daimyou* bare = LedClan(40, &bareCorps);
  vlib::ptr_list<daimyou*> clans;
  for (daimyou* d : {bare, clan, bare, other}) clans.push_back(d);
  const std::vector<bushou*> members =
      Walk(NestedObjectIterator(clans.begin(), 0), NestedObjectIterator());
  EXPECT_EQ(members, (std::vector<bushou*>{staff, away, theirs}));
  vlib::ptr_list<bushou*> listed = MakeListFrom(NestedObjectIterator(clans.begin(), 0), NestedObjectIterator());
  EXPECT_EQ(listed.size(), 3u);
  vlib::ptr_list<bushou*> none = MakeListFrom(NestedObjectIterator(), NestedObjectIterator());
  EXPECT_TRUE(none.HasList());
  EXPECT_TRUE(none.empty());

  // An object set: its live elements, without the filtered one.
  std::list<WeakRef<gundan>> set;
  for (gundan* g : {corps, second, bareCorps}) {
    set.push_back(WeakRef<gundan>{});
    set.back().Set(g);
  }
  bareCorps->serial += 1;  // stale
  std::vector<gundan*> live;
  for (auto it = ObjectSet<gundan>::begin(set, second); it != ObjectSet<gundan>::end(set); ++it) live.push_back(*it);
  EXPECT_EQ(live, std::vector<gundan*>{corps});
  EXPECT_TRUE(IsCorpsRefAlive(set.front()));
  EXPECT_FALSE(IsCorpsRefAlive(set.back()));
  EXPECT_EQ(GetLiveDuty(WeakRef<ninmu>{}), nullptr);
  EXPECT_EQ(GetHeldUnit(nullptr), nullptr);
  EXPECT_EQ(IndexPair{}.index, -1);
}

TEST_F(ObjectListIteratorTest, ListsFilledFromRangesAndArrays) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(1, &corps);
  gundan* second = Corps(clan, nullptr);
  std::list<WeakRef<gundan>> refs;
  refs.push_back({});
  refs.back().Set(corps);
  refs.push_back({});
  refs.back().Set(second);
  vlib::ptr_list<gundan*> list;
  list.push_back(second);
  list.AssignFromWeakRange(refs.begin(), refs.end());
  std::vector<const void*> values;
  for (auto* n = list.begin(); n != nullptr; n = n->next) values.push_back(n->value);
  EXPECT_EQ(values, (std::vector<const void*>{corps, second}));
  // Every reference stale: a list of nulls of the range's length.
  for (WeakRef<gundan>& r : refs) r.serial += 7;
  list.AssignFromWeakRange(refs.begin(), refs.end());
  values.clear();
  for (auto* n = list.begin(); n != nullptr; n = n->next) values.push_back(n->value);
  EXPECT_EQ(values, (std::vector<const void*>{nullptr, nullptr}));
  // From an ordered set, in its order.
  const std::set<gundan*> ordered = {second, corps};
  list.AssignFromSetRange(ordered.begin(), ordered.end());
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(vlib::ptr_list<gundan*>::value(list.begin()), *ordered.begin());

  // Three values before the head of a two-element list: the three, then
  // the two; the position names the last one inserted.
  bushou* o[5];
  for (int32_t i = 0; i < 5; ++i) o[i] = Officer(10 + i);
  vlib::ptr_list<bushou*> officers;
  officers.push_back(o[3]);
  officers.push_back(o[4]);
  vlib::ptr_list<bushou*>::node* position = officers.begin();
  officers.InsertArray(position, o, o + 3);
  std::vector<bushou*> got;
  for (auto* n = officers.begin(); n != nullptr; n = n->next) got.push_back(vlib::ptr_list<bushou*>::value(n));
  EXPECT_EQ(got, (std::vector<bushou*>{o[0], o[1], o[2], o[3], o[4]}));
  EXPECT_EQ(vlib::ptr_list<bushou*>::value(position), o[2]);
  // At the tail (a null position), from a clan's members.
  bushou* member = Retainer(20, corps);
  castle* c = Castle(5, corps);
  corps->castle_list.push_back(c);
  member->SetLocationCastle(c);
  c->staff[0].push_back(member);
  vlib::ptr_list<bushou*>::node* tail = nullptr;
  officers.InsertClanMembers(tail, ClanMemberList::begin(clan), ClanMemberList::end(clan));
  EXPECT_EQ(officers.size(), 6u);
  EXPECT_EQ(vlib::ptr_list<bushou*>::value(tail), member);

  ListHolder holder;
  EXPECT_TRUE(holder.list.HasList());
  EXPECT_TRUE(holder.list.empty());
  EXPECT_EQ(holder.first + holder.second, 0);
  EXPECT_EQ(KindToSlotIndex(2), 0);
  EXPECT_EQ(KindToSlotIndex(5), 3);
  EXPECT_EQ(KindToSlotIndex(15), -1);
}

TEST_F(ObjectListIteratorTest, UnitReferenceFieldAndCutArguments) {
  // No unit: 65,535 written, none read back; a unit: its index.
  unit* u = nullptr;
  std::vector<uint8_t> bytes(16);
  SaveArchive out(239);
  out.OpenMemory(bytes.data(), 16, kSaveArchiveWrite, false);
  stream::SerializeUnitRef(out, u);
  unit* army = Unit(nullptr);
  stream::SerializeUnitRef(out, army);
  ASSERT_EQ(out.GetSize(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2] | bytes[3] << 8, IndexOf(army));
  SaveArchive in(239);
  in.OpenMemory(bytes.data(), 4, kSaveArchiveRead, false);
  unit* back = army;
  stream::SerializeUnitRef(in, back);
  EXPECT_EQ(back, nullptr);
  stream::SerializeUnitRef(in, back);
  EXPECT_EQ(back, army);

  // The second argument cut to 16 bits: 70,000 passes 4,464.
  Expr(300, "arg(1)");
  EXPECT_EQ(GetScriptParam2S(300, 0, 70000), 4464);
  EXPECT_EQ(GetScriptParam2S(300, 0, -70000), -4464);
  EXPECT_EQ(GetScriptParam2(300, 0, 70000), 70000);
  Expr(301, "arg(0) * 100 + arg(1) * 10 + arg(2)");
  EXPECT_EQ(GetScriptParamValue3(301, 1, 2, 3), 123);
}

}  // namespace
