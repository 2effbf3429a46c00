// What the object tags of the compiled messages show of the world's
// records: the composer reads a tag's group, slot and selector and asks
// here, and each answer resolves its record through the records' own
// services (names, links, predicates).

#include "game/data/database/message_tags.h"

#include "game/base/random.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_helpers.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/province.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_names.h"
#include "game/data/records/record_values.h"
#include "game/data/records/unit.h"
#include "game/system/inline_text.h"
#include "game/system/message_codes.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/text_format.h"

namespace {

// The answer of a blood-line tag without a clan crest to name.
constexpr int32_t kNoBloodLine = 2147483647;
constexpr int32_t kTagOutBytes = 64 * 2;

// The colour letters of the object classes, normal and alternate.
struct Colours {
  char16_t normal;
  char16_t alternate;
  char16_t Pick(int32_t alt) const { return alt != 0 ? alternate : normal; }
};
constexpr Colours kOfficerColours{u'A', u'E'};
constexpr Colours kClanColours{u'B', u'F'};
constexpr Colours kPlaceColours{u'C', u'G'};
constexpr Colours kRecordColours{u'M', u'N'};
// An officer of the opposing side in the current field battle, printed
// with the alternate colours.
constexpr char16_t kOpposingColour = u'O';

int32_t Name(char16_t* out, const char16_t* name, Colours colours, int32_t alt) {
  return PrintColouredName(out, name, colours.Pick(alt));
}

// A name of a record that may be missing: the empty text then (the
// brackets are printed all the same).
template <class T>
int32_t NameOf(char16_t* out, const T* record, Colours colours, int32_t alt) {
  return Name(out, IsValidPtr(record) ? record->GetName() : u"", colours, alt);
}

int32_t Plain(char16_t* out, const char16_t* text) {
  WStrNCpy(out, text != nullptr ? text : u"", 64);
  out[63] = 0;
  return static_cast<int32_t>(CountVisibleChars(out));
}

char16_t OfficerColour(const bushou* officer, int32_t alt) {
  if (alt != 0 && WorldBattle().IsOpposingOfficer(officer)) return kOpposingColour;
  return kOfficerColours.Pick(alt);
}

int32_t IndexOrNone(const bushou* officer) { return officer != nullptr ? officer->GetIndex() : -1; }

kuni* KuniOf(const province* district) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || district == nullptr) return nullptr;
  return world->GetKuni(district->old_province);
}

// ---- Officers ----

