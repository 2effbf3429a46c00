#pragma once
// The world the officer tests build on: clans with their corps and castles
// (WorldTest), valid officers serving them, districts of a castle's
// area, and a script-parameter system of the test's own whose parameters
// a test sets to constants or expressions.

#include <initializer_list>
#include <string>
#include <vector>

#include "game/ai/script_param/script_param_system.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "tests/game/ai/script_param/script_param_fixture.h"
#include "tests/support/test_world.h"
#include "tools/paramc/param_compiler.h"

class OfficerWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(GetScriptParamSystem()->Init(kScriptParamCount, 256, &heap_.pool()));
    play().current_date = GameDate(1570, 1, 1, 0);
    for (int32_t r = 0; r < 8; ++r) {
      const mibun* rank = world().GetMibun(r);
      savedRanks_[r] = {rank->id, rank->merit_threshold, rank->max_fiefs, rank->flags};
    }
  }
  void TearDown() override {
    GetScriptParamSystem()->Init(0, 0, nullptr);
    for (int32_t r = 0; r < 8; ++r) {
      mibun* rank = world().GetMibun(r);
      rank->id = savedRanks_[r].id;
      rank->merit_threshold = savedRanks_[r].merit_threshold;
      rank->max_fiefs = savedRanks_[r].max_fiefs;
      rank->flags = savedRanks_[r].flags;
    }
    play().player = nullptr;
    WorldTest::TearDown();
  }

  // Parameter n answers the value / the expression's tokens.
  void Param(int32_t n, int32_t value) { sp_test::SetTokens(*GetScriptParamSystem(), n, {value}); }
  void ParamTokens(int32_t n, const std::vector<int32_t>& tokens) {
    sp_test::SetTokens(*GetScriptParamSystem(), n, tokens);
  }
  // Parameter n answers the expression (the sample world's syntax).
  void Expr(int32_t n, const char* text) {
    paramc::Tokens tokens;
    std::string error;
    ASSERT_TRUE(paramc::CompileExpression(text, &tokens, &error)) << text << ": " << error;
    ParamTokens(n, tokens);
  }

  // Status ranks 1-7 reached at the given merits (a 0 ends the scale).
  void Ranks(std::initializer_list<int32_t> thresholds, std::initializer_list<int32_t> fiefs = {}) {
    int32_t r = 0;
    for (int32_t t : thresholds) {
      mibun* rank = world().GetMibun(r);
      rank->id = static_cast<int16_t>(r);
      rank->merit_threshold = t;
      ++r;
    }
    r = 0;
    for (int32_t f : fiefs) world().GetMibun(r++)->max_fiefs = static_cast<uint16_t>(f);
  }

  // A valid retainer (status 7) of the corps.
  bushou* Retainer(int32_t index, gundan* corps) {
    bushou* o = Officer(index);
    o->status = 7;
    o->corps.Set(corps);
    return o;
  }
  // A clan with its lord (index) and main corps, the lord a retainer.
  daimyou* LedClan(int32_t lordIndex, gundan** corpsOut = nullptr) {
    bushou* lord = Officer(lordIndex);
    lord->status = 7;
    daimyou* clan = Clan(lord);
    gundan* corps = Corps(clan, lord);
    if (corpsOut != nullptr) *corpsOut = corps;
    return clan;
  }
  // Castle n of the corps, in its castle list, owned by the corps' clan.
  castle* OwnedCastle(int32_t n, gundan* corps) {
    castle* c = CorpsCastle(n, corps);
    c->owner_clan = corps->clan;
    return c;
  }
  // The officer staying at the castle, on its staff list.
  bushou* Serve(bushou* officer, castle* c) {
    c->AddOfficer(0, officer);
    officer->SetLocationCastle(c);
    return officer;
  }
  // District d, valid, ruled by the castle and in its area.
  province* District(int32_t d, castle* area) {
    province* p = world().GetProvince(d);
    p->map_anchor = 1;
    p->controlling_castle = area;
    p->home_castle = area;
    if (area != nullptr) area->area_provinces.push_back(p);
    return p;
  }
  // A valid district head officer for district d.
  bushou* Head(int32_t d) {
    bushou* o = world().GetBushou(bushou::kHeadOfficerFirst + d);
    o->family_name_id = 7100;
    o->given_name_id = 7101;
    return o;
  }
  void SetAbilities(bushou* o, int32_t l, int32_t v, int32_t i, int32_t p) {
    const int32_t values[4] = {l, v, i, p};
    for (int32_t k = 0; k < 4; ++k) {
      o->ability_base[k] = static_cast<uint8_t>(values[k]);
      o->ability_growth[k] = 0;
      o->ability_bonus[k] = 0;
    }
  }

 private:
  sp_test::Heap heap_{1u << 20};
  struct SavedRank {
    int16_t id;
    int32_t merit_threshold;
    uint16_t max_fiefs;
    uint8_t flags;
  };
  SavedRank savedRanks_[8] = {};
};
