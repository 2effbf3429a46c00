#include "game/system/msg_tag_expander.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "game/base/random.h"
#include "game/system/inline_text.h"
#include "game/system/message_tables.h"
#include "game/system/table_file.h"
#include "game/system/text_format.h"
#include "game/system/world_link.h"

namespace {

constexpr int32_t kCastleNone = 350;
constexpr int32_t kClanNone = 148;
constexpr int32_t kCorpsNone = 350;
constexpr int32_t kUnitNone = 700;
constexpr int32_t kOldProvinceNone = 72;

// The units and bytes of a tag's output buffer.
constexpr int32_t kTagOutUnits = 64;
constexpr int32_t kTagOutBytes = kTagOutUnits * 2;

bool SlotInRange(int32_t n) { return n >= 0 && n < MsgTagExpander::kSlots; }

void SetOne(int32_t* slots, int32_t n, int32_t value) {
  if (SlotInRange(n)) slots[n] = value;
}

// Slots 0-4 of a group.
void SetFive(int32_t* slots, std::initializer_list<int32_t> values) {
  int32_t i = 0;
  for (int32_t v : values) slots[i++] = v;
}

// Copies at most 127 units of text into a string slot, always terminated.
void CopyToStringSlot(char16_t* slot, const char16_t* text) {
  std::fill_n(slot, 64, u'\0');
  if (text == nullptr) return;
  int32_t i = 0;
  for (; i < MsgTagExpander::kStringUnits - 1 && text[i] != 0; ++i) slot[i] = text[i];
  slot[i] = 0;
  slot[MsgTagExpander::kStringUnits - 1] = 0;
}

// Record indexes of the world's objects, which the world hands down.
int32_t OfficerIndexOf(const bushou* p) { return p == nullptr ? -1 : SystemWorld().OfficerIndex(p, -1); }
int32_t CastleIndexOf(const castle* p) {
  return p == nullptr ? kCastleNone : SystemWorld().CastleIndex(p, kCastleNone);
}
int32_t ClanIndexOf(const daimyou* p) { return p == nullptr ? kClanNone : SystemWorld().ClanIndex(p, kClanNone); }
int32_t CorpsIndexOf(const gundan* p) { return p == nullptr ? kCorpsNone : SystemWorld().CorpsIndex(p, kCorpsNone); }
int32_t UnitIndexOf(const unit* p) { return p == nullptr ? kUnitNone : SystemWorld().UnitIndex(p, kUnitNone); }
int32_t ProvinceIndexOf(const province* p) { return p == nullptr ? -1 : SystemWorld().ProvinceIndex(p, -1); }
int32_t TribeIndexOf(const tribe* p) { return p == nullptr ? -1 : SystemWorld().TribeIndex(p, -1); }
// False when the record is not valid.
bool Kind21IndexOf(const CWorldObject* p, int32_t* index) {
  return p != nullptr && SystemWorld().Kind21Index(p, index);
}
// The slot group of a world object's record kind and its index; false for a
// kind that has no group.
bool WorldObjectSlot(const CWorldObject* object, MsgTagExpander::Group* group, int32_t* index) {
  int32_t number = 0;
  if (!SystemWorld().WorldObjectSlot(object, &number, index)) return false;
  *group = static_cast<MsgTagExpander::Group>(number);
  return true;
}

}  // namespace

MsgTagExpander& MsgTagExpander::GetInstance() {
  static MsgTagExpander* expander = new MsgTagExpander;
  return *expander;
}

MsgTagExpander::MsgTagExpander() = default;

MsgTagExpander::~MsgTagExpander() = default;

bool MsgTagExpander::Load() {
  MsgScriptReader::Load();
  return true;
}

int32_t* MsgTagExpander::IndexGroup(Group group) {
  return const_cast<int32_t*>(static_cast<const MsgTagExpander*>(this)->IndexGroup(group));
}

