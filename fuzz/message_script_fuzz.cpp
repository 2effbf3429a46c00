// Runs arbitrary bytes as compiled messages: the input is split into two
// segments of a message file, and a message of each segment is run and
// evaluated with a few argument slots set.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/system/msg_tag_expander.h"

namespace {

void PutLe32(std::vector<uint8_t>* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 20)) return 0;
  const uint8_t choice = data[0];
  const size_t split = 1 + (size - 1) / 2;
  const size_t sizes[2] = {split - 1, size - split};
  std::vector<uint8_t> image;
  PutLe32(&image, 2);
  PutLe32(&image, 20);
  PutLe32(&image, static_cast<uint32_t>(sizes[0]));
  PutLe32(&image, static_cast<uint32_t>(20 + sizes[0]));
  PutLe32(&image, static_cast<uint32_t>(sizes[1]));
  image.insert(image.end(), data + 1, data + size);

  static MsgTagExpander* expander = new MsgTagExpander;
  if (!expander->AttachImage(image.data(), image.size())) std::abort();
  expander->Reset();
  expander->SetNumber5(-5, 0, 7, 2147483647, 1);
  expander->SetString(u"name", 0);
  expander->SetCastleIndex(3, 0);
  expander->use_fixed_seed = choice & 1;

  const uint32_t numbers[2] = {static_cast<uint32_t>(choice % 8), 10000u + (choice >> 5)};
  for (uint32_t number : numbers) {
    const char16_t* text = expander->Run(number);
    if (text != expander->Output() || expander->OutputCount() > 2047) std::abort();
    size_t n = 0;
    while (text[n] != 0) {
      if (++n >= MsgScriptReader::kOutputUnits) std::abort();
    }
    expander->Evaluate(number);
  }
  expander->Release();
  return 0;
}
