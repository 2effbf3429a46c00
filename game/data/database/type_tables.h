#pragma once
// The small record kinds of the world database: type tables that the fixed
// data fills once (facility types, ranks, lord's-order types, tendencies,
// policies, settlement types, traits, tactics, treasures) and small
// game-state records that rules create and clear. Kinds without a settled
// meaning keep their kind number as their name.

#include <cstdint>
#include <list>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"

class bushou;
class daimyou;
class gundan;
class kuni;
class province;
class region;
class unit;
class kind18;

// The base of the kinds whose stream forms belong to the save data: both
// passes answer failure until those forms exist.
class TableRecord : public CWorldObject {
 public:
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  void PostLoadForward() override { PostLoad(); }
  const char16_t* GetName() const override { return EmptyName(); }
};

// Kind 8 (30 records): district groups. Flag bit 1 keeps a group's
// districts out of uprisings, soldier recovery and enemy ground.
class RecordKind8 : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 30;
  int32_t GetKind() const override { return 8; }
  bool IsValid() const override { return static_cast<uint16_t>(index) <= 9; }
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override { return NoPass(archive); }
  // i16 index, i16 value 1, i16 value 2.
  bool SerializeFixedData(SaveArchive& archive) override;
  void PostLoadForward() override {}
  const char16_t* GetName() const override;
  void Reset() { index = -1, flags = 0, value = 0; }

  int16_t index = -1;
  int16_t flags = 0;  // value 1
  int16_t value = 0;  // value 2, copied into the group's districts
};

// Kind 9 (28 records), read by the battle code.
class RecordKind9 : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 28;
  int32_t GetKind() const override { return 9; }
  bool IsValid() const override { return static_cast<uint16_t>(index) <= 20; }
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override { return NoPass(archive); }
  // i16 index, u8 value.
  bool SerializeFixedData(SaveArchive& archive) override;
  void PostLoadForward() override {}
  const char16_t* GetName() const override;
  void Reset() { index = -1, value = 0; }

  int16_t index = -1;
  uint8_t value = 0;
};

// Kind 10 (200): treasures.
class kahou : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 200;
  int32_t GetKind() const override { return 10; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return (state & 3) != 2 && static_cast<uint16_t>(id) < 200; }
  const char16_t* GetName() const override;
  void Reset();
  // Table 3 text 49,931 + its table position.
  const char16_t* GetDescriptionText() const;
  // Ids 0-179: message 14235 + id; 180-199: the play data's reading of
  // the downloadable treasure.
  const char16_t* GetSecondText() const;
  // Bits 2-4 and bit 5 of the state word.
  int32_t GetStateValue() const { return (state >> 2) & 7; }
  int32_t IsStateBit5() const { return (state >> 5) & 1; }
  // The two low bits of the state word.
  int32_t GetState() const { return state & 3; }
  bool IsState0() const { return GetState() == 0; }
  bool IsState1() const { return GetState() == 1; }
  bool IsState2() const { return GetState() == 2; }
  // Its type (type 1 is a hidden kind); -1 while its rule is not known.
  int32_t GetType() const;
  // Its value of kind k (0-3) by its type (0-7): script parameter 2177 or
  // 2178, or 0.
  int32_t GetKindValue(int32_t k) const;

  int16_t id = -1;
  vlib::ptr_list<bushou*> officers;
  bushou* holder = nullptr;       // stored as an officer index
  bushou* previous = nullptr;
  int32_t keys[2] = {-1, -1};
  int32_t value = -1;
  int32_t state = 2;              // low two bits 2: not valid
};

// Kind 12 (12): regions.
class region : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 12;
  int32_t GetKind() const override { return 12; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return true; }
  const char16_t* GetName() const override;
  void Reset();
  int32_t GetIndex() const;
  // Message 17071 + id for ids 0-11 (the block after the region names).
  const char16_t* GetSecondNameText() const;

  int16_t id = -1;
  vlib::ptr_list<kuni*> members;
  // The regions that border this one, in data order.
  vlib::ptr_list<region*> neighbours;
};