const int32_t* MsgTagExpander::IndexGroup(Group group) const {
  switch (group) {
    case kNumber: return numbers_;
    case kOfficer: return officers_;
    case kCastle: return castles_;
    case kClan: return clans_;
    case kCorps: return corps_;
    case kUnit: return units_;
    case kOldProvince: return oldProvinces_;
    case kKind10: return kind10_;
    case kTribe: return tribes_;
    case kProvince: return provinces_;
    case kKind21: return kind21_;
    case kNamePair: return namePairs_;
    default: return nullptr;
  }
}

int32_t MsgTagExpander::NoneValue(Group group) {
  switch (group) {
    case kCastle: return kCastleNone;
    case kClan: return kClanNone;
    case kCorps: return kCorpsNone;
    case kUnit: return kUnitNone;
    case kOldProvince: return kOldProvinceNone;
    case kOfficer:
    case kKind10:
    case kTribe:
    case kProvince:
    case kKind21:
    case kNamePair: return -1;
    default: return 0;  // numbers read 0 past the last slot
  }
}

int32_t MsgTagExpander::GetSlot(Group group, int32_t n) const {
  const int32_t* values = IndexGroup(group);
  if (values == nullptr) return 0;
  return SlotInRange(n) ? values[n] : NoneValue(group);
}

const char16_t* MsgTagExpander::GetStringSlot(int32_t n) const {
  return SlotInRange(n) ? strings_[n] : EmptyText();
}

const void* MsgTagExpander::GetPointerSlot(int32_t n) const { return SlotInRange(n) ? pointers_[n] : nullptr; }

void MsgTagExpander::Reset() {
  for (int32_t i = 0; i < kSlots; ++i) {
    numbers_[i] = -1;
    std::fill_n(strings_[i], 64, u'\0');
    officers_[i] = -1;
    castles_[i] = kCastleNone;
    clans_[i] = kClanNone;
    corps_[i] = kCorpsNone;
    units_[i] = kUnitNone;
    oldProvinces_[i] = kOldProvinceNone;
    kind10_[i] = -1;
    provinces_[i] = -1;
    tribes_[i] = -1;
    pointers_[i] = nullptr;
    kind21_[i] = -1;
  }
  alt_colour = 0;
}

void MsgTagExpander::SetNumber(int32_t value, int32_t n) { SetOne(numbers_, n, value); }

void MsgTagExpander::SetNumber5(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  SetFive(numbers_, {a, b, c, d, e});
}

void MsgTagExpander::SetString(const char16_t* text, int32_t n) {
  if (SlotInRange(n)) CopyToStringSlot(strings_[n], text);
}

void MsgTagExpander::SetString5(const char16_t* t0, const char16_t* t1, const char16_t* t2, const char16_t* t3,
                                const char16_t* t4) {
  const char16_t* v[5] = {t0, t1, t2, t3, t4};
  for (int32_t i = 0; i < 5; ++i) CopyToStringSlot(strings_[i], v[i]);
}

void MsgTagExpander::SetBushou(const bushou* officer, int32_t n) { SetOne(officers_, n, OfficerIndexOf(officer)); }

void MsgTagExpander::SetBushou5(const bushou* a, const bushou* b, const bushou* c, const bushou* d,
                                const bushou* e) {
  SetFive(officers_, {OfficerIndexOf(a), OfficerIndexOf(b), OfficerIndexOf(c), OfficerIndexOf(d), OfficerIndexOf(e)});
}

void MsgTagExpander::SetBushouIndex(int32_t index, int32_t n) { SetOne(officers_, n, index); }

void MsgTagExpander::SetBushouIndices(int32_t i0, int32_t i1, int32_t i2, int32_t i3, int32_t i4) {
  SetFive(officers_, {i0, i1, i2, i3, i4});
}

void MsgTagExpander::SetCastle(const castle* c, int32_t n) { SetOne(castles_, n, CastleIndexOf(c)); }

