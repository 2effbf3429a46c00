#include "game/events/flow_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/file.h"
#include "game/base/log_file.h"
#include "game/data/database/world_database.h"
#include "game/data/files/data_files.h"
#include "game/data/records/play_data.h"
#include "game/data/scenario/scenario_data.h"
#include "game/events/event_manager.h"
#include "game/system/game_options.h"

namespace {

// ---- The whole-file check ----

enum ByteOwner : uint8_t { kFree = 0, kHeader = 1, kEventRecord = 2 };

class FileChecker {
 public:
  FileChecker(const unsigned char* data, uint64_t size, std::string* why) : data_(data), size_(size), why_(why) {}

  bool Run() {
    if (size_ < kFlowHeaderBytes) return Fail("shorter than its header");
    const auto* file = reinterpret_cast<const FlowFile*>(data_);
    if (!file->HasMagic()) return Fail("no \"Z260\" magic");
    const int32_t n = file->eventCount();
    if (n < 0) return Fail("a negative event count");
    const uint64_t tableEnd = kFlowHeaderBytes + 8ull * static_cast<uint64_t>(n);
    if (tableEnd > size_) return Fail("an event table beyond the end of the file");
    owner_.assign(size_, kFree);
    std::fill(owner_.begin(), owner_.begin() + static_cast<int64_t>(tableEnd), kHeader);
    for (int32_t i = 0; i < n; ++i) {
      const int64_t offset = file->EventOffset(i);
      if (offset < 0 || static_cast<uint64_t>(offset) + kFlowEventBytes > size_) {
        return Fail("an event outside the file");
      }
      for (int32_t b = 0; b < kFlowEventBytes; ++b) {
        uint8_t& o = owner_[static_cast<uint64_t>(offset) + b];
        if (o != kFree) return Fail("an event overlapping the header, its table or another event");
        o = kEventRecord;
      }
    }
    for (int32_t i = 0; i < n; ++i) {
      if (!CheckEvent(file->Event(i))) return false;
    }
    return true;
  }

 private:
  bool Fail(const char* text) {
    if (why_ != nullptr) *why_ = text;
    return false;
  }

  // [begin, end) lies in the file and touches no event record.
  bool Free(uint64_t begin, uint64_t end) {
    if (end > size_ || begin > end) return false;
    for (uint64_t b = begin; b < end; ++b) {
      if (owner_[b] == kEventRecord) return false;
    }
    return true;
  }

  bool CheckEvent(const FlowEvent* e) {
    if (e->ownFlag() >= kFlowFiredFlags) return Fail("an event's own flag above 511");
    for (int32_t field : {24, 32}) {
      const int64_t offset = e->Offset(field);
      if (offset == 0) continue;
      if (offset < 0 || static_cast<uint64_t>(offset) >= size_) return Fail("a condition block outside the file");
      if (!CheckCondition(static_cast<uint64_t>(offset), size_, 0)) return false;
    }
    for (int32_t field : {40, 56}) {
      const int32_t count = e->Int(field);
      const int64_t offset = e->Offset(field + 8);
      if (count < 0) return Fail("a negative statement count");
      if (offset == 0) {
        if (count != 0) return Fail("statements counted in a missing list");
        continue;
      }
      if (offset < 0 || static_cast<uint64_t>(offset) >= size_) return Fail("a statement list outside the file");
      if (!CheckStatements(static_cast<uint64_t>(offset), count)) return false;
    }
    return true;
  }

  int32_t Word(uint64_t at) const {
    int32_t v;
    std::memcpy(&v, data_ + at, sizeof v);
    return v;
  }