// Kind 13 (149).
class kind13 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 149;
  int32_t GetKind() const override { return 13; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return refs[0] != nullptr || refs[1] != nullptr; }
  // The two name parts joined ("%s%s").
  const char16_t* GetName() const override;
  void Reset();
  // The first name part (a message id) when below 3332, else -1; its text.
  int32_t GetFirstNamePart() const;
  const char16_t* GetFirstNamePartText() const;
  // Bit 0 of the 16-bit flag word.
  int32_t IsFlagBit0() const;

  int32_t name_parts[2] = {-1, -1};  // message ids 0-3331
  int64_t values[3] = {-1, -1, -1};
  GameDate date;
  void* refs[2] = {nullptr, nullptr};  // its castle, then its first officer
  uint8_t bytes[16] = {};
  int32_t value1 = -1;
  int32_t value2 = 0;                   // two 16-bit halves
  bushou* officer2 = nullptr;
  kind13* link = nullptr;
};

// Kind 14 (241): tactics.
class senpou : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 241;
  int32_t GetKind() const override { return 14; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(id) <= 240; }
  const char16_t* GetName() const override;
  void Reset();
  // The 16-bit id when it lies in 0-240, else -1.
  int32_t GetId() const { return id >= 0 && id <= 240 ? id : -1; }

  // The texts beside the name, by message base (downloadable tactics
  // 190-239 from the play data); the empty text outside 0-240.
  const char16_t* GetNameText2() const;
  const char16_t* GetShortText() const;
  const char16_t* GetComment() const;
  const char16_t* GetDescription() const;
  // Effect entry n (0 or 1); any other n gives effect 0.
  const int16_t* GetEffect(int32_t n) const { return effects[n == 1 ? 1 : 0]; }

  int16_t id = -1;
  int16_t values[6] = {0, 0, -1, -1, -1, -1};
  int16_t effects[2][4] = {{-1, 0, 0, 0}, {-1, 0, 0, 0}};  // kind, value, amount, value
  int16_t flags = 0;  // bit 1: an old stream's records 150-163
};

// Kind 17 (1,000): officer-to-lord records with a type and an expiry.
class kind17 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 1000;
  int32_t GetKind() const override { return 17; }
  bool Serialize(SaveArchive& archive) override;
  bool IsValid() const override;
  void Reset();
  // Clears the two references and the value.
  void ClearLinks();
  // The kind-18 record its reference names; null above 19 (unsigned).
  kind18* GetKind18Record() const;
  int32_t GetIndex() const;
  // Days from today to its first date, 0 once it has passed; -1
  // (DaysUntilDate) or the largest int32 (DaysLeft) when it is not valid.
  int32_t DaysUntilDate() const;
  int32_t DaysLeft() const;

  bushou* officer = nullptr;
  bushou* lord = nullptr;
  int64_t value = 0;
  int16_t type = -1;
  GameDate dates[2];              // the second is the expiry
  int16_t kind18_ref = -1;        // kind-18 record, read unsigned
};

// Kind 18 (20): agreement types.
class kind18 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 20;
  int32_t GetKind() const override { return 18; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return true; }
  void Reset() { value = 0; }
  int32_t GetIndex() const;

  int32_t value = 0;
};

// Kind 19 (500): court titles (a smaller grade is a higher title).
class title : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 500;
  int32_t GetKind() const override { return 19; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(id) <= 270; }
  const char16_t* GetName() const override;
  void Reset();

  int16_t id = -1;
  uint8_t grade = 0;
  int16_t value = 0;
  uint8_t byte2 = 0;
  bushou* holder = nullptr;
  bushou* previous = nullptr;
};

// Kind 20 (500): posts.
class kind20 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 500;
  int32_t GetKind() const override { return 20; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(id) < 100; }
  const char16_t* GetName() const override;
  void Reset();

  int16_t id = -1;
  uint8_t level = 0;              // type level 0-7
  int16_t value = 0;
  uint8_t byte2 = 0;
  kuni* home = nullptr;
  region* home_region = nullptr;
  daimyou* holder = nullptr;
  daimyou* granter = nullptr;
  GameDate term;
};