int32_t OfficerTag(int32_t value, uint8_t selector, int32_t alt, char16_t* out) {
  const CWorldDatabase* world = GetWorldDatabase();
  const bushou* o = world != nullptr ? world->GetBushou(value) : nullptr;
  if (!IsValidPtr(o)) return 0;
  const Colours plain = kOfficerColours;
  switch (selector) {
    case '2': return value;
    case '3': return PrintColouredName(out, o->GetName(), OfficerColour(o, alt));
    case '4': return PrintColouredName(out, GetFamilyNameOrFull(o), OfficerColour(o, alt));
    case '5': return PrintColouredName(out, GetGivenName(o), OfficerColour(o, alt));
    case '6': return Name(out, o->GetNameReading(), plain, alt);
    case '7': return Name(out, GetFamilyNameReadingOrFull(o), plain, alt);
    case '8': return Name(out, GetGivenNameReadingOrFull(o), plain, alt);
    case '9':
      FormatText(out, kTagOutBytes, u"%s", GetMsgText(o->IsFemale() ? 26264 : 26263));
      return o->IsFemale() ? 1 : 0;
    case ':': return PrintTagNumber(out, GetAge(o));
    case ';': return PrintTagNumber(out, o->birth_year);
    case '<': return PrintTagNumber(out, o->debut_year);
    case '=': return PrintTagNumber(out, o->death_year);
    case '>': return NameOf(out, o->GetClan(), kClanColours, alt);
    case '?': return NameOf(out, o->GetCastle(), kPlaceColours, alt);
    case 0x40: return NameOf(out, KuniOf(o->location.GetProvince()), kPlaceColours, alt);
    case 'A': {
      const castle* c = o->GetCastle();
      return NameOf(out, c != nullptr ? c->GetCastleLord() : nullptr, plain, alt);
    }
    case 'B': return NameOf(out, o->corps.Get(), plain, alt);
    case 'C':
    case 'D': {
      const int32_t id = selector == 'C' ? o->family_group : o->family_group2;
      if (static_cast<uint32_t>(id) > 1085) return kNoBloodLine;
      const daimyou* clan = FindClanByCrest(id);
      Plain(out, clan != nullptr ? clan->GetName() : u"");
      return id;
    }
    case 'E':
    case 'F':
    case 'G':
    case 'H': {
      const bushou* kin = selector == 'E'   ? o->father
                          : selector == 'F' ? o->adoptive_father
                          : selector == 'G' ? o->mother
                                            : o->spouse;
      NameOf(out, kin, plain, alt);
      return IndexOrNone(kin);
    }
    case 'I': {
      const int32_t v = static_cast<int32_t>((o->flags >> 3) & 7u);
      Plain(out, v <= 2 ? GetMsgText(25655 + static_cast<uint32_t>(v)) : u"");
      return v;
    }
    case 'J': {
      int32_t v = GetVoice(o);
      if (v == 8 && GetAge(o) < 50) v = 3;
      Plain(out, GetStrDataText1(26265 + static_cast<uint32_t>(v)));
      return v;
    }
    case 'K': return PrintTagNumber(out, static_cast<uint16_t>(GetOfficerHumanValue(*o)));
    case 'L': return PrintTagNumber(out, 0);
    case 'M': {
      const title* held = GetTitleHeldBy(o);
      if (held == nullptr) return 0;
      Plain(out, held->GetName());
      return GetTitleIndex(held);
    }
    case 'd': return o->IsFemale() ? 0 : 1;
    case 'e': return o->IsFemale() ? 1 : 0;
    case 'f': return (o->flags & 1u) != 0 ? 1 : 0;
    case 'g': return IsValidPtr(o->father) ? 1 : 0;
    case 'h': return IsValidPtr(o->adoptive_father) ? 1 : 0;
    case 'i': return IsValidPtr(o->mother) ? 1 : 0;
    case 'j': return IsValidPtr(o->spouse) ? 1 : 0;
    case 'k': return IsClanLord(o) ? 1 : 0;
    case 'l': return IsOfficerCategory1or3(o) ? 1 : 0;
    case 'm': {
      const title* first = world->GetKind19(1);
      const daimyou* clan = first != nullptr && first->holder != nullptr ? first->holder->GetClan() : nullptr;
      return clan != nullptr && clan->lord == o ? 1 : 0;
    }
    default:
      if (selector >= 200 && selector <= 204) return PrintTagNumber(out, o->ability_base[std::min(selector - 200, 3)]);
      if (selector >= 205 && selector <= 209) return PrintTagNumber(out, GetAbility(o, std::min(selector - 205, 3), 0));
      return 0;
  }
}

// ---- Castles, clans, corps, units ----

int32_t CastleTag(int32_t value, uint8_t selector, int32_t alt, char16_t* out) {
  const CWorldDatabase* world = GetWorldDatabase();
  const castle* c = world != nullptr ? world->GetCastle(value) : nullptr;
  if (!IsValidCastle(c)) return 0;
  switch (selector) {
    case '2': return Name(out, c->GetName(), kPlaceColours, alt);
    case '3': return NameOf(out, c->GetOwnerClan(), kClanColours, alt);
    case '4': return NameOf(out, GetCastleKuni(c), kPlaceColours, alt);
    case '5': return NameOf(out, c->GetCastleLord(), kOfficerColours, alt);
    case '6': return NameOf(out, c->corps.Get(), kOfficerColours, alt);
    default: return 0;
  }
}

int32_t ClanTag(int32_t value, uint8_t selector, int32_t alt, char16_t* out) {
  const CWorldDatabase* world = GetWorldDatabase();
  const daimyou* clan = world != nullptr ? world->GetDaimyou(value) : nullptr;
  if (!IsValidPtr(clan)) return 0;
  const bushou* lord = GetOwnerObject(clan);
  switch (selector) {
    case '2': return Name(out, clan->GetName(), kClanColours, alt);
    case '3': return NameOf(out, lord, kOfficerColours, alt);
    case '4': return Name(out, IsValidPtr(lord) ? GetFamilyNameOrFull(lord) : u"", kOfficerColours, alt);
    case '5': return Name(out, IsValidPtr(lord) ? GetGivenName(lord) : u"", kOfficerColours, alt);
    case '6': return PrintTagNumber(out, CountRonin(clan, 0));
    case '7': return PrintTagNumber(out, SumCorpsValue(clan));
    case '8': return PrintTagNumber(out, GetCorpsCount(clan));
    case '9': return PrintTagNumber(out, CountLordItems(clan));
    case ':': return PrintTagNumber(out, static_cast<int32_t>(clan->lord_list.size()));
    default: return 0;
  }
}

