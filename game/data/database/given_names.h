#pragma once
// The choice of a given name for a newly made officer from the built-in
// name lists: a random name that no officer of the list bears and that
// fits the name length limit with the family name, or every name that
// fits, for a selection screen.

#include <cstdint>
#include <vector>

// A name of the built-in lists: its table-0 message id (twice, as the
// screens keep a text id and a reading id) and whether it is a woman's.
struct GivenNameCandidate {
  int32_t message_id = -1;
  int32_t message_id2 = -1;
  int32_t female = 0;
};

// The family-name id officer creation falls back on.
int32_t GetDefaultFamilyNameId();
// The name id of a candidate (its message id moved into the name-id
// range), -1 for a message outside the two lists.
int32_t GetCandidateNameId(const GivenNameCandidate& candidate);
// True for a null candidate, or when the family name and the candidate's
// name together are longer than 7 units. The reading plays no part.
bool IsGivenNameTooLong(const GivenNameCandidate* candidate, const char16_t* familyName,
                        const char16_t* familyReading);
// At most 100 draws of a woman's name that no officer from index 4,863 on
// bears and that fits; out keeps {-1, -1, female} when none did.
void PickRandomFemaleGivenName(GivenNameCandidate& out, const char16_t* familyName, const char16_t* familyReading);
// The same over the men's names and every officer of the table.
void PickRandomMaleGivenName(GivenNameCandidate& out, const char16_t* familyName, const char16_t* familyReading);
// The list emptied, then every name of the list that fits, in id order.
void ListFemaleGivenNames(std::vector<GivenNameCandidate>& list, const char16_t* familyName,
                          const char16_t* familyReading);
void ListMaleGivenNames(std::vector<GivenNameCandidate>& list, const char16_t* familyName,
                        const char16_t* familyReading);
