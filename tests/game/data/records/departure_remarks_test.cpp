// What an officer says when the player's armies set out: the remark chosen
// by speaker, his place in his clan and the conditions on his unit's
// target, the voice types of generic officers (remapped in the Chinese
// builds), the strongest officer found in the target, and the send-off of
// a relative who stays behind.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/data/database/world_links.h"
#include "game/data/records/departure_remarks.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/world_object.h"
#include "game/system/msg_tag_expander.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/relation_world.h"

namespace {

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += static_cast<char>(c);
  return out;
}

struct TalkScreens : WorldScreensLink {
  std::vector<TalkWindowLines> windows;
  int32_t totals[3] = {0, 0, 0};
  void RunTalkWindow(const TalkWindowLines& lines) override { windows.push_back(lines); }
  void DepartureTotals(int32_t* first, int32_t* second, int32_t* flag) override {
    *first = totals[0];
    *second = totals[1];
    *flag = totals[2];
  }
};

class DepartureRemarksTest : public RelationWorldTest {
 protected:
  void SetUp() override {
    WorldHome();
    RelationWorldTest::SetUp();
    list_ = std::make_unique<vlib::ptr_list<unit*>>();
    // The sample's own lines: the rules read what the data carries.
    ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
    screens_ = &WorldScreens();
    SetWorldScreensLink(&talk_);
    qd3dapp::SetLanguageFlags(1);
    own_ = LedClan(1251, &ownCorps_);
    enemy_ = LedClan(1448, &enemyCorps_);
    fort_ = OwnedCastle(5, enemyCorps_);
  }
  void TearDown() override {
    list_.reset();
    SetWorldScreensLink(screens_);
    qd3dapp::SetLanguageFlags(1);
    MsgTagExpander::GetInstance().AttachImage(nullptr, 0);
    RelationWorldTest::TearDown();
  }

  // A unit out on the map with troops, marching on the castle.
  unit* March(gundan* corps, std::initializer_list<bushou*> officers, castle* target) {
    unit* u = Unit(corps);
    u->flags |= unit::kPlacedFlag;
    UnitTroops(*u) = 1000;
    for (bushou* o : officers) u->AddOfficer(o);
    ObjectRef ref;
    ref.SetCastle(target);
    u->target = ref;
    Departing().push_back(u);
    return u;
  }
  static void Voice(bushou* o, int32_t type) {
    o->flags = (o->flags & ~(uint64_t{31} << 6)) | (static_cast<uint64_t>(type) << 6);
  }
  std::string Said() const { return talk_.windows.empty() ? "" : Utf8(talk_.windows.back().text); }
  int32_t FoundSlot() const { return MsgTagExpander::GetInstance().GetSlot(MsgTagExpander::kOfficer, 2); }

  TalkScreens talk_;
  WorldScreensLink* screens_ = nullptr;
  daimyou* own_ = nullptr;
  daimyou* enemy_ = nullptr;
  gundan* ownCorps_ = nullptr;
  gundan* enemyCorps_ = nullptr;
  castle* fort_ = nullptr;
  // Made once the arena and its list pools exist (the world's first use).
  std::unique_ptr<vlib::ptr_list<unit*>> list_;
  vlib::ptr_list<unit*>& Departing() { return *list_; }
};

TEST_F(DepartureRemarksTest, LordMarchingOnHisRivalGetsHisOwnRemark) {
  March(ownCorps_, {own_->lord}, fort_);
  ASSERT_TRUE(PlayDepartureRemark(Departing()));
  ASSERT_EQ(talk_.windows.size(), 1u);
  EXPECT_NE(Said().find("The lord who rides against us is no stranger"), std::string::npos) << Said();  // 20518
  const TalkWindowLines& w = talk_.windows[0];
  EXPECT_EQ(w.speaker, own_->lord);
  EXPECT_EQ(w.second, nullptr);
  const int32_t arguments[6] = {5, 1, 1, 1, 0, 0};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(w.arguments[i], arguments[i]) << i;
}

