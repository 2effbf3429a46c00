#pragma once
// The face table: which face images exist, their families and types, and
// the variant of a face with the preferred flag. Its data is the id map
// table's copy of resource 1550 (IdMapTable): 16-byte entries, the face
// number at byte 0, the group (officer or face family; -1 none) at byte 2,
// the type byte at byte 4 (30-33 stand for 0-3), the substitute face at
// byte 6, the flag word at byte 8 (bit 0 a type-3 image, bit 1 kept out of
// choice lists, bit 2 the preferred variant) and a value at byte 12.

#include <cstdint>
#include <vector>

class FaceTable {
 public:
  // The preferred variant of a face (FindFaceVariant), and the plain
  // variant of a preferred face: the first other entry of its type and
  // group without flag bit 2; the face itself when there is none.
  static int32_t GetFlaggedVariant(int32_t face);
  static int32_t GetPlainVariant(int32_t face);
};

// The resource copied once into the table (the id map table's load).
void LoadFaceTable();
// The group and the substitute face of entry n; -1 for n outside the
// table.
int32_t GetFaceGroup(int32_t n);
// The face shown in place of a face under face option 1; -1 for none (and
// for a face outside the table, a negative one among them).
int32_t GetFaceSubstitute(int32_t n);
// The value of entry n; 0 outside the table.
int32_t GetFaceValue(int32_t n);
// n itself when entry n has the preferred flag; else the first other
// entry of the same type and group that has it; n when none.
int32_t FindFaceVariant(int32_t n);
// The face has an image of type 3 (bit 0 of its table flag); false for a
// face outside the table.
bool FaceHasType3Image(int32_t face);
// Fills out with the face numbers of every entry of the group, in table
// order: entries 5,000-5,999 always; others only with flag bit 0 when
// need_type3 is set and without flag bit 1 when skip_excluded is set.
// Group -1 gives an empty list.
void CollectFacesOfGroup(std::vector<int32_t>& out, int32_t group, int32_t need_type3, int32_t skip_excluded);
