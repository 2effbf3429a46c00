#include "game/data/records/trait_notices.h"

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/list_order.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/player_context.h"
#include "game/system/msg_tag_expander.h"

namespace {

using OfficerList = vlib::ptr_list<bushou*>;
using ObjectList = vlib::ptr_list<CWorldObject*>;

constexpr int32_t kOfficerKind = 3;
constexpr int32_t kClanKind = 4;

bool Holds(const bushou* officer, const tokusei* trait) {
  for (const tokusei* t : officer->traits) {
    if (t == trait) return true;
  }
  return false;
}

void Consider(bushou* officer, const tokusei* trait, OfficerList& holders) {
  if (!IsValidPtr(officer) || holders.contains(officer) || !Holds(officer, trait)) return;
  if (GetShokubun(officer, 1) > trait->level) return;
  holders.push_back(officer);
}

}  // namespace

int32_t GetTraitMessageId(int32_t trait) {
  // The first traits have messages of their own; the others take one each
  // from 20201 on.
  static constexpr int32_t kFirst[6] = {20193, 20194, 20005, 20197, 20006, 20200};
  if (trait < 0 || trait > 254) return 20193;
  return trait < 6 ? kFirst[trait] : 20201 + (trait - 6);
}

int32_t AnnounceTrait(const ObjectList& objects, int32_t trait, int32_t /*flag*/) {
  CWorldDatabase* world = GetWorldDatabase();
  if (trait < 0 || trait > 254 || objects.empty() || world == nullptr) return 0;
  const tokusei* record = world->GetTokusei(trait);
  if (!IsValidPtr(record)) return 0;
  OfficerList holders;
  for (auto* n = objects.begin(); n != nullptr; n = n->next) {
    CWorldObject* object = ObjectList::value(n);
    if (!IsValidPtr(object)) continue;
    if (object->GetKind() == kClanKind) {
      ForEachClanOfficer(static_cast<daimyou*>(object), [&](bushou* o) { Consider(o, record, holders); });
    } else if (object->GetKind() == kOfficerKind) {
      Consider(static_cast<bushou*>(object), record, holders);
    }
  }
  if (holders.empty()) return 0;
  SortOfficersByStanding(holders);
  bushou* first = OfficerList::value(holders.begin());
  daimyou* clan = first->GetClan();
  if (clan == nullptr || clan != GetPlayerClan() || !IsValidPtr(clan->lord)) return 0;
  MsgArgs args;
  args.objects[0] = first;
  args.objects[1] = clan->lord;
  const char16_t* text =
      MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(GetTraitMessageId(trait)), args, 0);
  WorldScreens().ShowMessageAbout(text, first, trait);
  return 1;
}

int32_t AnnounceTraitFor(CWorldObject* object, int32_t trait, int32_t flag) {
  ObjectList one;
  if (object != nullptr) one.push_back(object);
  return AnnounceTrait(one, trait, flag);
}
