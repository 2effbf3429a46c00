#include "game/data/database/type_tables.h"

#include <algorithm>
#include <cstring>

#include "game/base/temp_string_ring.h"
#include "game/base/wide_format.h"
#include "game/data/database/record_index.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/record_streams.h"
#include "game/data/records/rules_fields.h"
#include "game/system/message_tables.h"
#include "game/system/text_format.h"
#include "platform/core/not_built_yet.h"

namespace {

// Message base + index when the index lies in 0..last, else the empty text.
const char16_t* MessageAt(uint32_t base, int32_t index, int32_t last) {
  if (index < 0 || index > last) return EmptyName();
  return GetMsgText(base + static_cast<uint32_t>(index));
}

}  // namespace

const char16_t* RecordMessageText(int32_t id) { return id < 0 ? EmptyName() : GetMsgText(static_cast<uint32_t>(id)); }

// A kind without a form in a pass moves nothing there.
bool TableRecord::Serialize(SaveArchive& archive) { return NoPass(archive); }
bool TableRecord::SerializeFixedData(SaveArchive& archive) { return NoPass(archive); }

// ---- Kinds 8 and 9 ----

bool RecordKind8::SerializeFixedData(SaveArchive& archive) {
  stream::Value(archive, index);
  stream::Value(archive, flags);
  stream::Value(archive, value);
  return archive.ErrorCount() == 0;
}

const char16_t* RecordKind8::GetName() const { return MessageAt(17049, index, 9); }

bool RecordKind9::SerializeFixedData(SaveArchive& archive) {
  stream::Value(archive, index);
  stream::Value(archive, value);
  return archive.ErrorCount() == 0;
}

const char16_t* RecordKind9::GetName() const { return MessageAt(15071, index, 20); }

// ---- Type tables and small kinds ----

const char16_t* kahou::GetName() const { return id >= 0 && id < 200 ? GetListText(14035, id) : EmptyName(); }

void kahou::Reset() {
  id = -1;
  officers.clear();
  holder = previous = nullptr;
  keys[0] = keys[1] = -1;
  value = -1;
  state = 2;
}

const char16_t* region::GetName() const { return MessageAt(17059, id, 11); }

void region::Reset() {
  id = -1;
  members.clear();
  neighbours.clear();
}

const char16_t* kind13::GetName() const {
  const char16_t* first = MessageAt(0, name_parts[0], 3331);
  const char16_t* second = MessageAt(0, name_parts[1], 3331);
  char16_t* out = TempStringRing::GetInstance().NextWide();
  FormatWide(out, TempStringRing::kWideChars, u"%s%s", first, second);
  return out;
}

void kind13::Reset() {
  name_parts[0] = name_parts[1] = -1;
  std::fill(std::begin(values), std::end(values), -1);
  date.Clear();
  refs[0] = refs[1] = nullptr;
  std::memset(bytes, 0, sizeof bytes);
  value1 = -1;
  value2 = 0;
  officer2 = nullptr;
  link = nullptr;
}

const char16_t* senpou::GetName() const { return id >= 0 && id <= 240 ? GetListText(15092, id) : EmptyName(); }

void senpou::Reset() {
  id = -1;
  const int16_t freshValues[6] = {0, 0, -1, -1, -1, -1};
  std::memcpy(values, freshValues, sizeof values);
  for (auto& effect : effects) {
    effect[0] = -1;
    effect[1] = effect[2] = effect[3] = 0;
  }
  flags = 0;
}

bool kind17::IsValid() const { return IsValidPtr(officer) && IsValidPtr(lord) && type != -1; }

void kind17::Reset() {
  officer = lord = nullptr;
  value = 0;
  type = -1;
  dates[0].Clear();
  dates[1].Clear();
}

void kind17::ClearLinks() {
  officer = lord = nullptr;
  value = 0;
}