  // One condition record at `at`, which must end by `end`.
  bool CheckCondition(uint64_t at, uint64_t end, int32_t depth) {
    if (at + 8 > end || !Free(at, at + 8)) return Fail("a condition record outside its block");
    const int32_t opcode = Word(at);
    if (IsConditionGroup(opcode)) {
      if (depth >= kFlowMaxGroupDepth) return Fail("condition groups nested too deep");
      if (at + 16 > end || !Free(at, at + 16)) return Fail("a condition group outside its block");
      const uint32_t members = static_cast<uint32_t>(Word(at + 8));
      const uint64_t areaEnd = at + 16 + 4ull * static_cast<uint32_t>(Word(at + 12));
      if (areaEnd > end) return Fail("a condition group's members beyond its block");
      uint64_t p = at + 16;
      for (uint32_t k = 0; k < members; ++k) {
        if (!CheckCondition(p, areaEnd, depth + 1)) return false;
        const uint64_t size = RecordSize(p);
        if (size == 0) break;  // an unknown record: the walk stays on it
        p += size;
      }
      return true;
    }
    const int32_t size = FlowConditionSize(opcode);
    if (size == 0) return true;  // unknown: only opcode and negate flag are read
    if (at + static_cast<uint64_t>(size) > end || !Free(at, at + size)) {
      return Fail("a condition record beyond its block");
    }
    return true;
  }

  uint64_t RecordSize(uint64_t at) const {
    const int32_t opcode = Word(at);
    if (IsConditionGroup(opcode)) return 16 + 4ull * static_cast<uint32_t>(Word(at + 12));
    return static_cast<uint64_t>(FlowConditionSize(opcode));
  }

  bool CheckStatements(uint64_t at, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      if (at + 4 > size_ || !Free(at, at + 4)) return Fail("a statement outside the file");
      const int32_t size = FlowStatementSize(Word(at));
      if (size == 0) return true;  // unknown: the rest of the list repeats it
      if (at + static_cast<uint64_t>(size) > size_ || !Free(at, at + size)) {
        return Fail("a statement beyond the end of the file");
      }
      at += static_cast<uint64_t>(size);
    }
    return true;
  }

  const unsigned char* data_;
  uint64_t size_;
  std::string* why_;
  std::vector<uint8_t> owner_;
};

bool TutorialsOn() { return SystemData::GetInstance().GetCurrentOptions().Get(10) != 0; }

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

// Stores a read and checked buffer in its slot when it is accepted; frees
// it otherwise.
void OfferFile(EventManager* m, void* buffer, uint64_t size, int32_t (&revision)[kFlowSlots],
               bool (&taken)[kFlowSlots], const std::string& name) {
  auto* file = static_cast<FlowFile*>(buffer);
  std::string why;
  if (!CheckFlowFile(buffer, size, &why)) {
    WriteLog(nullptr, "flow file %s refused: %s\n", name.c_str(), why.c_str());
    EventArenaFree(buffer);
    return;
  }
  const int32_t s = file->slot();
  if (s < 0 || s >= kFlowSlots || AcceptFlowFile(m, file, revision[s]) == 0) {
    EventArenaFree(buffer);
    return;
  }
  if (taken[s]) {
    EventArenaFree(m->flowFiles[s]);
  } else {
    ++m->loadedFileCount;
  }
  m->flowFiles[s] = file;
  m->flowFileSizes[s] = size;
  taken[s] = true;
  revision[s] = file->revision();
}

// The whole content of an open file in a new event-arena buffer; null when
// it is empty or cannot be read.
void* ReadWhole(File& file, uint64_t* size) {
  const uint32_t n = file.GetSize();
  if (n == 0) return nullptr;
  void* buffer = EventArenaAlloc(n);
  if (buffer == nullptr) return nullptr;
  if (file.Read(buffer, n) != n) {
    EventArenaFree(buffer);
    return nullptr;
  }
  *size = n;
  return buffer;
}

}  // namespace

bool CheckFlowFile(const void* data, uint64_t size, std::string* why) {
  if (data == nullptr) {
    if (why != nullptr) *why = "no data";
    return false;
  }
  return FileChecker(static_cast<const unsigned char*>(data), size, why).Run();
}