void MsgTagExpander::SetCastle5(const castle* a, const castle* b, const castle* c, const castle* d,
                                const castle* e) {
  SetFive(castles_, {CastleIndexOf(a), CastleIndexOf(b), CastleIndexOf(c), CastleIndexOf(d), CastleIndexOf(e)});
}

void MsgTagExpander::SetCastleIndex(int32_t index, int32_t n) { SetOne(castles_, n, index); }

void MsgTagExpander::SetClan(const daimyou* clan, int32_t n) { SetOne(clans_, n, ClanIndexOf(clan)); }

void MsgTagExpander::SetClan5(const daimyou* a, const daimyou* b, const daimyou* c, const daimyou* d,
                              const daimyou* e) {
  SetFive(clans_, {ClanIndexOf(a), ClanIndexOf(b), ClanIndexOf(c), ClanIndexOf(d), ClanIndexOf(e)});
}

void MsgTagExpander::SetGundan(const gundan* corps, int32_t n) { SetOne(corps_, n, CorpsIndexOf(corps)); }

void MsgTagExpander::SetGundan5(const gundan* a, const gundan* b, const gundan* c, const gundan* d,
                                const gundan* e) {
  SetFive(corps_, {CorpsIndexOf(a), CorpsIndexOf(b), CorpsIndexOf(c), CorpsIndexOf(d), CorpsIndexOf(e)});
}

void MsgTagExpander::SetUnit(const unit* u, int32_t n) { SetOne(units_, n, UnitIndexOf(u)); }

void MsgTagExpander::SetUnit5(const unit* a, const unit* b, const unit* c, const unit* d, const unit* e) {
  SetFive(units_, {UnitIndexOf(a), UnitIndexOf(b), UnitIndexOf(c), UnitIndexOf(d), UnitIndexOf(e)});
}

void MsgTagExpander::SetUnitIndex(int32_t index, int32_t n) { SetOne(units_, n, index); }

void MsgTagExpander::SetProvince(const province* p, int32_t n) { SetOne(provinces_, n, ProvinceIndexOf(p)); }

void MsgTagExpander::SetProvince5(const province* a, const province* b, const province* c, const province* d,
                                  const province* e) {
  SetFive(provinces_,
          {ProvinceIndexOf(a), ProvinceIndexOf(b), ProvinceIndexOf(c), ProvinceIndexOf(d), ProvinceIndexOf(e)});
}

void MsgTagExpander::SetProvinceIndex(int32_t index, int32_t n) { SetOne(provinces_, n, index); }

void MsgTagExpander::SetTribe(const tribe* t, int32_t n) { SetOne(tribes_, n, TribeIndexOf(t)); }

void MsgTagExpander::SetTribe5(const tribe* a, const tribe* b, const tribe* c, const tribe* d, const tribe* e) {
  SetFive(tribes_, {TribeIndexOf(a), TribeIndexOf(b), TribeIndexOf(c), TribeIndexOf(d), TribeIndexOf(e)});
}

void MsgTagExpander::SetTribeIndex(int32_t index, int32_t n) { SetOne(tribes_, n, index); }

void MsgTagExpander::SetKind21(const CWorldObject* record, int32_t n) {
  int32_t index = -1;
  if (SlotInRange(n) && Kind21IndexOf(record, &index)) kind21_[n] = index;
}

void MsgTagExpander::SetPointer(const void* object, int32_t n) {
  if (SlotInRange(n)) pointers_[n] = object;
}

void MsgTagExpander::SetRandomSeed(int32_t a, int32_t b, int32_t c, int32_t d) {
  seedParts_[0] = a;
  seedParts_[1] = b;
  seedParts_[2] = c;
  seedParts_[3] = d;
}

