#pragma once
// Flow script files ("FLOW/*.bsf" and the downloadable "sf_" files): the
// historical events, tutorials and story branches of the game. A file is
// read whole into one buffer and used in place: a header ("Z260",
// revision, slot, event count), a table of 64-bit event offsets, and the
// events with their condition blocks and statement lists. After the file
// has been checked whole, the loader turns each event's four offsets into
// pointers (FlowEvent::Relocate) and writes the slot it is kept in into
// each event.
//
// Header (little-endian):
//   0  "Z260"           magic
//   4  int32            revision (a file replaces a slot's file only with a
//                       greater revision)
//   8  int32            slot, 0-30
//   12 int32            not read
//   16 int32            n, the number of events
//   20 n x int64        offset of each event from the start of the file
// Event (72 bytes at its offset):
//   0  int32 slot (written by the loader)   4  int32 own flag (0-511, <0 none)
//   8  int32 trigger kind 0-7               12 int32 not read
//   16 uint32 priority                      20 int32 not read
//   24 int64 condition block 1 (0 none)     32 int64 condition block 2
//   40 int32 statements in list A           44 int32 not read
//   48 int64 statement list A               56 int32 statements in list B
//   60 int32 not read                       64 int64 statement list B

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/events/flow_records.h"

class EventManager;
class kind32;

constexpr char kFlowMagic[4] = {'Z', '2', '6', '0'};
constexpr int32_t kFlowHeaderBytes = 20;
constexpr int32_t kFlowEventBytes = 72;
constexpr int32_t kFlowSlots = 32;
constexpr int32_t kFlowFiredFlags = 512;
// Condition groups nest at most this deep; a file that nests deeper is
// refused (the evaluator recurses once per level).
constexpr int32_t kFlowMaxGroupDepth = 32;

// One event of a loaded file, read in place.
struct FlowEvent {
  int32_t Int(int32_t byte) const {
    int32_t v;
    std::memcpy(&v, Bytes() + byte, sizeof v);
    return v;
  }
  void SetInt(int32_t byte, int32_t v) { std::memcpy(Bytes() + byte, &v, sizeof v); }
  int64_t Offset(int32_t byte) const {
    int64_t v;
    std::memcpy(&v, Bytes() + byte, sizeof v);
    return v;
  }
  const void* Pointer(int32_t byte) const {
    const void* p;
    std::memcpy(&p, Bytes() + byte, sizeof p);
    return p;
  }

  int32_t slot() const { return Int(0); }
  int32_t ownFlag() const { return Int(4); }
  int32_t kind() const { return Int(8); }
  uint32_t priority() const { return static_cast<uint32_t>(Int(16)); }
  // After relocation: the blocks and lists (null for none).
  const FlowCondition* block1() const { return static_cast<const FlowCondition*>(Pointer(24)); }
  const FlowCondition* block2() const { return static_cast<const FlowCondition*>(Pointer(32)); }
  uint32_t countA() const { return static_cast<uint32_t>(Int(40)); }
  const FlowStatement* listA() const { return static_cast<const FlowStatement*>(Pointer(48)); }
  uint32_t countB() const { return static_cast<uint32_t>(Int(56)); }
  const FlowStatement* listB() const { return static_cast<const FlowStatement*>(Pointer(64)); }

  // Adds base to each of the four offset fields that is not 0, making
  // them pointers. Used by the loaders of this format, once per event.
  void Relocate(const void* base);
  // -1 when block 1 is false, 1 when block 1 holds and block 2 does not,
  // 0 when both hold (a missing block holds). Sets no evaluating event.
  static int32_t SelectBranch(const FlowEvent* event);
  // A statement 1900 in list A or B.
  static int32_t HasWorldChangeStatement(const FlowEvent* event);
  // A statement 1900 whose first operand is the group in list A or B.
  static int32_t HasStoryGroupStatement(const FlowEvent* event, int32_t group);
  // Block 1 holds, at any depth of its groups, an un-negated condition
  // 350; 1 also for a block that is a single record and for no block.
  static int32_t HasOpeningCheckCondition(const FlowEvent* event);
  // The event record that the first statement 120 of list A names, when
  // it is valid; null otherwise.
  static kind32* GetSubjectRecord(const FlowEvent* event);

 private:
  unsigned char* Bytes() { return reinterpret_cast<unsigned char*>(this); }
  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(this); }
};

// The header of a loaded file.
struct FlowFile {
  int32_t Int(int32_t byte) const {
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(this) + byte, sizeof v);
    return v;
  }
  bool HasMagic() const { return std::memcmp(this, kFlowMagic, 4) == 0; }
  int32_t revision() const { return Int(4); }
  int32_t slot() const { return Int(8); }
  int32_t eventCount() const { return Int(16); }
  // The offset of event i as stored (before loading) in the table.
  int64_t EventOffset(int32_t i) const {
    int64_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(this) + kFlowHeaderBytes + 8 * i, sizeof v);
    return v;
  }
  // Event i of a loaded file (its table entry read as an offset from the
  // file's start).
  FlowEvent* Event(int32_t i) {
    return reinterpret_cast<FlowEvent*>(reinterpret_cast<unsigned char*>(this) + EventOffset(i));
  }
  const FlowEvent* Event(int32_t i) const {
    return reinterpret_cast<const FlowEvent*>(reinterpret_cast<const unsigned char*>(this) + EventOffset(i));
  }
};

// Checks a whole file image before anything of it is used: the magic, the
// event table inside the file, every event record inside the file and apart
// from the header, the table and every other event, every block and list
// offset and count, and every condition and statement record inside the
// file (and inside its group) without touching an event record. On failure
// returns false and, when why is given, says what was wrong.
bool CheckFlowFile(const void* data, uint64_t size, std::string* why = nullptr);

// The whole load of the flow scripts into the manager: the files of the
// game folder's "FLOW" folder and the downloadable flow files, one per
// slot (the greatest revision wins), relocated and filed into the event
// lists; then the fired events leave their kind lists, and with tutorials
// off progress bit 0 is set.
void LoadFlowScripts(EventManager* manager);
// The full paths of the "FLOW/*.bsf" files of the game folder, in name
// order (so that equal revisions are settled the same way every run).
void ScanFlowScripts(EventManager* manager, std::vector<std::string>& out);
// 1 when the file may be stored in its slot: the magic, a revision above
// currentRevision, a slot 0-30 that the play data's flow enable mask
// enables, and for slots 16 and 17 tutorials on.
int32_t AcceptFlowFile(EventManager* manager, const FlowFile* file, int32_t currentRevision);
// Every loaded file buffer freed; the slots empty.
void FreeFlowFiles(EventManager* manager);
