#pragma once
// The one composer of the game's sentences: it runs a compiled message of
// msggame.bin with the caller's arguments in typed slots. A caller resets it,
// fills slots with the setters and runs a message by number; the text stays
// in the expander's buffer until the next run. Callers fill and run in one
// uninterrupted sequence: a nested use overwrites the slots.
//
// Every group has ten slots (0-9); setters ignore a slot number above 9.
// The none value of each group is what Reset stores: numbers -1, strings
// empty, officers -1, castles 350, clans 148, corps 350, units 700, old
// provinces 72, kind-10 records -1, provinces -1, tribes -1, object
// pointers null, kind-21 records -1 (name pairs are not reset).

#include <cstdint>

#include "game/system/message_codes.h"
#include "game/system/message_script.h"

class CWorldObject;
class bushou;
class castle;
class daimyou;
class gundan;
class unit;
class province;
class tribe;

// The arguments the log and the events keep for a message: world objects
// (null for none), numbers and texts (null for none).
struct MsgArgs {
  CWorldObject* objects[10] = {};
  int32_t numbers[5] = {};
  const char16_t* texts[5] = {};
};

class MsgTagExpander : public MsgScriptReader {
 public:
  static constexpr int32_t kSlots = 10;
  static constexpr int32_t kStringUnits = 128;

  using Group = msgcode::Group;
  static constexpr Group kNumber = msgcode::kNumber;
  static constexpr Group kString = msgcode::kString;
  static constexpr Group kOfficer = msgcode::kOfficer;
  static constexpr Group kCastle = msgcode::kCastle;
  static constexpr Group kClan = msgcode::kClan;
  static constexpr Group kCorps = msgcode::kCorps;
  static constexpr Group kUnit = msgcode::kUnit;
  static constexpr Group kOldProvince = msgcode::kOldProvince;
  static constexpr Group kKind10 = msgcode::kKind10;
  static constexpr Group kTribe = msgcode::kTribe;
  static constexpr Group kProvince = msgcode::kProvince;
  static constexpr Group kPointer = msgcode::kPointer;
  static constexpr Group kKind21 = msgcode::kKind21;
  static constexpr Group kNamePair = msgcode::kNamePair;
  static constexpr Group kFunction = msgcode::kFunction;
  static constexpr Group kInvalid = msgcode::kInvalid;

  // The process-wide expander.
  static MsgTagExpander& GetInstance();

  MsgTagExpander();
  ~MsgTagExpander() override;

  bool Load() override;
  void EscapeText(uint8_t code, char16_t* out) override;
  void SetVariable() override;
  int32_t ReadOperand(char16_t* out, bool skip) override;

  // Expands a message with the objects, numbers and texts of args; the
  // empty text for -1.
  const char16_t* ExpandWithArgs(uint32_t messageNo, const MsgArgs& args, int32_t altColour);

  void Reset();
  void SetNumber(int32_t value, int32_t n);
  void SetNumber5(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
  void SetString(const char16_t* text, int32_t n);
  void SetString5(const char16_t* t0, const char16_t* t1, const char16_t* t2, const char16_t* t3,
                  const char16_t* t4);
  void SetBushou(const bushou* officer, int32_t n);
  void SetBushou5(const bushou* a, const bushou* b, const bushou* c, const bushou* d, const bushou* e);
  void SetBushouIndex(int32_t index, int32_t n);
  void SetBushouIndices(int32_t i0, int32_t i1, int32_t i2, int32_t i3, int32_t i4);
  void SetCastle(const castle* c, int32_t n);
  void SetCastle5(const castle* a, const castle* b, const castle* c, const castle* d, const castle* e);
  void SetCastleIndex(int32_t index, int32_t n);
  void SetClan(const daimyou* clan, int32_t n);
  void SetClan5(const daimyou* a, const daimyou* b, const daimyou* c, const daimyou* d, const daimyou* e);
  void SetGundan(const gundan* corps, int32_t n);
  void SetGundan5(const gundan* a, const gundan* b, const gundan* c, const gundan* d, const gundan* e);
  void SetUnit(const unit* u, int32_t n);
  void SetUnit5(const unit* a, const unit* b, const unit* c, const unit* d, const unit* e);
  void SetUnitIndex(int32_t index, int32_t n);
  void SetProvince(const province* p, int32_t n);
  void SetProvince5(const province* a, const province* b, const province* c, const province* d,
                    const province* e);
  void SetProvinceIndex(int32_t index, int32_t n);
  void SetTribe(const tribe* t, int32_t n);
  void SetTribe5(const tribe* a, const tribe* b, const tribe* c, const tribe* d, const tribe* e);
  void SetTribeIndex(int32_t index, int32_t n);
  void SetKind21(const CWorldObject* record, int32_t n);
  // A field-battle unit object.
  void SetPointer(const void* object, int32_t n);
  void SetRandomSeed(int32_t a, int32_t b, int32_t c, int32_t d);

  // The value of an index slot (numbers, officers, castles, clans, corps,
  // units, old provinces, kind-10 records, tribes, provinces, kind-21
  // records, name pairs); the group's none value for a slot above 9, 0 for
  // another group.
  int32_t GetSlot(Group group, int32_t n) const;
  // A string slot's text (the empty text above slot 9).
  const char16_t* GetStringSlot(int32_t n) const;
  const void* GetPointerSlot(int32_t n) const;

  // When non-zero the object tags use the alternate colour letters.
  int32_t alt_colour = 0;
  // When non-zero the random-number function draws from the seed parts.
  int32_t use_fixed_seed = 0;

 private:
  int32_t* IndexGroup(Group group);
  const int32_t* IndexGroup(Group group) const;
  static int32_t NoneValue(Group group);

  int32_t TagNumber(int32_t slot, char16_t* out, bool skip);
  int32_t TagString(int32_t slot, char16_t* out, bool skip);
  int32_t TagObject(Group group, int32_t slot, char16_t* out, bool skip);
  int32_t TagFunction(char16_t* out, bool skip);
  int32_t TagNamePair(int32_t value, uint8_t selector, char16_t* out);

  int32_t numbers_[kSlots] = {};
  char16_t strings_[kSlots][kStringUnits] = {};
  int32_t officers_[kSlots] = {};
  int32_t castles_[kSlots] = {};
  int32_t clans_[kSlots] = {};
  int32_t corps_[kSlots] = {};
  int32_t units_[kSlots] = {};
  int32_t oldProvinces_[kSlots] = {};
  int32_t kind10_[kSlots] = {};
  int32_t provinces_[kSlots] = {};
  int32_t tribes_[kSlots] = {};
  const void* pointers_[kSlots] = {};
  int32_t kind21_[kSlots] = {};
  int32_t namePairs_[kSlots] = {};
  int32_t seedParts_[4] = {};
};

// The pieces the object tags print, into a tag's output buffer of 64
// units: a name between ESC "C" and the colour letter and ESC "C" "Z"
// (each piece appended only while it still fits with its terminator),
// answering the visible units of out; a number as "%d", answering it.
int32_t PrintColouredName(char16_t* out, const char16_t* name, char16_t colour);
int32_t PrintTagNumber(char16_t* out, int32_t value);