// Kind 21 (800): retainer proposals in play.
class kind21 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 800;
  int32_t GetKind() const override { return 21; }
  bool Serialize(SaveArchive& archive) override;
  bool IsValid() const override { return true; }
  void Reset();

  // ---- As the retainer proposal ----
  // The officer who presents and carries it out (null: a free record), its
  // corps while the reference is alive, its type id (block_key), integer
  // parameter n (block, -1 outside 0-4), the object kind of target list n
  // (values3, -1 outside 0-2: 0 officer, 1 clan, 2 corps, 3 unit, 4
  // castle, 5 district, 6 treasure, 7 tribe, 8 district link) and the
  // first index of target list n (false for an empty list or n outside
  // 0-2).
  bushou* GetAdviser() const { return officer; }
  gundan* GetCorps() const;
  int32_t GetTypeId() const { return block_key; }
  int32_t GetParam(int32_t n) const { return static_cast<uint32_t>(n) < 5 ? block[n] : -1; }
  int32_t GetListKind(int32_t n) const { return static_cast<uint32_t>(n) < 3 ? values3[n] : -1; }
  bool GetListFront(int32_t n, int32_t* out) const;

  GameDate dates[2];
  bushou* officer = nullptr;
  WeakRef<gundan> corps;
  uint16_t small_u16 = 65535;
  uint8_t small_bytes[3] = {0, 0, 0};
  uint8_t small_tail = 255;
  vlib::obj_list<const void*> lists[3];
  // The stream's further fields.
  uint16_t value_b = 0;
  uint16_t value_c = 0;
  int32_t value_d = 0;
  int16_t value_e = 0;
  int16_t values3[3] = {0, 0, 0};
  int16_t block_key = 0;
  int32_t block[5] = {0, 0, 0, 0, 0};
  uint32_t flags = 0;
};

// The retainer proposal is the record of kind 21.
using SubmitRecord = kind21;

// Kind 22 (100).
class kind22 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 100;
  int32_t GetKind() const override { return 22; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(id) < 102; }
  void Reset();

  int16_t id = -1;
  int16_t value = -1;
  int16_t pairs[8][2] = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
  int32_t tail = 0;
  int16_t value_d = 0;
};

// Kind 24 (30).
class kind24 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 30;
  int32_t GetKind() const override { return 24; }
  bool Serialize(SaveArchive& archive) override;
  bool IsValid() const override { return district != nullptr; }
  // Clears the three references and sets both 32-bit values to -1.
  void PostLoad() override;
  void Reset();

  province* district = nullptr;
  daimyou* clans[2] = {nullptr, nullptr};
  int32_t value1 = -1;
  GameDate dates[2];
  int32_t value2 = 0;
  vlib::ptr_list<const void*> lists[4];
  int64_t tail[2] = {0, 0};
};

// Kinds 25 (4) and 26 (15).
class kind25 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 4;
  int32_t GetKind() const override { return 25; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(id) < 4; }
  const char16_t* GetName() const override;
  void Reset() { id = -1; }

  int16_t id = -1;
  int16_t values[7] = {};
};

class kind26 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 15;
  int32_t GetKind() const override { return 26; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(id) <= 10; }
  const char16_t* GetName() const override;
  void Reset() { id = -1, value64 = -1, value = -1; }

  int16_t id = -1;
  int64_t value64 = -1;
  int16_t value = -1;
  int16_t values_a[4] = {};
  int16_t values_b[4] = {};
};

// Kind 27 (30): field-battle stages. Their fixed data comes from the
// battlefield table file, 498 bytes a record; saves carry nothing.
class battlefield : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 30;
  static constexpr uint32_t kStreamBytes = 498;
  struct Group {
    int16_t a[8];
    int32_t b[12];
    int16_t c[8];
  };
  int32_t GetKind() const override { return 27; }
  bool IsValid() const override { return static_cast<uint16_t>(header[0]) < 30; }
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override { return NoPass(archive); }
  // Nine i16, then six groups of eight i16, twelve i32 and eight i16.
  bool SerializeFixedData(SaveArchive& archive) override;
  void PostLoadForward() override {}
  const char16_t* GetName() const override;

  int16_t header[9] = {-1, 0, 0, 0, 0, 0, 0, 0, 0};  // header[0] is the id
  Group groups[6] = {};
};

