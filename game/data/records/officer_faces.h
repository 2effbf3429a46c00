#pragma once
// Portraits that change by date (the face schedule), and the passes that
// put a displayable face back where a content or edit face is no longer
// available.

#include <cstdint>
#include <vector>

// One row of the schedule: the officer, the face he shows before and the
// face after, from year and month, on pair B (0), pair A (1) or both (2);
// his face before any scheduled change; 1 for a change only an event makes.
struct FaceChangeEntry {
  int32_t officer;
  int32_t old_face;
  int32_t new_face;
  int32_t year;
  int32_t month;
  int32_t selector;
  int32_t base_face;
  int32_t event_only;
};
extern const FaceChangeEntry FaceChangeSchedule[];
extern const int32_t kFaceChangeRows;

// Mode 0 (the clock): the rows of the current year that no event makes;
// mode 1 (a dated scene): every row whose date has come by year and month.
// A row changes an officer only while he still shows its old face. 1 when
// a face changed; 0 without play data.
int32_t ApplyFaceSchedule(int32_t mode, int32_t year, int32_t month);

// A face chosen for an officer before the title starts: mode 0 sets his
// pair B, 1 his pair A, 2 both.
struct FacePreset {
  int32_t officer;
  int32_t mode;
  int32_t face;
};
// The presets waiting to be applied (filled before the title phase).
std::vector<FacePreset>& FacePresets();
// Each preset of a valid officer applied (pair B the face's plain variant,
// pair A its flagged variant), while no phase or the title's phase is
// current; false when the phase rule or a missing world kept it from
// running.
bool ApplyFacePresets();

// The face can be shown: a content face needs its content installed, an
// edit face its registration.
bool IsFaceAvailable(int32_t face);
// Historical officers (0-2399) whose face A differs from their base and is
// not available show the base again.
void ValidateHistoricalFaces();
void ValidateHistoricalFacesEntry();
// Every officer's two faces that are not available fall back to the base
// faces (user-made officers: the generic face of their sex).
void ValidateAllOfficerFaces();
