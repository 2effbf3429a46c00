// Writes the seed corpus of message_script_fuzz into <folder>/message_script_fuzz/:
// compiled messages laid out as that target reads its input (a choice byte,
// then the two segments' bytes, split in the middle).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/msgc/message_compiler.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "message_script_fuzz";
  std::filesystem::create_directories(folder);
  const char* sources[] = {
      "plain text",
      "{num0} koku, {num1.4}, {str0}",
      "{if num0 > 1 && num2 < 5 || num3}yes{end}no",
      "{select num2}a{or}b{or}{if 1}c{end}d",
      "{set num9 = num0 * 3 + 1}{num9}{return num9 - 2}",
      "{colour A}{officer0.3}{/colour}{castle0.2}{random(6)}{percent(50)}{fn.=(1, 2)}",
      "<{call 1}>{jump 10000}",
  };
  int n = 0;
  for (const char* source : sources) {
    std::map<uint32_t, msgc::Bytes> messages;
    std::string error;
    if (!msgc::CompileMessageUtf8(source, &messages[0], &error)) return 1;
    if (!msgc::CompileMessageUtf8("called {num0}", &messages[1], &error)) return 1;
    if (!msgc::CompileMessageUtf8(source, &messages[10000], &error)) return 1;
    std::vector<msgc::Bytes> segments;
    if (!msgc::BuildSegments(messages, &segments, &error) || segments.size() != 2) return 1;
    // Two halves of equal length: pad the shorter segment.
    const size_t half = std::max(segments[0].size(), segments[1].size());
    segments[0].resize(half, 0x20);
    segments[1].resize(half, 0x20);
    msgc::Bytes input = {static_cast<uint8_t>(n * 37)};
    input.insert(input.end(), segments[0].begin(), segments[0].end());
    input.insert(input.end(), segments[1].begin(), segments[1].end());
    const std::string name = (folder / ("seed" + std::to_string(n++))).string();
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) return 1;
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
  return 0;
}
