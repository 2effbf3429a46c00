#pragma once
// A full-size world for save tests and the save benchmark: every table at
// its capacity, the ordered lists full, the message log at its caps, and
// field values drawn from a fixed seed so that the body does not compress
// away. The world database must exist.

#include <cstdint>
#include <random>

#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"

inline void FillFullWorld() {
  CWorldDatabase& w = *GetWorldDatabase();
  w.ResetWorld(0);
  std::mt19937 random(6133);
  auto pick = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
  play_data& play = *w.play_data;
  play.current_date = GameDate(1570, 4, 11, 6);
  play.start_date = GameDate(1560, 1, 1, 0);
  play.scenario_number = 1;
  for (auto& name : play.names_c) {
    for (char16_t& c : name) c = static_cast<char16_t>(u'A' + pick(26));
  }
  for (int32_t i = 0; i < 6133; ++i) {
    bushou* b = w.bushou_table[i];
    b->birth_year = static_cast<int16_t>(1500 + pick(60));
    b->status = static_cast<uint8_t>(pick(8));
    for (uint8_t& a : b->ability_base) a = static_cast<uint8_t>(pick(120));
  }
  for (int32_t i = 0; i < 350; ++i) {
    castle* c = w.castle_table[i];
    c->stock = pick(1'000'000);
    w.corpsList.push_back(w.gundan_table[i]);
    w.gundan_table[i]->money = pick(10'000'000);
    w.kind35List.push_back(w.kind35_table[i]);
    w.kind35_table[i]->values[0] = pick(4000);
  }
  for (int32_t i = 0; i < 700; ++i) {
    unit* u = w.unit_table[i];
    u->cell[0] = pick(4000);
    u->cell[1] = pick(4000);
    u->officers.push_back(w.bushou_table[pick(6133)]);
    u->current_province = w.province_table[pick(1883)];
    w.unitList.push_back(u);
  }
  for (int32_t i = 0; i < 1883; ++i) {
    province* p = w.province_table[i];
    p->map_anchor = static_cast<int16_t>(i);
    p->controlling_castle = w.castle_table[pick(350)];
    p->home_castle = p->controlling_castle;
    p->soldiers = static_cast<uint16_t>(pick(50'000));
    p->rating = static_cast<int16_t>(pick(1000));
    for (settlement*& s : p->slots) s = w.settlement_table[pick(100)];
  }
  for (kuni* k : w.kuni_table) {
    for (int32_t j = 0; j < 6; ++j) k->castles.push_back(w.castle_table[pick(350)]);
  }
  LogDataStore& log = *w.log_store;
  for (uint64_t i = 0; i < LogDataStore::kNoticeCap + LogDataStore::kMessageCap; ++i) {
    auto* record = new logdata();
    for (int32_t c = 0; c < 40; ++c) record->detail_text[c] = static_cast<char16_t>(u'a' + pick(26));
    record->flags = i < LogDataStore::kNoticeCap ? logdata::kNotice : 0;
    log.Append(record);
  }
  log.modified = 1;
}