// Kind 28 (100).
class kind28 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 100;
  int32_t GetKind() const override { return 28; }
  bool Serialize(SaveArchive& archive) override;
  bool IsValid() const override { return second != nullptr; }
  void Reset();

  GameDate date;
  int16_t value = -1;
  void* first = nullptr;
  void* second = nullptr;
  vlib::obj_list<const void*> lists[3];
  int16_t block_key = 0;
  int32_t block[5] = {0, 0, 0, 0, 0};
  int16_t value_c = 0;
  int32_t value_d = 0;
  int16_t value_e = 0;
  int16_t value_f = 0;
  uint16_t flags = 0;
};

// Kind 29 (500): proposal types, indexed by a proposal's type id.
class kind29 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 500;
  int32_t GetKind() const override { return 29; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return id >= 0; }
  void Reset();

  int16_t id = -1;
  int16_t values16[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t values32[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int32_t count = 65535;
  uint8_t tail = 255;
  // The fixed data's fields as the stream moves them.
  struct Fixed {
    int16_t b = 0, c = 0, triple[3] = {}, d = 0, e = 0, f = 0;
    int32_t g = 0;
    int16_t h = 0, i = 10, j = 10;
    int32_t k = 0;
    int16_t l = 0, m = 0, groups[5][5] = {}, n = -1, o = -1, three[3] = {-1, -1, -1};
    uint8_t bytes3[3] = {255, 255, 255};
    uint8_t p = 0, q = 0;
    uint32_t flags = 0;
  } fixed;
  int16_t save_values[6] = {};
};

// Kind 30 (32).
class kind30 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 32;
  int32_t GetKind() const override { return 30; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return true; }
  void Reset() { value = 0; }

  int32_t value = 0;
};

// Kind 31 (5).
class kind31 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 5;
  int32_t GetKind() const override { return 31; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return values[0] >= 0 && values[2] >= 0 && values[4] >= 0; }
  const char16_t* GetName() const override;
  // The second text: message 21050 + position.
  const char16_t* GetSecondName() const;
  void Reset();

  int32_t values[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // four 64-bit values
  int32_t value = -1;
  int64_t tail[3] = {0, 0, 0};
  int16_t blocks[3][6] = {};
  senpou* tactics[3] = {};
};

// Kind 32 (1,000): event states.
class kind32 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 1000;
  int32_t GetKind() const override { return 32; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(id) < 799; }
  const char16_t* GetName() const override;
  void Reset();

  // ---- As the world's record of one historical event ----
  // The first flag word (flags: bit 0 disabled and never listed, bits 3-4
  // the record's kind, bits 5 and 6 the proposal marks) and the second
  // (value_g: bit 0 inactive, bit 1 occurred, bit 2 impossible).
  bool IsEnabled() const { return (flags & 1u) == 0; }
  int32_t GetRecordKind() const { return (flags >> 3) & 3; }
  bool IsActive() const { return (value_g & 1) == 0; }
  bool HasOccurred() const { return (value_g & 2) != 0; }
  bool IsImpossible() const { return (value_g & 4) != 0; }
  void SetActive(int32_t on);
  void SetOccurred(int32_t on);
  void SetImpossible(int32_t on);
  // Clan slot i (0-7); null outside.
  daimyou* GetClan(int32_t i) const;
  // With a clan: one of the eight slots holds it; with none: all eight are
  // empty.
  bool ConcernsClan(const daimyou* clan) const;
  // Bit i of the statement-result mask (value2); 0 for i of 64 or more.
  int32_t TestCarriedOut(int32_t i) const;
  void SetCarriedOut(int32_t i, int32_t on);
  // Appends a dependent to the record's dependents list (list) when both
  // are valid, different and it is not listed yet.
  static void AddDependent(kind32* record, kind32* dependent);

  int16_t id = -1;
  GameDate date;
  uint8_t bytes[64] = {};  // the eight clan slots
  int64_t values[3] = {0, 0, 0};
  int16_t value = 0;
  uint8_t byte = 255;
  int64_t value2 = 0;
  vlib::ptr_list<const void*> list;
  int64_t value3 = 0;
  int16_t value_b = 0;
  bushou* officers[3] = {};
  int16_t value_c = 0;
  uint16_t flags = 0;
  int16_t value_g = 0;
};

