// xltable: writes typed-column tables and offset-table files.
//
//   xltable table SOURCE.json OUT.bin      one XL table from its source
//   xltable pack [--lz4] OUT.bin SUB...    an offset-table file of the
//                                          sub-files in the LZ4 envelope
//                                          (compressed with --lz4)

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/xltable/table_writer.h"

int main(int argc, char** argv) {
  std::string error;
  if (argc == 4 && std::strcmp(argv[1], "table") == 0) {
    linkpack::Bytes source, table;
    if (!linkpack::ReadFileBytes(argv[2], &source, &error) ||
        !xltable::BuildTableFromJson(std::string(source.begin(), source.end()), &table, &error) ||
        !linkpack::WriteFileBytes(argv[3], table, &error)) {
      std::fprintf(stderr, "xltable: %s: %s\n", argv[2], error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "pack") == 0) {
    int at = 2;
    const bool compress = std::strcmp(argv[at], "--lz4") == 0;
    if (compress) ++at;
    if (at >= argc) {
      std::fprintf(stderr, "usage: xltable pack [--lz4] OUT.bin SUB...\n");
      return 2;
    }
    const char* out = argv[at++];
    std::vector<linkpack::Bytes> subFiles;
    for (; at < argc; ++at) {
      subFiles.emplace_back();
      if (!linkpack::ReadFileBytes(argv[at], &subFiles.back(), &error)) {
        std::fprintf(stderr, "xltable: %s\n", error.c_str());
        return 1;
      }
    }
    linkpack::Bytes file;
    if (!xltable::BuildOffsetTableFile(subFiles, compress, &file, &error) ||
        !linkpack::WriteFileBytes(out, file, &error)) {
      std::fprintf(stderr, "xltable: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr,
               "usage: xltable table SOURCE.json OUT.bin\n"
               "       xltable pack [--lz4] OUT.bin SUB...\n");
  return 2;
}
