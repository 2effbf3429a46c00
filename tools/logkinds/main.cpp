// logkinds <log_kinds.json> <table.bin> <messages.json>: the readable table
// of log kinds to the game's table file and to the message source of its
// texts (which msgc compiles into msggame.bin).

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/logkinds/log_kind_compiler.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: logkinds <log_kinds.json> <table.bin> <messages.json>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "logkinds: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  logkinds::Bytes table;
  std::string messages;
  std::string error;
  if (!logkinds::CompileLogKinds(text.str(), &table, &messages, &error)) {
    std::fprintf(stderr, "logkinds: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream outTable(argv[2], std::ios::binary | std::ios::trunc);
  outTable.write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
  std::ofstream outMessages(argv[3], std::ios::binary | std::ios::trunc);
  outMessages << messages;
  if (!outTable || !outMessages) {
    std::fprintf(stderr, "logkinds: cannot write %s or %s\n", argv[2], argv[3]);
    return 1;
  }
  return 0;
}
