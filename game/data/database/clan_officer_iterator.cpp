#include "game/data/database/clan_officer_iterator.h"

#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"

namespace {
constexpr int32_t kDistrictHeadCategory = 6;
}

bool ClanOfficerIterator::Accepts(const bushou* officer) const {
  if (!IsValidPtr(officer) || officer->GetIndexGroup() == kDistrictHeadCategory) return false;
  if (!IsValidPtr(officer->GetClan())) return false;
  return castle_ == nullptr || officer->GetCastle() == castle_;
}