TEST_F(DepartureRemarksTest, NoRemarkWhenAConditionOrTheModeFails) {
  struct Case {
    const char* name;
    bool lord;      // 1251 leads his clan
    bool war;       // the two clans are at war
    bool deployed;  // his unit stands on the map
  } cases[] = {
      {"not his clan's lord", false, true, true},
      {"at truce with the target", true, false, true},
      {"his unit not out", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    talk_.windows.clear();
    Departing().clear();
    bushou* speaker = own_->lord;
    if (!c.lord) own_->lord = Officer(30);
    if (!c.war) Relate(own_, enemy_, 3);
    unit* u = March(ownCorps_, {speaker}, fort_);
    if (!c.deployed) u->flags &= ~unit::kPlacedFlag;
    EXPECT_FALSE(PlayDepartureRemark(Departing()));
    EXPECT_FALSE(PlayDepartureSendOff(Departing()));
    EXPECT_TRUE(talk_.windows.empty());
    own_->lord = speaker;
    ClearRelations();
  }
}

TEST_F(DepartureRemarksTest, VoiceTypeSevenSpeaksOnlyInTheJapaneseBuild) {
  bushou* generic = Retainer(40, ownCorps_);
  Voice(generic, 7);
  talk_.totals[0] = 100;
  talk_.totals[1] = 201;  // more than twice
  talk_.totals[2] = 1;
  March(ownCorps_, {generic}, fort_);
  ASSERT_TRUE(PlayDepartureRemark(Departing()));
  EXPECT_NE(Said().find("Twice their number"), std::string::npos) << Said();  // 20535

  talk_.windows.clear();
  talk_.totals[1] = 200;  // exactly twice is not more
  EXPECT_FALSE(PlayDepartureRemark(Departing()));

  talk_.totals[1] = 201;
  qd3dapp::SetLanguageFlags(4);  // simplified Chinese: type 7 speaks as type 4
  EXPECT_FALSE(PlayDepartureRemark(Departing()));
  EXPECT_TRUE(talk_.windows.empty());
}

TEST_F(DepartureRemarksTest, StrongestOfficerOfTheTargetIsNamedFirstOfEquals) {
  bushou* generic = Retainer(40, ownCorps_);
  Voice(generic, 6);  // entry 61: a valor-80 and a leadership-80 officer in the target
  bushou* a = Serve(Retainer(60, enemyCorps_), fort_);
  bushou* b = Serve(Retainer(61, enemyCorps_), fort_);
  bushou* weak = Serve(Retainer(62, enemyCorps_), fort_);
  SetAbilities(weak, 90, 50, 50, 50);
  SetAbilities(a, 85, 85, 50, 50);
  SetAbilities(b, 85, 85, 50, 50);
  March(ownCorps_, {generic}, fort_);
  ASSERT_TRUE(PlayDepartureRemark(Departing()));
  EXPECT_NE(Said().find("leads them, they say"), std::string::npos) << Said();  // 20507
  // The leadership search came last and the weak-valor officer leads best.
  EXPECT_EQ(FoundSlot(), 62);

  talk_.windows.clear();
  SetAbilities(weak, 50, 50, 50, 50);
  ASSERT_TRUE(PlayDepartureRemark(Departing()));
  EXPECT_EQ(FoundSlot(), 60);

  talk_.windows.clear();
  SetAbilities(a, 79, 79, 50, 50);
  SetAbilities(b, 79, 79, 50, 50);
  EXPECT_FALSE(PlayDepartureRemark(Departing()));
}

TEST_F(DepartureRemarksTest, SituationCallbacksReadTheFlagsAsGiven) {
  EXPECT_EQ(ConditionCallbackTable[13](nullptr, nullptr, 1, 0, nullptr), 1);
  EXPECT_EQ(ConditionCallbackTable[14](nullptr, nullptr, 1, 0, nullptr), 0);
  // Every other callback wants a speaker and a deployed unit.
  for (int32_t i = 0; i < kConditionCallbacks; ++i) {
    if (i == 13 || i == 14) continue;
    EXPECT_EQ(ConditionCallbackTable[i](nullptr, nullptr, 1, 1, nullptr), 0) << i;
  }
}

class DepartureSendOffTest : public DepartureRemarksTest {
 protected:
  void SetUp() override {
    DepartureRemarksTest::SetUp();
    // 754 marches; his wife 1582 stays at home.
    speaker_ = Retainer(754, ownCorps_);
    wife_ = Retainer(1582, ownCorps_);
    wife_->flags |= 2u;
    speaker_->spouse = wife_;
    wife_->spouse = speaker_;
    home_ = OwnedCastle(6, ownCorps_);
    Serve(wife_, home_);
    talk_.totals[0] = 100;
    talk_.totals[1] = 131;
  }
  bushou* speaker_ = nullptr;
  bushou* wife_ = nullptr;
  castle* home_ = nullptr;
};

TEST_F(DepartureSendOffTest, RelativeSpeaksAndHeAnswers) {
  March(ownCorps_, {speaker_}, fort_);
  ASSERT_TRUE(PlayDepartureSendOff(Departing()));
  ASSERT_EQ(talk_.windows.size(), 1u);
  const TalkWindowLines& w = talk_.windows[0];
  EXPECT_EQ(w.speaker, wife_);
  EXPECT_EQ(w.second, speaker_);
  EXPECT_NE(Utf8(w.text).find("The house is in my hands"), std::string::npos);      // 20522
  EXPECT_NE(Utf8(w.second_text).find("I leave it in good hands"), std::string::npos);  // 20523
  EXPECT_EQ(w.arguments[2], 0);
}

TEST_F(DepartureSendOffTest, NoSendOffFromARelativeAwayOrNotBound) {
  struct Case {
    const char* name;
    int32_t away;  // 1 in another valid corps, 2 herself in a unit, 3 not bound to him
  } cases[] = {{"in another corps", 1}, {"marching herself", 2}, {"totals too close", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Departing().clear();
    talk_.windows.clear();
    gundan* other = nullptr;
    if (c.away == 1) {
      other = Corps(own_, Officer(70));
      wife_->corps.Set(other);
    }
    if (c.away == 2) {
      unit* hers = Unit(ownCorps_);
      wife_->SetLocationUnit(hers);
    }
    if (c.away == 3) talk_.totals[1] = 130;
    March(ownCorps_, {speaker_}, fort_);
    EXPECT_FALSE(PlayDepartureSendOff(Departing()));
    EXPECT_TRUE(talk_.windows.empty());
    wife_->corps.Set(ownCorps_);
    Serve(wife_, home_);
    talk_.totals[1] = 131;
  }
}

}  // namespace