// The event record is the record of kind 32.
using EventRecord = kind32;

// Kind 33 (50): policies.
class seisaku : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 50;
  struct Level {
    int16_t effect[4] = {-1, -1, -1, -1};
    int16_t value[4] = {0, 0, 0, 0};
    uint8_t small[4] = {0, 0, 0, 0};
    int16_t pair[2] = {0, 0};
    int16_t last = 0;
  };
  int32_t GetKind() const override { return 33; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<int8_t>(id) >= 0; }
  const char16_t* GetName() const override;
  void Reset();
  int32_t GetIndex() const;
  // Its top defined level recomputed.
  void RecomputeMaxLevel();

  uint8_t byte0 = 0;
  uint8_t id = 255;
  uint8_t bytes[2] = {255, 0};
  Level levels[5];
  uint8_t tail = 255;
};

// Kind 34 (5,000): links between two districts.
class kind34 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 5000;
  int32_t GetKind() const override { return 34; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override;
  // Message 26045 with the names of its two districts.
  const char16_t* GetName() const override;
  void Reset();

  province* ends[2] = {nullptr, nullptr};
  int64_t value = -1;
  int16_t flags = 0;  // bit 0: cut
  int32_t value_a = 0;
  int16_t value_b = 0;
  int16_t value_c = 0;
};

// Kind 35 (350): engagements (unit groups), handed out during play.
class kind35 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 350;
  int32_t GetKind() const override { return 35; }
  bool Serialize(SaveArchive& archive) override;
  bool IsValid() const override { return serial != 0 && values[0] >= 0 && values[1] >= 0; }
  void Reset();

  int32_t values[2] = {-1, -1};  // its map cell
  std::list<WeakRef<unit>> sides[2];
  province* district = nullptr;
  uint8_t flags = 0;
  uint32_t serial = 0;
  uint32_t save_serial = 0;
  // Not stored: 1 while its daily clash runs, and a refresh asked for
  // meanwhile (run when the clash ends).
  int32_t busy = 0;
  int32_t follow_up = 0;
};

// Kind 36 (100): settlement types.
class settlement : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 100;
  int32_t GetKind() const override { return 36; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(type) < 20; }
  const char16_t* GetName() const override;
  void Reset();
  int32_t GetIndex() const;
  // The plain description of the type (not built yet: the empty text).
  const char16_t* GetPlainText() const;
  // What the type would bring the district, composed for the screens
  // (settlement_info.cpp): the food and soldiers, the commerce, the type's
  // category and its two effects, in the message the two flags choose.
  // The plain description without a valid district or for a type of
  // category 3; the empty text for an invalid type.
  const char16_t* BuildInfoText(const province* district, int32_t detailed, int32_t second) const;

  int16_t value0 = 0;
  int16_t type = -1;  // the category, 0-19
  uint8_t flags = 0;
  int32_t value1 = 0;
  uint8_t byte2 = 0;
  int32_t effects[2] = {-1, -1};
  uint16_t state = 0;
  uint8_t value_b = 0;
  int16_t value_c = 1000;
  int16_t value_d = 10;
  uint8_t value_e = 30;
  uint8_t value_f = 255;
  uint8_t value_g = 0;
  uint8_t two_bytes[2] = {0, 0};
  int16_t two_values[2] = {0, 0};
};