kind18* kind17::GetKind18Record() const {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && static_cast<uint16_t>(kind18_ref) <= 19 ? world->GetKind18(kind18_ref) : nullptr;
}

const char16_t* title::GetName() const { return MessageAt(16297, id, 270); }

void title::Reset() {
  id = -1;
  grade = 0;
  value = 0;
  byte2 = 0;
  holder = previous = nullptr;
}

const char16_t* kind20::GetName() const { return MessageAt(16839, id, 99); }

void kind20::Reset() {
  id = -1;
  level = 0;
  value = 0;
  byte2 = 0;
  home = nullptr;
  home_region = nullptr;
  holder = granter = nullptr;
  term.Clear();
}

void kind21::Reset() {
  value_b = value_c = 0;
  value_d = 0;
  value_e = 0;
  values3[0] = values3[1] = values3[2] = 0;
  block_key = 0;
  std::fill(std::begin(block), std::end(block), 0);
  flags = 0;
  dates[0].Clear();
  dates[1].Clear();
  officer = nullptr;
  corps.Clear();
  small_u16 = 65535;
  std::memset(small_bytes, 0, sizeof small_bytes);
  small_tail = 255;
  for (auto& list : lists) list.clear();
}

void kind22::Reset() {
  id = -1;
  value = -1;
  for (auto& pair : pairs) {
    pair[0] = -1;
    pair[1] = 0;
  }
  tail = 0;
}

void kind24::PostLoad() {
  district = nullptr;
  clans[0] = clans[1] = nullptr;
  value1 = value2 = -1;
}

void kind24::Reset() {
  district = nullptr;
  clans[0] = clans[1] = nullptr;
  value1 = -1;
  dates[0].Clear();
  dates[1].Clear();
  value2 = 0;
  for (auto& list : lists) list.clear();
  tail[0] = tail[1] = 0;
}

const char16_t* kind25::GetName() const { return MessageAt(20708, id, 3); }
const char16_t* kind26::GetName() const { return MessageAt(20686, id, 10); }

bool battlefield::SerializeFixedData(SaveArchive& archive) {
  stream::Values(archive, header);
  for (Group& group : groups) {
    stream::Values(archive, group.a);
    stream::Values(archive, group.b);
    stream::Values(archive, group.c);
  }
  return archive.ErrorCount() == 0;
}

const char16_t* battlefield::GetName() const { return MessageAt(20712, header[0], 29); }

void kind28::Reset() {
  block_key = 0;
  std::fill(std::begin(block), std::end(block), 0);
  value_c = value_e = value_f = 0;
  value_d = 0;
  flags = 0;
  date.Clear();
  value = -1;
  first = second = nullptr;
  for (auto& list : lists) list.clear();
}

void kind29::Reset() {
  std::fill(std::begin(save_values), std::end(save_values), int16_t{0});
  id = -1;
  std::fill(std::begin(values16), std::end(values16), int16_t{-1});
  std::fill(std::begin(values32), std::end(values32), 0);
  count = 65535;
  tail = 255;
}

const char16_t* kind31::GetName() const { return MessageAt(21042, IndexOf(this), 7); }
const char16_t* kind31::GetSecondName() const { return MessageAt(21050, IndexOf(this), 7); }

void kind31::Reset() {
  std::fill(std::begin(values), std::end(values), -1);
  value = -1;
  std::fill(std::begin(tail), std::end(tail), 0);
}

const char16_t* kind32::GetName() const {
  return id >= 0 && id < 799 ? GetEvListText(13201, id) : EmptyName();
}

void kind32::Reset() {
  value_g = 0;
  id = -1;
  date.Clear();
  std::memset(bytes, 0, sizeof bytes);
  std::fill(std::begin(values), std::end(values), 0);
  value = 0;
  byte = 255;
  value2 = 0;
  list.clear();
  value3 = 0;
}

gundan* kind21::GetCorps() const { return corps.IsAlive() ? corps.object : nullptr; }

