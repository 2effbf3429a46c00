#pragma once
// What the system services ask of the world above them: the loaded game's
// play data (its rule marks, the names the player typed, whether it keeps
// play records), the names of districts and the downloadable message
// files. The world hands its answers down once at start-up; until then
// each answers as without a loaded game (no play data, no names, no
// files).

#include <cstdint>
#include <memory>

#include "game/base/file.h"

class CWorldObject;
class bushou;
class castle;
class daimyou;
class gundan;
class province;
class tribe;
class unit;

// The user-entered name and text lists of the running game, with their
// readings (entries and lengths in the comments of play_data::GetUserText).
enum class UserTextList : int32_t {
  kNameA,      // entries 0-269, 5 units
  kReadingA,   // 13 units
  kNameB,      // 0-199, 5 units
  kReadingB,   // 9 units
  kNameC,      // 0-1999, 5 units
  kReadingC,   // 9 units
  kListD,      // 180-199, 77 units
  kListE,      // 180-199, 8 units
  kReadingE,   // 17 units
  kListF,      // 190-239, 6 units
  kReadingF,   // 12 units
  kListG,      // 190-239, 3 units
  kListH,      // 190-239, 21 units
  kListI,      // 190-239, 41 units
  kListJ,      // 180-254, 5 units
  kReadingJ,   // 11 units
  kListK,      // 180-254, 41 units
};

class SystemWorldLink {
 public:
  virtual ~SystemWorldLink() = default;

  // ---- The loaded game's play data ----
  virtual bool HasPlayData() { return false; }
  // The play data's fixed-rules mark, and under it its rule test and lock.
  virtual bool PlayHasFixedRulesMark() { return false; }
  virtual int32_t PlayFixedRuleTest() { return 0; }
  virtual int32_t PlayRuleLocked() { return 0; }
  // Flag bit 2: a game runs on the map.
  virtual bool PlayFlagBit2() { return false; }
  virtual int32_t PlayAllowsAchievements(int32_t /*lenient*/) { return 0; }
  // False without play data; else the entry of the list in text.
  virtual bool PlayUserText(UserTextList /*list*/, int32_t /*entry*/, const char16_t** /*text*/) { return false; }

  // ---- Districts ----
  // The castle standing in the district, -1 for none.
  virtual int32_t ProvinceCastleIndex(int32_t /*province*/) { return -1; }
  virtual const char16_t* ProvinceDisplayName(int32_t /*province*/) { return u""; }
  virtual const char16_t* ProvinceNameReading(int32_t /*province*/) { return u""; }

  // (The names the bracketed name codes print: InlineNameSource of
  // inline_text.h.)

  // ---- Records named by message tags ----
  // The record's index in its world table; the "none" index of the tag
  // slot when the world does not know it.
  virtual int32_t OfficerIndex(const bushou* /*record*/, int32_t none) { return none; }
  virtual int32_t CastleIndex(const castle* /*record*/, int32_t none) { return none; }
  virtual int32_t ClanIndex(const daimyou* /*record*/, int32_t none) { return none; }
  virtual int32_t CorpsIndex(const gundan* /*record*/, int32_t none) { return none; }
  virtual int32_t UnitIndex(const unit* /*record*/, int32_t none) { return none; }
  virtual int32_t ProvinceIndex(const province* /*record*/, int32_t none) { return none; }
  virtual int32_t TribeIndex(const tribe* /*record*/, int32_t none) { return none; }
  // A valid kind-21 record's index; false when it is not valid.
  virtual bool Kind21Index(const CWorldObject* /*record*/, int32_t* /*index*/) { return false; }
  // The tag slot group of a world object's record kind and its index;
  // false for a kind that has no group.
  virtual bool WorldObjectSlot(const CWorldObject* /*object*/, int32_t* /*group*/, int32_t* /*index*/) { return false; }

  // ---- The object tags of message scripts ----
  // What the selector of a tag shows of the record of the slot group
  // (msgcode::Group) with the slot's value: printed into out (64 units,
  // cleared by the caller), names in the colour the alternate flag picks;
  // answers the tag's value. 0, printing nothing, for a record that is not
  // valid and an unknown selector.
  virtual int32_t ObjectTag(int32_t /*group*/, int32_t /*value*/, uint8_t /*selector*/, int32_t /*altColour*/,
                            char16_t* /*out*/) {
    return 0;
  }
  // The same for a field-battle unit held by a pointer slot.
  virtual int32_t BattleUnitTag(const void* /*unit*/, uint8_t /*selector*/, int32_t /*altColour*/,
                                char16_t* /*out*/) {
    return 0;
  }
  // A script function over world records (existence, kinship and rank
  // tests): its answer for the operands; pointer is the object of pointer
  // slot a for function 140. 0 for an unknown selector.
  virtual int32_t FunctionTag(uint8_t /*selector*/, int32_t /*a*/, int32_t /*b*/, const void* /*pointer*/) {
    return 0;
  }

  // ---- Downloadable message files ----
  // File number of a data-file kind opened for reading (unscrambled); null
  // when there is no such file.
  virtual std::unique_ptr<File> OpenDataFile(int32_t /*kind*/, int32_t /*number*/) { return nullptr; }
};

// The world's answers; the empty ones before the world handed its own down.
SystemWorldLink& SystemWorld();
void SetSystemWorldLink(SystemWorldLink* link);

// The default rows of the options screens' pages, which the options record
// puts back when the player resets a page; the screens hand them down.
struct OptionPageRow {
  int32_t id;
  int32_t value;
  int32_t padOnly;  // applied only while the game pad drives the interface
};

class OptionPagesLink {
 public:
  virtual ~OptionPagesLink() = default;
  // The rows of page 1-4 and their count; null (count 0) when the page has
  // none.
  virtual const OptionPageRow* Defaults(int32_t /*page*/, int32_t* count) {
    if (count != nullptr) *count = 0;
    return nullptr;
  }
  // Whether a row's default applies for the reset mode and variant.
  virtual bool RowApplies(int32_t /*id*/, int32_t /*mode*/, int32_t /*variant*/) { return false; }
};

OptionPagesLink& OptionPages();
void SetOptionPagesLink(OptionPagesLink* link);