// Kind 37 (50): facility types.
class facility : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 50;
  int32_t GetKind() const override { return 37; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(id) < 50 && first != 0; }
  const char16_t* GetName() const override;
  void Reset();

  int16_t id = -1;
  uint64_t first = 0;  // must be set for a valid record
  int16_t value = -1;
  uint8_t max_level = 255;
  uint8_t bytes[20] = {};
  int32_t value2 = 0;
  uint8_t tail = 0;
  int16_t values3[3] = {};
  int16_t values15[15] = {};
  int16_t values_a[5] = {};
  int32_t values_b[5] = {};
  int32_t values_c[5] = {};
  uint8_t value_b = 0;
  uint8_t base_level = 0;
  uint8_t value_d = 255;
  int32_t values_d[5] = {};
  uint8_t value_e = 0;
  uint8_t index = 0;
  uint16_t flags = 0;
  uint8_t value_f = 0;
  // Not stored: the build priority ScoreFacilityCandidates last gave it.
  int16_t score = 0;
};

// Kind 38 (8): status ranks.
class mibun : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 8;
  int32_t GetKind() const override { return 38; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint16_t>(id) < 8; }
  const char16_t* GetName() const override;
  void Reset() { id = -1, merit_threshold = 0, command_range = 0, flags = 0; }

  int16_t id = -1;
  int32_t merit_threshold = 0;  // the merit that reaches the rank
  int32_t command_range = 0;
  uint8_t flags = 0;            // bit 0: the rank may hold a castle
  uint16_t max_fiefs = 0;       // the fiefs an officer of the rank may hold
};

// Kind 39 (50): fief-task (district action) types.
class district_action : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 50;
  int32_t GetKind() const override { return 39; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return scope >= 0; }
  const char16_t* GetName() const override;
  void Reset();
  // Its position in the table of task types; -1 outside it.
  int32_t GetIndex() const;

  int16_t scope = -1;          // usage: 0 ordinary, 1 war preparation, other both
  uint16_t grouping_key = 0;
  uint8_t growth_ability = 255;  // 0-3 one ability, 4 the best
  uint8_t byte1 = 255;
  uint8_t merit_argument = 0;
  // Bit 0: offered again while a slot holds it; bit 1: offered in a
  // district without a castle of its own; bit 2: in one with a castle.
  uint8_t offer_flags = 0;
  uint16_t growth_amount = 0;
  uint8_t duration_argument = 0;
  uint8_t byte3 = 0;
  int32_t value1 = -1;
  int16_t value2 = -1;
  int32_t value3 = 65535;
  uint8_t bytes_a[4] = {255, 255, 255, 255};
  uint8_t bytes_b[4] = {255, 255, 255, 255};
};

// Kind 40 (2,400): one per historical officer.
class kind40 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 2400;
  int32_t GetKind() const override { return 40; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return true; }
  // The name of the officer of the same index.
  const char16_t* GetName() const override;
  void Reset() { value = 0; }

  int32_t value = 0;
};

// Kind 41 (20): policy groups, per level 0-4 the monthly upkeep base (A),
// the category value (B), the enactment cost base (C) and the officers a
// level needs. A group exists while the last cost base is not negative.
class kind41 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 20;
  int32_t GetKind() const override { return 41; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return values_c[4] >= 0; }
  void Reset();

  int32_t values_a[5] = {-1, -1, -1, -1, -1};
  int32_t values_b[5] = {-1, -1, -1, -1, -1};
  int32_t values_c[5] = {-1, -1, -1, -1, -1};
  uint8_t five[5] = {};
};

// Kind 42 (255): traits.
class tokusei : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 255;
  int32_t GetKind() const override { return 42; }
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<uint32_t>(id) < 255; }
  const char16_t* GetName() const override;
  void Reset();

  // The six bytes after the id travel with the record's fixed data. The
  // first two share the id's reset (-1); the others hold, in order, the
  // ability the trait is linked to (0-3, other values none), two bytes no
  // rule reads, and the effect a holder of the trait counts for (0-99, the
  // index CountInRefRange sums under).
  static constexpr int32_t kAbilityByte = 2;
  static constexpr int32_t kEffectByte = 5;
  int32_t AbilityIndex() const { return static_cast<int8_t>(six[kAbilityByte]); }
  int32_t EffectKind() const { return six[kEffectByte]; }

  int32_t id = -1;
  uint8_t six[6] = {255, 255, 255, 255, 0, 255};
  uint8_t bytes2[5] = {};  // the effect value at level 0-4
  int8_t level = -1;       // the highest post class at which it is in force
  int64_t linked = 0;
  int16_t value = 0;       // flags: bit 1 stacking, bit 3 left out on request
  int32_t text_index = 0;
  bushou* officer = nullptr;
};