const char16_t* MsgTagExpander::ExpandWithArgs(uint32_t messageNo, const MsgArgs& args, int32_t altColour) {
  if (messageNo == UINT32_MAX) return EmptyText();
  Reset();
  alt_colour = altColour;
  int32_t used[kFunction + 1] = {};
  for (const CWorldObject* object : args.objects) {
    if (object == nullptr) continue;
    Group group = kInvalid;
    int32_t index = -1;
    if (!WorldObjectSlot(object, &group, &index)) continue;
    int32_t* values = IndexGroup(group);
    if (values == nullptr) continue;
    // Objects of a group beyond its ten slots are dropped.
    if (used[group] < kSlots) values[used[group]] = index;
    ++used[group];
  }
  for (int32_t i = 0; i < 5; ++i) {
    numbers_[i] = args.numbers[i];
    CopyToStringSlot(strings_[i], args.texts[i]);
  }
  return Run(messageNo);
}

void MsgTagExpander::EscapeText(uint8_t code, char16_t* out) {
  out[0] = 0;
  switch (code) {
    case 'C':
    case 'P':
    case 'W':
      out[0] = kTextEscape;
      out[1] = code;
      out[2] = ReadByte();
      out[3] = 0;
      break;
    case 'V':
      out[0] = kTextEscape;
      out[1] = 'V';
      out[2] = 0;
      break;
    case 'E': ReadByte(); break;
    default: break;
  }
}

void MsgTagExpander::SetVariable() {
  if (ReadByte() != msgcode::kValue) return;
  int32_t slot = 0;
  const Group group = msgcode::ClassifyCode(ReadByte(), &slot);
  char16_t text[kStringUnits] = {};
  const int32_t v = ReadExpression(text, false);
  if (group == kString) {
    CopyToStringSlot(strings_[slot], text);
  } else if (group == kNumber || (group >= kOfficer && group <= kProvince)) {
    IndexGroup(group)[slot] = v;
  }
}

int32_t MsgTagExpander::ReadOperand(char16_t* out, bool skip) {
  const uint8_t b = ReadByte();
  if (b == '%' || (b >= '0' && b <= '9')) return ReadDecimal(b);
  if (b != msgcode::kValue) return 0;
  int32_t slot = 0;
  const Group group = msgcode::ClassifyCode(ReadByte(), &slot);
  char16_t local[64];
  if (out == nullptr) out = local;
  switch (group) {
    case kNumber: return TagNumber(slot, out, skip);
    case kString: return TagString(slot, out, skip);
    case kFunction: return TagFunction(out, skip);
    case kKind21:
    case kInvalid: return 0;
    default: return TagObject(group, slot, out, skip);
  }
}

int32_t MsgTagExpander::TagNumber(int32_t slot, char16_t* out, bool skip) {
  const int32_t v = numbers_[slot];
  uint8_t selector = ReadByte();
  out[0] = 0;
  out[1] = 0;
  if (selector < 32) {
    // Without a selector the number is printed.
    PutBack(1);
    selector = '2';
  }
  if (skip) return 0;
  switch (selector) {
    case '2': FormatText(out, kTagOutBytes, u"%d", v); return v;
    case '3': return v;
    case '4':
      if (v == INT32_MIN) FormatText(out, kTagOutBytes, u"%d", v);
      else FormatText(out, kTagOutBytes, u"%s%d", v < 0 ? u"-" : u"+", v < 0 ? -v : v);
      return v;
    default: return 0;
  }
}

int32_t MsgTagExpander::TagString(int32_t slot, char16_t* out, bool skip) {
  const char16_t* text = strings_[slot];
  uint8_t selector = ReadByte();
  out[0] = 0;
  out[1] = 0;
  if (selector < 32) {
    PutBack(1);
    selector = '2';
  }
  if (skip) return 0;
  switch (selector) {
    case '2': {
      int32_t i = 0;
      for (; i < 63 && text[i] != 0; ++i) out[i] = text[i];
      out[i] = 0;
      return static_cast<int32_t>(CountVisibleChars(out));
    }
    case '3': return static_cast<int32_t>(WStrLen(text));
    default: return 0;
  }
}