bool kind21::GetListFront(int32_t n, int32_t* out) const {
  if (static_cast<uint32_t>(n) >= 3) return false;
  const auto* first = lists[n].begin();
  if (first == nullptr) return false;
  if (out != nullptr) *out = static_cast<int32_t>(reinterpret_cast<intptr_t>(first->value));
  return true;
}

void kind32::SetActive(int32_t on) {
  if (on != 0) {
    value_g = static_cast<int16_t>(value_g & ~1);
  } else {
    value_g = static_cast<int16_t>(value_g | 1);
  }
}

void kind32::SetOccurred(int32_t on) {
  value_g = static_cast<int16_t>(on != 0 ? (value_g | 2) : (value_g & ~2));
}

void kind32::SetImpossible(int32_t on) {
  value_g = static_cast<int16_t>(on != 0 ? (value_g | 4) : (value_g & ~4));
}

daimyou* kind32::GetClan(int32_t i) const {
  if (static_cast<uint32_t>(i) >= 8) return nullptr;
  return static_cast<daimyou*>(RecordPointerAt(bytes, i));
}

bool kind32::ConcernsClan(const daimyou* clan) const {
  bool anySet = false;
  for (int32_t i = 0; i < 8; ++i) {
    const daimyou* slot = GetClan(i);
    if (slot == nullptr) continue;
    anySet = true;
    if (clan != nullptr && slot == clan) return true;
  }
  return clan == nullptr && !anySet;
}

int32_t kind32::TestCarriedOut(int32_t i) const {
  if (static_cast<uint32_t>(i) >= 64) return 0;
  return (static_cast<uint64_t>(value2) >> i & 1u) != 0 ? 1 : 0;
}

void kind32::SetCarriedOut(int32_t i, int32_t on) {
  if (static_cast<uint32_t>(i) >= 64) return;
  uint64_t mask = static_cast<uint64_t>(value2);
  if (on != 0) {
    mask |= uint64_t{1} << i;
  } else {
    mask &= ~(uint64_t{1} << i);
  }
  value2 = static_cast<int64_t>(mask);
}

void kind32::AddDependent(kind32* record, kind32* dependent) {
  if (!IsValidPtr(record) || !IsValidPtr(dependent) || record == dependent) return;
  for (auto* n = record->list.begin(); n != nullptr; n = n->next) {
    if (n->value == dependent) return;
  }
  record->list.push_back(dependent);
}

const char16_t* seisaku::GetName() const { return MessageAt(21104, GetIndex(), 49); }
int32_t seisaku::GetIndex() const { return IndexOf(this); }

void seisaku::Reset() {
  byte0 = 0;
  id = 255;
  bytes[0] = 255;
  bytes[1] = 0;
  for (Level& level : levels) level = Level();
  tail = 255;
}

bool kind34::IsValid() const { return IsValidPtr(ends[0]) && IsValidPtr(ends[1]); }

const char16_t* kind34::GetName() const {
  const char16_t* a = ends[0] != nullptr ? ends[0]->GetName() : EmptyName();
  const char16_t* b = ends[1] != nullptr ? ends[1]->GetName() : EmptyName();
  char16_t* out = TempStringRing::GetInstance().NextWide();
  // The message text comes from a data file: the checked formatter stops at
  // a conversion that does not take the two names.
  const FormatArg args[2] = {FormatArg::Text(a), FormatArg::Text(b)};
  FormatTextChecked(out, TempStringRing::kWideChars * static_cast<int32_t>(sizeof(char16_t)), GetMsgText(26045), args,
                    2);
  return out;
}

void kind34::Reset() {
  ends[0] = ends[1] = nullptr;
  value = -1;
  flags = 0;
}

void kind35::Reset() {
  values[0] = values[1] = -1;
  sides[0].clear();
  sides[1].clear();
  district = nullptr;
  flags = 0;
  serial = 0;
  save_serial = 0;
  busy = 0;
  follow_up = 0;
}

