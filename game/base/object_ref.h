#pragma once
// The typed reference of the strategy layer: a kind and a payload that is a
// target pointer with the target's serial, or a small place value. Every
// kind-dependent answer goes through the stateless descriptor of the kind,
// which the kind's owner hands down at start-up (the rules the world's
// kinds, the field battle and the AI theirs); until then a kind answers as
// the empty reference. A reference owns nothing and is copied freely.

#include <cstddef>
#include <cstdint>
#include <cstring>

class SaveArchive;
class bushou;
class castle;
class daimyou;
class gundan;
class province;
class tribe;
class unit;
class ninmu;
class kahou;
class title;
class kind20;
class kind21;
class kind34;
class kind35;
class gaikou_relation;
class CWorldObject;
struct LordsOrderSlot;

// Map cell grid coordinates; (-1, -1) is no cell.
struct MapCell {
  int32_t x = -1;
  int32_t y = -1;
};

enum class ObjectRefKindId : int32_t {
  None = 0,
  Officer = 1,
  Castle = 2,
  Unit = 3,
  Duty = 4,
  Clan = 5,
  Corps = 6,
  BattleUnit = 7,
  BattleObject = 8,
  Province = 9,
  MapCellPtr = 10,
  Untyped = 11,
  Proposal = 12,
  WorldObject = 14,
  Tribe = 15,
  RecordKind10 = 17,
  RecordKind19 = 18,
  Engagement = 19,
  RecordKind34 = 20,
  ProvinceSlot = 21,
  Relation = 22,
  RecordKind20 = 23,
  ProvinceMark = 24,
  LordsOrderSlot = 25,
};

struct ObjectRef {
  struct Target {
    void* pointer;
    uint32_t serial;
  };
  // Kind 21: a district index and a slot number.
  struct Slot {
    uint16_t district;
    uint16_t slot;
  };
  // Kind 24: a district index, a sub-kind, one more byte and a text.
  struct Mark {
    uint16_t district;
    uint8_t subKind;
    uint8_t extra;
    const char16_t* text;
  };

  int32_t kind;
  union {
    Target target;
    Slot slot;
    Mark mark;
  };

  // The empty reference: kind 0 with the whole payload zero.
  ObjectRef() { std::memset(static_cast<void*>(this), 0, sizeof *this); }
  ObjectRef(const ObjectRef& other) { std::memcpy(static_cast<void*>(this), &other, sizeof *this); }
  ObjectRef& operator=(const ObjectRef& other) {
    std::memmove(static_cast<void*>(this), &other, sizeof *this);
    return *this;
  }

  void Clear() { *this = ObjectRef(); }
  void Assign(const ObjectRef& other) { *this = other; }
  void Copy(const ObjectRef& other) { *this = other; }
  // Copies the pointed-to reference; the empty reference for null.
  void CopyFrom(const ObjectRef* other) { *this = other != nullptr ? *other : ObjectRef(); }

  ObjectRefKindId Kind() const { return static_cast<ObjectRefKindId>(kind); }

  // Setters: each first empties the reference; a null object leaves it
  // empty. The weak kinds also keep the target's live serial.
  void SetOfficer(bushou* object);
  void SetCastle(castle* object);
  void SetUnit(unit* object);
  void SetDuty(ninmu* object);
  void SetClan(daimyou* object);
  void SetCorps(gundan* object);
  void SetBattleUnit(void* object);
  void SetProvince(province* object);
  void SetProposal(kind21* object);
  void SetTribe(tribe* object);
  void SetRecordKind10(kahou* object);
  void SetRecordKind19(title* object);
  void SetEngagement(kind35* object);
  void SetRecordKind34(kind34* object);
  void SetRelation(gaikou_relation* object);
  void SetLordsOrderSlot(::LordsOrderSlot* object);
  // Value kinds: stored as given, without a test.
  void SetProvinceSlot(uint16_t district, uint16_t slotNumber);
  void SetProvinceMark(uint16_t district, uint8_t subKind, uint8_t extra, const char16_t* text);
  // A unit given through its map-object side. Null empties the reference.
  void SetUnitFromMapObject(unit* object);