int32_t MsgTagExpander::TagObject(Group group, int32_t slot, char16_t* out, bool skip) {
  const uint8_t selector = ReadByte();
  out[0] = 0;
  out[1] = 0;
  if (selector < 32) {
    // Without a selector the tag answers its slot (the battle-unit pointers
    // their slot number) and prints nothing.
    PutBack(1);
    return group == kPointer ? slot : GetSlot(group, slot);
  }
  if (skip) return 0;
  const bool empty = group == kPointer ? pointers_[slot] == nullptr : GetSlot(group, slot) == NoneValue(group);
  if (empty) return 0;
  if (group == kNamePair) return TagNamePair(GetSlot(group, slot), selector, out);
  // What each selector shows of a record is the world's: it resolves the
  // record through its own services.
  if (group == kPointer) return SystemWorld().BattleUnitTag(pointers_[slot], selector, alt_colour, out);
  return SystemWorld().ObjectTag(group, GetSlot(group, slot), selector, alt_colour, out);
}

int32_t MsgTagExpander::TagNamePair(int32_t value, uint8_t selector, char16_t* out) {
  // The pairs of names 0-101 of table 0.
  if (static_cast<uint32_t>(value) > 101) return 0;
  uint32_t first = 0;
  switch (selector) {
    case '2': first = 17683; break;
    case '3': first = 17785; break;
    default: return 0;
  }
  WStrNCpy(out, GetStrDataText0(first + static_cast<uint32_t>(value)), kTagOutUnits);
  out[kTagOutUnits - 1] = 0;
  return value;
}

int32_t MsgTagExpander::TagFunction(char16_t* /*out*/, bool skip) {
  // A function prints nothing and leaves the output as it is, so that a
  // value output of a function prints its number.
  const uint8_t selector = ReadByte();
  if (selector < 32) {
    PutBack(1);
    return 0;
  }
  if (selector < msgcode::kFirstFunction || selector > msgcode::kLastFunction) return 0;
  int32_t operands[2] = {};
  const int32_t count = msgcode::FunctionOperandCount(selector);
  // The operands are read, their tags evaluated, even when skipping.
  for (int32_t i = 0; i < count; ++i) operands[i] = ReadExpression(nullptr, false);
  if (skip) return 0;
  switch (selector) {
    case msgcode::kFunctionPercent: return RandomPercent(operands[0]) ? 1 : 0;
    case msgcode::kFunctionRandom:
      if (use_fixed_seed != 0) {
        uint32_t seed = 0;
        for (int32_t part : seedParts_) seed += static_cast<uint32_t>(part);
        return RandomFromSeed(operands[0], seed);
      }
      return Random(operands[0]);
    case '4': return 0;
    default: {
      // The tests of officers, clans, corps, units and castles read the
      // world's records; function 140 the object of a pointer slot.
      const void* pointer = selector == 140 && SlotInRange(operands[0]) ? pointers_[operands[0]] : nullptr;
      return SystemWorld().FunctionTag(selector, operands[0], operands[1], pointer);
    }
  }
}

int32_t PrintColouredName(char16_t* out, const char16_t* name, char16_t colour) {
  if (out == nullptr) return 0;
  const char16_t open[4] = {kTextEscape, u'C', colour, 0};
  static constexpr char16_t kClose[4] = {kTextEscape, u'C', u'Z', 0};
  // Each piece goes in only while the whole text still fits.
  WStrCat(out, kTagOutBytes, open);
  WStrCat(out, kTagOutBytes, name != nullptr ? name : u"");
  WStrCat(out, kTagOutBytes, kClose);
  return static_cast<int32_t>(CountVisibleChars(out));
}

int32_t PrintTagNumber(char16_t* out, int32_t value) {
  if (out != nullptr) FormatText(out, kTagOutBytes, u"%d", value);
  return value;
}
