// msgc <source.json> <output.bin>: compiles a readable message source into
// msggame.bin, strdata.bin or ev_strdata.bin (the source names which).

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/msgc/message_compiler.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: msgc <source.json> <output.bin>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "msgc: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  msgc::Bytes bytes;
  std::string error;
  if (!msgc::CompileSource(text.str(), &bytes, &error)) {
    std::fprintf(stderr, "msgc: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "msgc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
