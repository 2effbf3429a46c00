// paramc <source.json> <output.bin>: compiles a readable parameter source
// into one of the game's parameter files.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/paramc/param_compiler.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: paramc <source.json> <output.bin>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "paramc: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  paramc::Bytes bytes;
  std::string error;
  if (!paramc::CompileSource(json, &bytes, &error)) {
    std::fprintf(stderr, "paramc: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.good()) {
    std::fprintf(stderr, "paramc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
