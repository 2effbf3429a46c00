// treec <source.json> <pack.bin>   compiles a tree description
// treec --dump <pack.bin>          prints a pack as a description

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/treec/tree_compiler.h"

namespace {

bool ReadAll(const char* path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--dump") {
    std::string data;
    if (!ReadAll(argv[2], &data)) {
      std::fprintf(stderr, "treec: cannot read %s\n", argv[2]);
      return 1;
    }
    std::string text, error;
    if (!treec::DumpPack(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &text, &error)) {
      std::fprintf(stderr, "treec: %s: %s\n", argv[2], error.c_str());
      return 1;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: treec <source.json> <pack.bin> | treec --dump <pack.bin>\n");
    return 2;
  }
  std::string source;
  if (!ReadAll(argv[1], &source)) {
    std::fprintf(stderr, "treec: cannot read %s\n", argv[1]);
    return 1;
  }
  treec::Bytes pack;
  std::string error;
  if (!treec::CompileSource(source, &pack, &error)) {
    std::fprintf(stderr, "treec: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
  if (!out) {
    std::fprintf(stderr, "treec: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
