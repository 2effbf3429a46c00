#include "game/rules/officer_edit_apply.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "game/base/code_page.h"
#include "game/data/database/face_table.h"
#include "game/data/database/id_map_table.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/play_data.h"
#include "game/data/scenario/officer_edit_record.h"
#include "game/data/scenario/officer_edit_store.h"
#include "game/rules/edited_texts.h"
#include "game/system/message_tables.h"

namespace {

constexpr int32_t kSlotFirst = 2350;
constexpr int32_t kSlotLast = 2399;
constexpr int32_t kUserFirst = 5133;
constexpr int32_t kUserLast = 6132;
constexpr int32_t kEditIdFirst = 10000;
constexpr int32_t kEditIdLast = 10999;
constexpr int32_t kEditIdToOfficer = 4867;
constexpr int32_t kSlotNameBase = 4839;
constexpr int32_t kUserNameBase = 5039;
constexpr int32_t kFirstLineage = 1087;
constexpr int32_t kMaxMerit = 65535;
constexpr int32_t kHighestNameId = 8923;
constexpr int32_t kPreviousBiographyChars = 71;
constexpr int32_t kPreviousOfficers = 2495;

constexpr uint64_t kFlag0 = uint64_t{1};
constexpr uint64_t kFemale = uint64_t{1} << 1;
constexpr uint64_t kEntryFlag = uint64_t{1} << 2;
constexpr uint64_t kBits3to5 = uint64_t{7} << 3;
constexpr uint64_t kVoiceBits = uint64_t{31} << 6;
constexpr uint64_t kTierBits = uint64_t{7} << 11;
constexpr uint64_t kAppeared = uint64_t{1} << 29;
constexpr uint64_t kFlag33 = uint64_t{1} << 33;
constexpr uint32_t kSecondBits18to21 = 15u << 18;

// The officers who always carry flag bit 33 (district head officers too).
constexpr int16_t kFlag33Officers[] = {
    403,  404,  405,  406,  407,  410,  486,  567,  692,  715,  719,  745,  843,  1016, 1088, 1094, 1120, 1121,
    1157, 1170, 1171, 1176, 1179, 1310, 1390, 1391, 1416, 1571, 1582, 1583, 1674, 1724, 1827, 1861, 1969, 1970,
    2005, 2007, 2050, 2106, 2147, 2177, 2351, 2352, 2786, 2787, 2788, 2789, 2790, 2791, 2792, 2793, 2794, 2795,
    2796, 2797, 2798, 2799, 2800, 2801, 2802, 2803, 2804, 2806, 2807, 2808, 2809, 2813, 2814, 2815, 2817, 2818,
};

// The previous title's voices and the current ones they become.
constexpr int8_t kVoiceMap[25] = {0, 2, 4, 0, 7, 6, 3, 3, 4, 1, 5, 3, 4, 7, 6, 6, 8, 8, 10, 9, 10, 11, 11, 0, 2};

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

template <size_t N>
bool Terminated(const char16_t (&text)[N]) {
  return std::find(std::begin(text), std::end(text), u'\0') != std::end(text);
}

// The officer the record rebuilds: its own index, else the one its edit id
// stands for.
int32_t TargetIndex(const OfficerEditRecord& e) { return e.officer != -1 ? e.officer : e.edit_id - kEditIdToOfficer; }

// A record read from a file is taken only whole: its indexes in range and
// every text terminated within its field.
bool IsSound(const OfficerEditRecord& e) {
  if (!InRange(TargetIndex(e), 0, bushou::kCapacity - 1)) return false;
  if (e.officer == -1 && !InRange(e.edit_id, kEditIdFirst, kEditIdLast)) return false;
  return Terminated(e.family_name) && Terminated(e.given_name) && Terminated(e.family_reading) &&
         Terminated(e.given_reading) && Terminated(e.alt_family_name) && Terminated(e.alt_given_name) &&
         Terminated(e.alt_family_reading) && Terminated(e.alt_given_reading) && Terminated(e.biography);
}

int32_t NextLineage(CWorldDatabase& world) {
  int32_t highest = kFirstLineage - 1;
  for (int32_t i = 0; i < bushou::kCapacity; ++i) {
    const bushou* o = world.GetBushou(i);
    if (o != nullptr) highest = std::max<int32_t>(highest, o->family_group);
  }
  return highest + 1;
}

int32_t BestAbility(const uint8_t (&a)[4]) {
  const int32_t first = a[1] > a[0] ? 1 : 0;
  const int32_t second = a[3] > a[2] ? 3 : 2;
  return a[second] > a[first] ? second : first;
}

void WriteSlotNames(play_data& p, const OfficerEditRecord& e, int32_t index) {
  const int32_t j = 4 * (index - kSlotFirst);
  SetEditedShortNameA(p, j, e.family_name);
  SetEditedReadingA(p, j, e.family_reading);
  SetEditedShortNameA(p, j + 1, e.given_name);
  SetEditedReadingA(p, j + 1, e.given_reading);
  // Both alternate slots take the alternate given name.
  SetEditedShortNameA(p, j + 2, e.alt_given_name);
  SetEditedReadingA(p, j + 2, e.alt_given_reading);
  SetEditedShortNameA(p, j + 3, e.alt_given_name);
  SetEditedReadingA(p, j + 3, e.alt_given_reading);
}

void ClearSlotNames(play_data& p, bushou* o, int32_t index) {
  const int32_t j = 4 * (index - kSlotFirst);
  for (int32_t k = 0; k < 4; ++k) {
    SetEditedShortNameA(p, j + k, nullptr);
    SetEditedReadingA(p, j + k, nullptr);
  }
  SetOfficerText1(p, o, nullptr);
}

void AppendRelations(CWorldDatabase& world, const int32_t (&numbers)[OfficerEditRecord::kRelations],
                     vlib::ptr_list<bushou*>& list, bool translate) {
  for (int32_t n : numbers) {
    if (list.size() >= 3) return;
    if (translate && InRange(n, kEditIdFirst, kEditIdLast)) n -= kEditIdToOfficer;
    bushou* other = world.GetBushou(n);
    if (other != nullptr) list.push_back(other);
  }
}

// A narrow text of the previous title, bounded by its field, into a wide
// field of `capacity` characters, terminator included, cut to fit.
template <size_t N, size_t M>
void CopyNarrow(const char (&from)[N], char16_t (&to)[M], size_t limit = M - 1) {
  char bounded[N + 1] = {};
  std::copy(std::begin(from), std::end(from), bounded);
  const std::u16string wide = ToWide(bounded, -1);
  size_t n = 0;
  for (char16_t c : wide) {
    if (n >= limit || n >= M - 1) break;
    to[n++] = c;
  }
  to[n] = u'\0';
}

}  // namespace