  bool IsNull() const;
  bool IsValid() const;
  // The target as a plain pointer; null when absent or stale.
  void* GetPointer() const;
  const char16_t* GetNameText() const;
  int32_t GetId() const;
  castle* GetCastle() const;
  gundan* GetCorps() const;
  daimyou* GetClan() const;
  province* GetProvince() const;
  MapCell GetMapCell() const;
  // Writes x, height, z, 1 into out; out stays as it was when there is no
  // point.
  void GetWorldPoint(float out[4]) const;
  bool IsOnMap() const;
  // Units only: the corps the unit answers to and the clan that owns it.
  gundan* GetCommandCorps() const;
  daimyou* GetOwnerClan() const;
  // Kind 3 / kind 4 while the reference is live, else null.
  unit* GetUnit() const;
  ninmu* GetDuty() const;
  // The district reference of this reference (kind 9, empty when there is
  // no district) and its castle reference (kind 2).
  ObjectRef GetProvinceRef() const;
  ObjectRef GetCastleRef() const;
  // Runs the kind's hook on a reference just loaded.
  void AfterLoad();

  // Stored form: int32 kind, then the kind's payload. True while the
  // archive has counted no error.
  bool Serialize(SaveArchive& archive);
};

static_assert(sizeof(ObjectRef) == 24, "a reference is 24 bytes");
static_assert(offsetof(ObjectRef, target) == 8, "the payload follows the kind");

bool operator==(const ObjectRef& a, const ObjectRef& b);
inline bool operator!=(const ObjectRef& a, const ObjectRef& b) { return !(a == b); }
// Orders by target address only (null lowest); the kinds are not compared.
bool operator<(const ObjectRef& a, const ObjectRef& b);

// Follows references from one record to another (an officer's location,
// a clan's lord) while fewer than kMaxDepth such steps are open, so that
// references that lead in a circle (as a damaged save can make them) end
// instead of recursing without bound.
class ReferenceWalk {
 public:
  static constexpr int32_t kMaxDepth = 16;
  ReferenceWalk() : allowed_(depth_ < kMaxDepth) { ++depth_; }
  ~ReferenceWalk() { --depth_; }
  ReferenceWalk(const ReferenceWalk&) = delete;
  ReferenceWalk& operator=(const ReferenceWalk&) = delete;
  bool Allowed() const { return allowed_; }

 private:
  static thread_local int32_t depth_;
  bool allowed_;
};

// The stateless descriptor of one kind. Its operations expect a reference
// that is not null; callers go through ObjectRef.
class ObjectRefKind {
 public:
  virtual ~ObjectRefKind() = default;
  virtual const char16_t* GetNameText(const ObjectRef& ref) const;
  virtual castle* GetCastle(const ObjectRef& ref) const;
  virtual MapCell GetMapCell(const ObjectRef& ref) const;
  virtual void GetWorldPoint(const ObjectRef& ref, float out[4]) const;
  virtual gundan* GetCorps(const ObjectRef& ref) const;
  virtual daimyou* GetClan(const ObjectRef& ref) const;
  virtual gundan* GetCommandCorps(const ObjectRef& ref) const;
  virtual daimyou* GetOwnerClan(const ObjectRef& ref) const;
  virtual province* GetProvince(const ObjectRef& ref) const;
  virtual int32_t GetId(const ObjectRef& ref) const;
  virtual void Serialize(ObjectRef& ref, SaveArchive& archive) const;
  virtual void AfterLoad(ObjectRef& ref) const;
  virtual bool Equals(const ObjectRef& a, const ObjectRef& b) const;
  virtual bool IsValid(const ObjectRef& ref) const;
  virtual bool IsNull(const ObjectRef& ref) const;
  virtual bool IsOnMap(const ObjectRef& ref) const;
  virtual void* GetPointer(const ObjectRef& ref) const;
  // The weak kinds: the serial the target carries now (0 for the others).
  virtual uint32_t SerialOf(const void* object) const;
  // The unit kind: whether a map object given as a unit is an army unit.
  virtual bool IsArmyUnit(const void* object) const;
};

constexpr int32_t kObjectRefKindCount = 26;

// The owner of a kind registers its descriptor once at start-up (null
// restores the empty one); numbers outside 0-25 are ignored.
void SetObjectRefKind(int32_t kind, const ObjectRefKind* descriptor);
// The descriptor of a kind; the empty descriptor for a number that is not
// a kind (13, 16, negative, above 25) and for a kind not registered.
const ObjectRefKind& GetObjectRefKind(int32_t kind);
