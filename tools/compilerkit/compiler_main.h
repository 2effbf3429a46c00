#pragma once
// The command line of a compiler of readable sources:
//   <tool> <source.json> <output>   compiles a source
//   <tool> --dump <output>          prints a compiled file as a source

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace compilerkit {

using CompileFn = bool (*)(const std::string& source, std::vector<uint8_t>* out, std::string* error);
using DumpFn = bool (*)(const uint8_t* data, size_t size, std::string* text, std::string* error);

inline bool ReadAll(const char* path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// 0 on success, 1 on a failure (named on standard error), 2 for a wrong
// command line.
inline int CompilerMain(int argc, char** argv, const char* tool, const char* output, CompileFn compile,
                        DumpFn dump) {
  if (argc == 3 && std::string(argv[1]) == "--dump") {
    std::string data;
    if (!ReadAll(argv[2], &data)) {
      std::fprintf(stderr, "%s: cannot read %s\n", tool, argv[2]);
      return 1;
    }
    std::string text, error;
    if (!dump(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &text, &error)) {
      std::fprintf(stderr, "%s: %s: %s\n", tool, argv[2], error.c_str());
      return 1;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source.json> <%s> | %s --dump <%s>\n", tool, output, tool, output);
    return 2;
  }
  std::string source;
  if (!ReadAll(argv[1], &source)) {
    std::fprintf(stderr, "%s: cannot read %s\n", tool, argv[1]);
    return 1;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!compile(source, &bytes, &error)) {
    std::fprintf(stderr, "%s: %s: %s\n", tool, argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", tool, argv[2]);
    return 1;
  }
  return 0;
}

}  // namespace compilerkit
