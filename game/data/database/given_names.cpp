#include "game/data/database/given_names.h"

#include "game/base/random.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/record_names.h"
#include "game/system/message_tables.h"
#include "game/system/text_format.h"

namespace {

constexpr int32_t kDefaultFamilyNameId = 3110;
constexpr int32_t kMaxNameUnits = 7;
constexpr uint32_t kCompareUnits = 1024;

// The two lists: their first message, their first name id and their size.
struct NameList {
  int32_t first_message;
  int32_t first_id;
  int32_t count;
  int32_t female;
};
constexpr NameList kFemaleNames{6664, 3332, 100, 1};
constexpr NameList kMaleNames{6864, 3432, 1137, 0};
// Women's names are tested against the officers made during play, men's
// against every officer.
constexpr int32_t kFemaleCheckFirst = 4863;

const char16_t* CandidateText(const GivenNameCandidate& candidate) {
  return GetNameIdText(GetCandidateNameId(candidate));
}

bool IsBorne(const char16_t* name, int32_t firstOfficer) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (int32_t i = firstOfficer; i < bushou::kCapacity; ++i) {
    const bushou* officer = world->GetBushou(i);
    if (officer == nullptr || !officer->IsValid()) continue;
    if (WStrNCmp(GetGivenName(officer), name, kCompareUnits) == 0) return true;
  }
  return false;
}

GivenNameCandidate Candidate(const NameList& list, int32_t position) {
  GivenNameCandidate c;
  c.message_id = c.message_id2 = list.first_message + position;
  c.female = list.female;
  return c;
}

void PickRandom(const NameList& list, int32_t firstOfficer, GivenNameCandidate& out, const char16_t* familyName,
                const char16_t* familyReading) {
  out = GivenNameCandidate();
  out.female = list.female;
  for (int32_t attempt = 0; attempt < 100; ++attempt) {
    const GivenNameCandidate c = Candidate(list, Random(list.count));
    if (IsBorne(CandidateText(c), firstOfficer)) continue;
    if (IsGivenNameTooLong(&c, familyName, familyReading)) continue;
    out = c;
    return;
  }
}

void ListAll(const NameList& list, std::vector<GivenNameCandidate>& out, const char16_t* familyName,
             const char16_t* familyReading) {
  out.clear();
  for (int32_t i = 0; i < list.count; ++i) {
    const GivenNameCandidate c = Candidate(list, i);
    if (!IsGivenNameTooLong(&c, familyName, familyReading)) out.push_back(c);
  }
}

}  // namespace

int32_t GetDefaultFamilyNameId() { return kDefaultFamilyNameId; }

int32_t GetCandidateNameId(const GivenNameCandidate& candidate) {
  const int32_t id = candidate.message_id;
  if (candidate.female != 0) {
    if (id >= kFemaleNames.first_message && id < kFemaleNames.first_message + kFemaleNames.count) {
      return id - kFemaleNames.first_message + kFemaleNames.first_id;
    }
  } else if (id >= kMaleNames.first_message && id < kMaleNames.first_message + kMaleNames.count) {
    return id - kMaleNames.first_message + kMaleNames.first_id;
  }
  return -1;
}

bool IsGivenNameTooLong(const GivenNameCandidate* candidate, const char16_t* familyName, const char16_t*) {
  if (candidate == nullptr) return true;
  const uint32_t total = WStrLenOrZero(familyName) + WStrLenOrZero(CandidateText(*candidate));
  return total > static_cast<uint32_t>(kMaxNameUnits);
}

void PickRandomFemaleGivenName(GivenNameCandidate& out, const char16_t* familyName, const char16_t* familyReading) {
  PickRandom(kFemaleNames, kFemaleCheckFirst, out, familyName, familyReading);
}

void PickRandomMaleGivenName(GivenNameCandidate& out, const char16_t* familyName, const char16_t* familyReading) {
  PickRandom(kMaleNames, 0, out, familyName, familyReading);
}

void ListFemaleGivenNames(std::vector<GivenNameCandidate>& list, const char16_t* familyName,
                          const char16_t* familyReading) {
  ListAll(kFemaleNames, list, familyName, familyReading);
}

void ListMaleGivenNames(std::vector<GivenNameCandidate>& list, const char16_t* familyName,
                        const char16_t* familyReading) {
  ListAll(kMaleNames, list, familyName, familyReading);
}