int32_t ApplyEditRecord(const OfficerEditRecord* e, bushou* o, int32_t import) {
  CWorldDatabase* world = GetWorldDatabase();
  if (e == nullptr || o == nullptr || world == nullptr || world->play_data == nullptr) return 0;
  if (!IsSound(*e)) return 0;
  play_data& p = *world->play_data;
  const bool wasValid = o->IsValid();
  const int32_t index = o->GetIndex();
  const int32_t flag33Of = e->officer;
  const bool oldFlag33 = flag33Of >= 0 && world->GetBushou(flag33Of) != nullptr &&
                         (world->GetBushou(flag33Of)->flags & kFlag33) != 0;
  o->Reset();
  const int32_t s = std::clamp(world->scenario_number, 0, OfficerEditRecord::kScenarios - 1);
  const int32_t a = TargetIndex(*e);

  if (InRange(a, kSlotFirst, kSlotLast)) {
    if (InRange(index, kSlotFirst, kSlotLast)) {
      const int32_t k = index - kSlotFirst;
      o->family_name_id = static_cast<int16_t>(kSlotNameBase + 4 * k);
      o->given_name_id = static_cast<int16_t>(kSlotNameBase + 1 + 4 * k);
      o->alt_family_name_id = static_cast<int16_t>(GetEditedShortNameA(p, 4 * k + 2)[0] != 0 ? kSlotNameBase + 2 + 4 * k : -1);
      o->alt_given_name_id = static_cast<int16_t>(GetEditedShortNameA(p, 4 * k + 3)[0] != 0 ? kSlotNameBase + 3 + 4 * k : -1);
      ClearSlotNames(p, o, index);
    }
    WriteSlotNames(p, *e, a);
    if (InRange(index, kSlotFirst, kSlotLast)) SetOfficerText1(p, o, e->biography);
    o->w8 = e->copied_value;
  }
  if (InRange(a, kUserFirst, kUserLast)) {
    if (wasValid && InRange(index, kUserFirst, kUserLast)) {
      const int32_t m = 2 * (index - kUserFirst);
      for (int32_t k = 0; k < 2; ++k) {
        SetEditedShortNameB(p, m + k, nullptr);
        SetEditedReadingB(p, m + k, nullptr);
      }
      SetOfficerText9(p, o, nullptr);
    }
    const int32_t m = 2 * (a - kUserFirst);
    SetEditedShortNameB(p, m, e->family_name);
    SetEditedReadingB(p, m, e->family_reading);
    SetEditedShortNameB(p, m + 1, e->given_name);
    SetEditedReadingB(p, m + 1, e->given_reading);
    if (InRange(e->edit_id, kEditIdFirst, kEditIdLast)) {
      const int32_t k = e->edit_id - kEditIdFirst;
      o->family_name_id = static_cast<int16_t>(kUserNameBase + 2 * k);
      o->given_name_id = static_cast<int16_t>(kUserNameBase + 1 + 2 * k);
    }
    o->alt_family_name_id = -1;
    o->alt_given_name_id = -1;
    if (import == 0 && InRange(index, kUserFirst, kUserLast)) SetOfficerText9(p, o, e->biography);
  }

  if ((e->flags & 1u) != 0) o->flags |= kFemale;
  o->face_a = o->face_base = static_cast<int16_t>(FaceTable::GetFlaggedVariant(e->face));
  o->face_b = o->face_b2 = static_cast<int16_t>(FaceTable::GetPlainVariant(e->face));
  o->birth_year = e->birth_year;
  o->debut_year = static_cast<int16_t>(e->birth_year + 15);
  o->death_year = e->death_year;
  o->flags |= kEntryFlag;
  o->status = e->status[s];

  bushou* father = InRange(e->father, 0, bushou::kCapacity - 1) ? world->GetBushou(e->father) : nullptr;
  if (father != nullptr) {
    o->father = father;
    o->family_group = father->family_group;
  } else {
    o->father = nullptr;
    o->family_group = static_cast<int16_t>(NextLineage(*world));
  }

  o->flags &= ~kFlag0;
  o->adoptive_father = nullptr;
  o->spouse = nullptr;
  std::copy(std::begin(e->abilities), std::end(e->abilities), std::begin(o->ability_base));
  o->service_date = GameDate(-1, 1, 1, 0);
  o->corps.Clear();
  o->PostLoad();

  castle* at = world->GetCastle(e->castle[s]);
  if (IsValidPtr(at)) {
    o->location.SetCastle(at);
  } else {
    o->location.Clear();
  }
  o->flags &= ~kBits3to5;
  if ((e->flags & 4u) != 0) o->flags |= kAppeared;
  o->flags = (o->flags & ~kVoiceBits) | (uint64_t{e->voice & 31u} << 6);
  if ((e->flags & 2u) != 0) o->edit_mark = 1;

  int32_t tier = std::clamp<int32_t>(e->tier, 0, 4);
  if (InRange(index, kSlotFirst, kSlotLast)) {
    const int32_t best = *std::max_element(std::begin(o->ability_base), std::end(o->ability_base));
    tier = !o->IsValid() ? 0 : best >= 90 ? 3 : best >= 80 ? 2 : best >= 60 ? 1 : 0;
  }
  o->flags = (o->flags & ~kTierBits) | (uint64_t(tier) << 11);

  if (static_cast<uint16_t>(e->value_3) <= 3) o->outlook = e->value_3;

  for (int32_t i = 0; i < 3; ++i) {
    tokusei* t = e->traits[i];
    if (!IsValidPtr(t)) {
      o->traits[i] = nullptr;
      continue;
    }
    if (std::find(std::begin(o->traits), std::end(o->traits), t) == std::end(o->traits)) o->traits[i] = t;
  }

  const BushouEditStore* store = BushouEditStore::GetInstance();
  const bool translate = import == 0 && store != nullptr && store->FindByEditId(e->edit_id) != nullptr;
  AppendRelations(*world, e->relations[0], o->person_list1, translate);
  AppendRelations(*world, e->relations[1], o->person_list2, translate);

  if ((e->flags & 0x80u) != 0 || oldFlag33) o->flags |= kFlag33;
  o->flags2 &= ~kSecondBits18to21;
  if (InRange(index, kSlotFirst, kSlotLast)) o->flags2 |= static_cast<uint32_t>((e->flags >> 3) & 15u) << 18;
  if (e->merit >= 0 && e->merit <= kMaxMerit) o->merit = e->merit;
  o->specialty = static_cast<int8_t>(BestAbility(o->ability_base));
  if (std::find(std::begin(kFlag33Officers), std::end(kFlag33Officers), index) != std::end(kFlag33Officers) ||
      InRange(index, bushou::kHeadOfficerFirst, bushou::kHeadOfficerEnd - 1)) {
    o->flags |= kFlag33;
  }
  return 1;
}

