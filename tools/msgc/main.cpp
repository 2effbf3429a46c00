// msgc <source.json>... <output.bin>: compiles readable message sources of
// one file into msggame.bin, strdata.bin or ev_strdata.bin (the sources
// name which).

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/msgc/message_compiler.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: msgc <source.json>... <output.bin>\n");
    return 2;
  }
  std::vector<std::string> sources;
  for (int i = 1; i + 1 < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "msgc: cannot read %s\n", argv[i]);
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    sources.push_back(text.str());
  }
  std::string source;
  std::string error;
  if (!msgc::MergeSources(sources, &source, &error)) {
    std::fprintf(stderr, "msgc: %s\n", error.c_str());
    return 1;
  }
  msgc::Bytes bytes;
  if (!msgc::CompileSource(source, &bytes, &error)) {
    std::fprintf(stderr, "msgc: %s\n", error.c_str());
    return 1;
  }
  const char* output = argv[argc - 1];
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "msgc: cannot write %s\n", output);
    return 1;
  }
  return 0;
}
