#pragma once
// An empty world per test with builders of clans, their corps and
// castles, as the tests of the monthly passes and the clock glue use them.

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "tests/game/data/world_fixture.h"

class ClanWorldTest : public WorldTest {
 protected:
  play_data& play() { return *world().play_data; }
  // A clan led by lord (valid while lord is set).
  daimyou* Clan(bushou* lord) {
    daimyou* clan = world().AllocateClan(-1);
    clan->lord = lord;
    return clan;
  }
  // A live corps of the clan, listed by it, led by leader.
  gundan* Corps(daimyou* clan, bushou* leader) {
    gundan* corps = world().AllocateCorps();
    corps->clan = clan;
    corps->leader = leader;
    if (leader != nullptr) leader->corps.Set(corps);
    clan->AddCorps(corps);
    clan->corps_count += 1;
    return corps;
  }
  // Castle n owned by the corps, in the world's castle list.
  castle* Castle(int32_t n, gundan* corps) {
    castle* c = world().GetCastle(n);
    c->index = n;
    c->corps.Set(corps);
    world().AddCastle(c);
    return c;
  }
};