int32_t ConvertPreviousEditRecord(const PreviousEditRecord* p, OfficerEditRecord* c) {
  const BushouEditStore* store = BushouEditStore::GetInstance();
  if (p == nullptr || c == nullptr || store == nullptr) return 0;
  c->Clear();
  CopyNarrow(p->family_name, c->family_name);
  CopyNarrow(p->given_name, c->given_name);
  CopyNarrow(p->family_reading, c->family_reading);
  CopyNarrow(p->given_reading, c->given_reading);

  char bounded[sizeof(p->biography) + 1] = {};
  std::copy(std::begin(p->biography), std::end(p->biography), bounded);
  std::u16string bio = ToWide(bounded, -1);
  bio.erase(std::remove_if(bio.begin(), bio.end(), [](char16_t ch) { return ch == u'\r' || ch == u'\n'; }), bio.end());
  bio.resize(std::min<size_t>(bio.size(), kPreviousBiographyChars));
  std::copy(bio.begin(), bio.end(), c->biography);
  c->biography[bio.size()] = u'\0';

  if (p->first_flag == 0) c->flags |= 1u;
  c->face = static_cast<int16_t>(IdMapTable::GetInstance().Lookup(p->face));
  c->birth_year = static_cast<int16_t>(p->birth_year);
  c->copied_a = p->copied_a;
  c->death_year = static_cast<int16_t>(p->death_year);
  c->copied_b = p->copied_b;
  for (int32_t i = 0; i < 4; ++i) c->abilities[i] = static_cast<uint8_t>(std::clamp(p->abilities[i], 0, 255));
  c->value_20 = static_cast<uint8_t>(std::clamp(p->value_20, 0, 20));
  c->edit_id = p->edit_id;
  c->tier = static_cast<uint8_t>(std::clamp(p->tier, 0, 4));
  if (p->flag1 != 0) c->flags |= 2u;
  if (p->flag2 != 0) c->flags |= 4u;
  c->SetLifespan(p->death_year - p->birth_year + 1);
  c->father = store->TranslatePreviousOfficer(p->father);
  c->second_officer = store->TranslatePreviousOfficer(p->second_officer);
  c->voice = static_cast<uint8_t>(InRange(p->voice, 0, 24) ? kVoiceMap[p->voice] : 0);
  return 1;
}

void FormatOfficerName(char16_t* buffer, int32_t capacity, int32_t family, int32_t given) {
  if (buffer == nullptr || capacity <= 0) return;
  const char16_t* f = InRange(family, 0, kHighestNameId) ? GetNameIdText(family) : u"";
  const char16_t* g = InRange(given, 0, kHighestNameId) ? GetNameIdText(given) : u"";
  std::u16string text = f != nullptr ? f : u"";
  text += g != nullptr ? g : u"";
  const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(capacity - 1));
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
  buffer[n] = u'\0';
}

void FormatOfficerNameReading(char16_t* buffer, int32_t, int32_t family, int32_t given, int32_t, int32_t spaced) {
  if (buffer == nullptr) return;
  constexpr size_t kCapacity = 4096 / sizeof(char16_t);
  const char16_t* f = InRange(family, 0, kHighestNameId) ? GetNameIdReading(family) : u"";
  const char16_t* g = InRange(given, 0, kHighestNameId) ? GetNameIdReading(given) : u"";
  std::u16string text = f != nullptr ? f : u"";
  if (spaced != 0) text += u' ';
  text += g != nullptr ? g : u"";
  const size_t n = std::min(text.size(), kCapacity - 1);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
  buffer[n] = u'\0';
}