template <class T>
T* FindListed(const vlib::ptr_list<T*>& list, int32_t index) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    T* record = vlib::ptr_list<T*>::value(n);
    if (record != nullptr && record->GetIndex() == index) return record;
  }
  return nullptr;
}

int32_t CorpsTag(int32_t value, uint8_t selector, int32_t alt, char16_t* out) {
  const CWorldDatabase* world = GetWorldDatabase();
  const gundan* corps = world != nullptr ? FindListed(world->corpsList, value) : nullptr;
  if (!IsValidPtr(corps)) return 0;
  const bushou* leader = IsValidPtr(corps->leader) ? corps->leader : nullptr;
  switch (selector) {
    case '2': return Name(out, corps->GetName(), kOfficerColours, alt);
    case '3': return NameOf(out, leader, kOfficerColours, alt);
    case '4': return Name(out, leader != nullptr ? GetFamilyNameOrFull(leader) : u"", kOfficerColours, alt);
    case '5': return Name(out, leader != nullptr ? GetGivenName(leader) : u"", kOfficerColours, alt);
    case '6': return NameOf(out, corps->clan, kClanColours, alt);
    default: return 0;
  }
}

int32_t UnitTag(int32_t value, uint8_t selector, int32_t alt, char16_t* out) {
  const CWorldDatabase* world = GetWorldDatabase();
  const unit* u = world != nullptr ? FindListed(world->unitList, value) : nullptr;
  if (!IsValidUnit(u)) return 0;
  const bushou* first = u->officers.begin() != nullptr ? vlib::ptr_list<bushou*>::value(u->officers.begin()) : nullptr;
  switch (selector) {
    case '2': {
      char16_t name[64] = {};
      NameOf(name, first, kOfficerColours, alt);
      FormatText(out, kTagOutBytes, GetMsgText(unit::kNameMessage), name);
      return static_cast<int32_t>(CountVisibleChars(out));
    }
    case '3': return NameOf(out, GetCommandClan(u), kClanColours, alt);
    case '4': return NameOf(out, u->GetLocationCastle(), kPlaceColours, alt);
    case '5': return NameOf(out, KuniOf(u->current_province), kPlaceColours, alt);
    case '6': return NameOf(out, first, kOfficerColours, alt);
    case '7': {
      const bushou* held = u->reference.Kind() == ObjectRefKindId::Officer
                               ? static_cast<const bushou*>(u->reference.GetPointer())
                               : nullptr;
      return NameOf(out, held, kOfficerColours, alt);
    }
    default: return 0;
  }
}

// ---- Old provinces, treasures, tribes, districts ----

int32_t KuniTag(int32_t value, uint8_t selector, int32_t alt, char16_t* out) {
  const CWorldDatabase* world = GetWorldDatabase();
  const kuni* k = world != nullptr ? world->GetKuni(value) : nullptr;
  if (!IsValidPtr(k)) return 0;
  switch (selector) {
    case '2': return Name(out, k->GetName(), kPlaceColours, alt);
    case '3': {
      const castle* first = k->castles.begin() != nullptr ? vlib::ptr_list<castle*>::value(k->castles.begin()) : nullptr;
      return Name(out, IsValidCastle(first) ? first->GetName() : u"", kPlaceColours, alt);
    }
    case '4': return NameOf(out, GetMainCastleCorps(k), kOfficerColours, alt);
    case '5': return NameOf(out, GetMainCastleOwnerClan(k), kOfficerColours, alt);
    default: return 0;
  }
}

int32_t Kind10Tag(int32_t value, uint8_t selector, int32_t alt, char16_t* out) {
  const CWorldDatabase* world = GetWorldDatabase();
  const kahou* record = world != nullptr ? world->GetKind10(value) : nullptr;
  if (!IsValidPtr(record)) return 0;
  switch (selector) {
    case '2': return Name(out, record->GetName(), kRecordColours, alt);
    case '3': return Name(out, record->GetDescriptionText(), kRecordColours, alt);
    case '4': return NameOf(out, record->holder, kOfficerColours, alt);
    case '5': return NameOf(out, record->holder != nullptr ? record->holder->GetClan() : nullptr, kClanColours, alt);
    case '6': return Plain(out, GetTypeNameText(record->value));
    default: return 0;
  }
}

int32_t TribeTag(int32_t value, uint8_t selector, int32_t alt, char16_t* out) {
  const CWorldDatabase* world = GetWorldDatabase();
  const tribe* t = world != nullptr ? world->GetTribe(value) : nullptr;
  if (!IsValidPtr(t) || selector != '2') return 0;
  return Name(out, t->GetName(), kOfficerColours, alt);
}