void FlowEvent::Relocate(const void* base) {
  const auto b = reinterpret_cast<uintptr_t>(base);
  for (int32_t field : {24, 32, 48, 64}) {
    const int64_t offset = Offset(field);
    if (offset == 0) continue;
    const uintptr_t p = b + static_cast<uintptr_t>(offset);
    std::memcpy(Bytes() + field, &p, sizeof p);
  }
}

int32_t AcceptFlowFile(EventManager*, const FlowFile* file, int32_t currentRevision) {
  if (file == nullptr || !file->HasMagic()) return 0;
  if (file->revision() <= currentRevision) return 0;
  const int32_t slot = file->slot();
  if (slot < 0 || slot > 30) return 0;
  const play_data* p = PlayData();
  if (p == nullptr || (p->FlowEnableMask() >> slot & 1u) == 0) return 0;
  if ((slot == 16 || slot == 17) && !TutorialsOn()) return 0;
  return 1;
}

void FreeFlowFiles(EventManager* m) {
  if (m == nullptr) return;
  for (int32_t s = 0; s < kFlowSlots; ++s) {
    EventArenaFree(m->flowFiles[s]);
    m->flowFiles[s] = nullptr;
    m->flowFileSizes[s] = 0;
  }
  m->loadedFileCount = 0;
}

void ScanFlowScripts(EventManager*, std::vector<std::string>& out) {
  std::string folder = ScenarioGameFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string pattern = folder + "FLOW/*.bsf";
  std::replace(pattern.begin(), pattern.end(), '\\', '/');
  FileFinder finder;
  std::vector<std::string> found;
  if (finder.FindFirst(pattern.c_str())) {
    bool more;
    do {
      more = finder.FindNext();
      if (!finder.IsDotEntry() && !finder.IsDirectory()) {
        std::string path = finder.GetFilePath();
        std::replace(path.begin(), path.end(), '\\', '/');
        found.push_back(path);
      }
    } while (more);
  }
  std::sort(found.begin(), found.end());
  out.insert(out.end(), found.begin(), found.end());
}

void LoadFlowScripts(EventManager* m) {
  if (m == nullptr) return;
  FreeFlowFiles(m);
  int32_t revision[kFlowSlots];
  bool taken[kFlowSlots] = {};
  std::fill(std::begin(revision), std::end(revision), -1);

  std::vector<std::string> paths;
  ScanFlowScripts(m, paths);
  for (const std::string& path : paths) {
    File file;
    if (!file.Open(path.c_str(), 17)) continue;
    uint64_t size = 0;
    void* buffer = ReadWhole(file, &size);
    file.Close();
    if (buffer != nullptr) OfferFile(m, buffer, size, revision, taken, path);
  }

  for (int32_t k = 18; k <= 29; ++k) {
    DataFilePath where;
    if (!GetFlowScriptFilePath(where, k) || !FileExistsUtf8(where.path.c_str())) continue;
    DataFileStream stream;
    if (!stream.OpenWithKey(where.path.c_str(), &where.key, 0, 1)) continue;
    uint64_t size = 0;
    void* buffer = ReadWhole(stream, &size);
    stream.Close();
    if (buffer != nullptr) OfferFile(m, buffer, size, revision, taken, where.path);
  }

  for (int32_t s = 0; s < kFlowSlots; ++s) {
    FlowFile* file = m->flowFiles[s];
    if (file == nullptr) continue;
    for (int32_t i = 0; i < file->eventCount(); ++i) {
      FlowEvent* e = file->Event(i);
      e->Relocate(file);
      e->SetInt(0, s);
      if (e->kind() >= 0 && e->kind() < 8) {
        m->kindEvents[e->kind()].InsertByPriority(e);
        m->allEvents.InsertByPriority(e);
      }
    }
  }
  for (EventList& list : m->kindEvents) list.DropFiredEvents(m);
  if (!TutorialsOn()) m->progressFlags |= 1u;
}