const char16_t* settlement::GetName() const { return MessageAt(23144, type, 19); }
int32_t settlement::GetIndex() const { return IndexOf(this); }

int32_t district_action::GetIndex() const { return IndexOf(this); }

void settlement::Reset() {
  value0 = 0;
  type = -1;
  flags = 0;
  value1 = 0;
  byte2 = 0;
  effects[0] = effects[1] = -1;
}

const char16_t* facility::GetName() const { return MessageAt(23274, id, 49); }

void facility::Reset() {
  value_f = 0;
  score = 0;
  id = -1;
  first = 0;
  value = -1;
  max_level = 255;
  std::memset(bytes, 0, sizeof bytes);
  value2 = 0;
  tail = 0;
}

const char16_t* mibun::GetName() const { return MessageAt(9138, id, 7); }

const char16_t* district_action::GetName() const { return MessageAt(18474, IndexOf(this), 49); }

void district_action::Reset() {
  scope = -1;
  grouping_key = 0;
  growth_ability = 255;
  byte1 = 255;
  merit_argument = 0;
  offer_flags = 0;
  growth_amount = 0;
  duration_argument = 0;
  byte3 = 0;
  value1 = -1;
  value2 = -1;
  value3 = 65535;
}

const char16_t* kind40::GetName() const {
  CWorldDatabase* world = GetWorldDatabase();
  const bushou* officer = world != nullptr ? world->GetBushou(IndexOf(this)) : nullptr;
  return IsValidPtr(officer) ? officer->GetName() : EmptyName();
}

void kind41::Reset() {
  std::fill(std::begin(values_a), std::end(values_a), -1);
  std::fill(std::begin(values_b), std::end(values_b), -1);
  std::fill(std::begin(values_c), std::end(values_c), -1);
  std::fill(std::begin(five), std::end(five), uint8_t{0});
}

const char16_t* tokusei::GetName() const {
  return id >= 0 && id < 255 ? GetListText(23614, id) : EmptyName();
}

void tokusei::Reset() {
  id = -1;
  const uint8_t first[6] = {255, 255, 255, 255, 0, 255};
  std::memcpy(six, first, sizeof first);
  std::memset(bytes2, 0, sizeof bytes2);
  level = -1;
  linked = 0;
  value = 0;
  text_index = 0;
}

void kind43::Reset() {
  std::memset(zeroes, 0, sizeof zeroes);
  key = -1;
  std::fill(std::begin(values), std::end(values), -1);
  std::fill(std::begin(values16), std::end(values16), int16_t{-1});
  tail = 0;
}

const char16_t* tendency::GetName() const { return MessageAt(24639, IndexOf(this), 19); }

const char16_t* lords_order::GetName() const { return MessageAt(24699, IndexOf(this), 49); }

void lords_order::Reset() {
  id = 255;
  auto_flag = 255;
  value1 = value2 = -1;
  value3 = -1;
  value4 = -1;
  mode = 255;
  byte2 = 0;
  value5 = -1;
  abilities[0] = abilities[1] = abilities[2] = -1;
  group = 0;
  value6 = -156;
  tail = 255;
}

void kind46::Reset() {
  refs[0] = refs[1] = nullptr;
  value = 0xFF00;
  byte1 = 255;
  value2 = -1;
  value3 = value4 = 0;
  value5 = value6 = -1;
  byte2 = 255;
  value7 = 0;
  value8 = 0;
}

void kind47::Reset() {
  refs[0] = refs[1] = nullptr;
  std::memset(bytes, 0, sizeof bytes);
  value = 0;
  tail = 0;
}

int32_t kind17::GetIndex() const { return IndexOf(this); }
int32_t kind18::GetIndex() const { return IndexOf(this); }
int32_t region::GetIndex() const { return IndexOf(this); }
int32_t GetKind10Index(const kahou* record) { return IndexOf(record); }
