#pragma once
// Small derived values the lists, command screens, the AI and proposals
// compare: grades of a value and a clan's march speed base.

#include <cstdint>

class CWorldObject;
class daimyou;
class unit;

// 3, 2, 1 or 0 as the value reaches parameter 909, 908, 907 or none of
// them; -1 when either object is not valid.
int32_t GradeValue(const CWorldObject* a, const CWorldObject* b, int32_t value);
// Parameter 14 of (0, the clan's policy effect 20); an invalid clan uses 0.
int32_t GetMarchSpeedBase(const daimyou* clan);
// The same for the army's owning clan; 0 for an invalid army.
int32_t GetMarchSpeedBase(const unit* army);
