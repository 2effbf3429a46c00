#pragma once
// What typed references ask of field-battle units and battle objects.

#include <cstdint>

class CWorldObject;
class castle;

// Nulls every entry of the table that links battle objects to world
// records (the world reset runs it).
void ClearBattleLinkTable();
// The effect pushed onto the field's effect queue (made on first use) at
// the world point.
void PushFieldEffect(int32_t effect, const float* point);
// A timed effect: it replaces the one timed effect and ends after
// durationMs.
void PushTimedFieldEffect(int32_t effect, const float* point, int32_t durationMs);
// The battle manager forgets a record that held a battle handle.
void ForgetBattleHandle(void* handle);

const char16_t* GetBattleUnitNameText(const void* battleUnit);
// Entry 0-25 of the field battle's name list; null while there is none.
const char16_t* GetBattleNameListEntry(int32_t entry);
int32_t GetBattleUnitId(const void* battleUnit);
// Bit 14 of the battle unit's flag word.
bool IsBattleUnitOnMap(const void* battleUnit);
bool GetBattleUnitPoint(const void* battleUnit, float out[4]);
// The world object a battle object is bound to, or null.
CWorldObject* GetBattleObjectWorldObject(const void* battleObject);
// Flags 0x40 set and 0x800 clear.
bool IsBattleObjectOnMap(const void* battleObject);
bool GetBattleObjectPoint(const void* battleObject, float out[4]);
