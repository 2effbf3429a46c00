#include "game/data/records/clan_relations.h"

#include "platform/core/not_built_yet.h"

// The relation records and the diplomacy matrix behind this answer are not
// kept yet: no clan is at war until they are.
bool AreAtWar(const daimyou*, const daimyou*) {
  NOT_BUILT_YET("data/AreAtWar");
  return false;
}
