#pragma once
// Image ids of officers' faces and clans' crests. Faces and crests share
// one numbered image space: five image types of portraits (type t's ids lie
// in 7000 t + 1 .. 7000 (t + 1)) and the crest and icon ids above them. A
// face number maps to its image ids through a table of face bands.

#include <cstdint>

class bushou;
class daimyou;

// The band rows: faces [lo, hi) and the id base of each image type. The
// rows stand in this order (the single faces 3598 before 3597); the
// inverse depends on it.
struct FaceBand {
  int32_t lo;
  int32_t hi;
  int32_t base[5];
};
inline constexpr int32_t kFaceBands = 6;
extern const FaceBand kFaceBandTable[kFaceBands];

// The image of a face in image type 0-4; under face option 1 (unless
// suppressed) a face with a substitute shows the substitute. -1 for a
// type outside 0-4 or a face in no band (a negative face among them).
int32_t GetFaceImageIdFromFaceId(int32_t face, int32_t type);
// The face of an image id, the later band winning; -1 for none and above
// 74356.
int32_t FaceIdFromImageId(int32_t image);
// The same with the first band winning, 0 for none, and the two further
// bands 35001-42000 and 42001-49000 back to faces 0-6999.
int32_t FaceIdFromImageIdOrZero(int32_t image);

// The image of the officer's face: choice 1 face A, 2 face B, else the
// default face of flag bit 31; the base face under face option 1 or 2, and
// in type 3 for a face without a type-3 image. District head officers show
// the generic faces (none in type 3).
int32_t GetFaceImageId(const bushou* officer, int32_t type, int32_t choice);
// Face B's image, as it is.
int32_t GetFaceBImageId(const bushou* officer, int32_t type);
// The face number chosen as GetFaceImageId chooses; under face option 1
// the base face's substitute when it has one.
int32_t GetFaceId(const bushou* officer, int32_t choice);

// The clan's crest in image type 0-4 (crests 512 and 1073 stand for 255
// and 256); -1 for a clan without a crest.
int32_t GetCrestImageId(const daimyou* clan, int32_t type);
// His clan's crest; a tribe member the tribe crest; a district head
// officer the crest of his castle's owner clan; else -1.
int32_t GetCrestImageId(const bushou* officer, int32_t type);

// The count icon of a number: 0 or less, 1-4, 5-8, 9 and more.
int32_t GetCountIconId(int32_t n);