int32_t ProvinceTag(int32_t value, uint8_t selector, int32_t alt, char16_t* out) {
  const CWorldDatabase* world = GetWorldDatabase();
  const province* p = world != nullptr ? world->GetProvince(value) : nullptr;
  if (p == nullptr) return 0;
  switch (selector) {
    case '2': return Name(out, p->GetName(), kPlaceColours, alt);
    case '3': return IsValidCastle(p->castle_here) ? Name(out, p->castle_here->GetName(), kPlaceColours, alt) : 0;
    default: return 0;
  }
}

// ---- Functions ----

const bushou* Officer(int32_t index) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetBushou(index) : nullptr;
}

bool IsFatherOf(const bushou* a, const bushou* b) {
  return a != nullptr && b != nullptr && (a->father == b || a->adoptive_father == b);
}

}  // namespace

int32_t GetObjectTag(int32_t group, int32_t value, uint8_t selector, int32_t altColour, char16_t* out) {
  if (out == nullptr) return 0;
  switch (group) {
    case msgcode::kOfficer: return OfficerTag(value, selector, altColour, out);
    case msgcode::kCastle: return CastleTag(value, selector, altColour, out);
    case msgcode::kClan: return ClanTag(value, selector, altColour, out);
    case msgcode::kCorps: return CorpsTag(value, selector, altColour, out);
    case msgcode::kUnit: return UnitTag(value, selector, altColour, out);
    case msgcode::kOldProvince: return KuniTag(value, selector, altColour, out);
    case msgcode::kKind10: return Kind10Tag(value, selector, altColour, out);
    case msgcode::kTribe: return TribeTag(value, selector, altColour, out);
    case msgcode::kProvince: return ProvinceTag(value, selector, altColour, out);
    default: return 0;
  }
}

int32_t GetFunctionTag(uint8_t selector, int32_t a, int32_t b, const void* pointer) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 0;
  const bushou* oa = Officer(a);
  const bushou* ob = Officer(b);
  switch (selector) {
    case '<': return IsValidPtr(oa) ? 1 : 0;
    case '=': return IsFatherOf(oa, ob) ? 1 : 0;
    case '>': return oa != nullptr && ob != nullptr && oa->mother == ob ? 1 : 0;
    case '?': return IsSibling(ob, oa) ? 1 : 0;
    case 0x40: return (oa != nullptr && ob != nullptr && oa->spouse == ob) || IsConcubineOf(ob, oa) ? 1 : 0;
    case 'A': return ob != nullptr && (ob->flags & 1u) != 0 && ob->GetClan() == (oa != nullptr ? oa->GetClan() : nullptr)
                         ? 1
                         : 0;
    case 'B': {
      const bushou* lord = oa != nullptr ? GetClanLord(oa) : nullptr;
      return IsFatherOf(ob, lord) ? 1 : 0;
    }
    case 'C': return IsUncleOrNephew(oa, ob) || IsGrandparentOrGrandchild(oa, ob) ? 1 : 0;
    case 'D': return IsFathersSibling(ob, oa) ? 1 : 0;
    case 'E': return IsMothersSibling(ob, oa) ? 1 : 0;
    case 'F': return IsKin(oa, ob, 1, 0) ? 1 : 0;
    case 'G': return IsSpouseOrConcubine(oa, ob) ? 1 : 0;
    case 'H': return ob != nullptr && oa != nullptr && GetClanLord(oa) == ob ? 1 : 0;
    case 'I': return IsGrandparentOf(ob, oa) ? 1 : 0;
    case 'J': return Outranks(ob, oa) ? 1 : 0;
    case 'K': return IsOutrankedBy(ob, oa) ? 1 : 0;
    case 'P': return IsValidPtr(world->GetDaimyou(a)) ? 1 : 0;
    case 'Z': return IsValidPtr(world->GetGundan(a)) ? 1 : 0;
    case 'n': return IsValidUnit(world->GetUnit(a)) ? 1 : 0;
    case 'x': return IsValidPtr(world->GetKuni(a)) ? 1 : 0;
    case 130: return IsValidPtr(world->GetKind10(a)) ? 1 : 0;
    case 140: return pointer != nullptr ? WorldBattle().UnitState(pointer) : 0;
    case 150: return IsValidCastle(world->GetCastle(a)) ? 1 : 0;
    default: return 0;
  }
}