// Kind 43 (1,000): officer remarks.
class kind43 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 1000;
  int32_t GetKind() const override { return 43; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return key >= 0; }
  void Reset();

  uint8_t zeroes[40] = {};
  int16_t key = -1;
  int64_t values[4] = {-1, -1, -1, -1};
  int16_t values16[4] = {-1, -1, -1, -1};
  uint8_t tail = 0;
  int16_t group_keys[3] = {-1, -1, -1};
  int32_t group_values[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
};

// Kind 44 (20): tendencies.
class tendency : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 20;
  int32_t GetKind() const override { return 44; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<int8_t>(id) >= 0; }
  const char16_t* GetName() const override;
  void Reset() { id = 255, bonus = 0, settlement_kind = -1, value = 65535; }

  uint8_t id = 255;
  uint8_t bonus = 0;
  int16_t settlement_kind = -1;
  int32_t value = 65535;
  int16_t value_d = 0;
  int16_t value_e = 0;
};

// Kind 45 (50): lord's-order types.
class lords_order : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 50;
  int32_t GetKind() const override { return 45; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return static_cast<int8_t>(id) >= 0 && value1 > 0; }
  const char16_t* GetName() const override;
  void Reset();

  uint8_t id = 255;       // the in-use byte
  uint8_t auto_flag = 255;
  int16_t value1 = -1;    // above 0 for a valid record
  int16_t value2 = -1;
  int32_t value3 = -1;
  int16_t value4 = -1;
  uint8_t mode = 255;
  uint8_t byte2 = 0;
  int32_t value5 = -1;
  int8_t abilities[3] = {-1, -1, -1};
  uint8_t group = 0;
  int16_t value6 = -156;
  uint8_t tail = 255;
  uint8_t two_bytes[2] = {0, 0};
  int16_t three[3] = {0, 0, 0};
  uint8_t value_h = 0;
  uint8_t value_i = 100;
  uint8_t value_j = 0;
};

// Kinds 46 and 47 (100 each).
class kind46 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 100;
  int32_t GetKind() const override { return 46; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return refs[0] != nullptr; }
  void Reset();

  void* refs[2] = {nullptr, nullptr};
  uint16_t value = 0xFF00;
  uint8_t byte1 = 255;
  int64_t value2 = -1;
  int64_t value3 = 0;
  int64_t value4 = 0;
  int16_t value5 = -1;
  int16_t value6 = -1;
  uint8_t byte2 = 255;
  int32_t value7 = 0;
  int16_t value8 = 0;
  uint8_t value_a = 0;
  uint8_t two_bytes[2] = {0, 0};
  int32_t two_values[2] = {-1, -1};
  bushou* officers[2] = {};
  uint8_t bytes_a[3] = {};
  uint8_t bytes_b[3] = {};
  int16_t three[3] = {};
};

class kind47 : public TableRecord {
 public:
  static constexpr int32_t kCapacity = 100;
  int32_t GetKind() const override { return 47; }
  bool SerializeFixedData(SaveArchive& archive) override;
  bool IsValid() const override { return refs[0] != nullptr && refs[1] != nullptr; }
  void Reset();

  void* refs[2] = {nullptr, nullptr};  // officer, clan
  uint8_t bytes[4] = {};
  int16_t value = 0;
  uint8_t tail = 0;
  int16_t value_a = 0;
};

// Index of a kind-10 record in its table.
int32_t GetKind10Index(const kahou* record);

// The text of a message id (empty when there is none).
const char16_t* RecordMessageText(int32_t id);
