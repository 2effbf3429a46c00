// Feeds arbitrary bytes to the offset-table file and XL table checks, then
// reads the cells and texts the checks let through.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/system/table_file.h"

namespace {

constexpr uint32_t kFirstRecords = 64;

// Reads the first records and the last: a record's cells lie further into
// the block than those of the records before it, so the last one reaches
// farthest. Reading every record of a table of 65,535 records of no bytes
// took a second per input and read the same cells again and again.
void ReadAll(const MsgTable& table) {
  volatile uint32_t sink = 0;
  const uint32_t count = table.GetRecordCount();
  for (uint32_t r = 0; r < count; r = r + 1 == kFirstRecords && count > kFirstRecords ? count - 1 : r + 1) {
    for (uint32_t c = 0; c < table.GetColumnCount() && c < 64; ++c) {
      const auto* cell = static_cast<const uint8_t*>(table.GetCell(r, c));
      if (cell != nullptr) sink = sink + cell[0];
      for (const char16_t* t = table.GetText(r, c); *t != 0; ++t) sink = sink + *t;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so a read past it is caught.
  std::vector<uint8_t> block(data, data + size);
  MsgTable whole;
  whole.Attach(block.data(), block.size());
  ReadAll(whole);
  if (OffsetTableFile::IsValidImage(block.data(), block.size())) {
    uint32_t count;
    __builtin_memcpy(&count, block.data(), 4);
    for (uint32_t i = 0; i < count && i < 16; ++i) {
      uint32_t offset, length;
      __builtin_memcpy(&offset, block.data() + 4 + 8 * i, 4);
      __builtin_memcpy(&length, block.data() + 8 + 8 * i, 4);
      if (uint64_t{offset} + length > size) std::abort();  // the check let a bad entry through
      std::vector<uint8_t> sub(block.begin() + offset, block.begin() + offset + length);
      MsgTable table;
      table.Attach(sub.data(), sub.size());
      ReadAll(table);
    }
  }
  return 0;
}
