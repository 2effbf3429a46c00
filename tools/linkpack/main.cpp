// linkpack: writes a resource package ("LINK") from a readable list of its
// entries.
//
//   linkpack SOURCE.json OUT.bin
//
// SOURCE: {"block_size": 2048, "entries": [ENTRY, ...]} where each ENTRY is
// null (an empty entry) or {"file": "name", "envelope": "none" | "lz4" |
// "lz4-stored" | "packed" | "inflate" | "inflate-stored"}; file names are
// relative to the source's folder.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/linkpack/package_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: linkpack SOURCE.json OUT.bin\n");
    return 2;
  }
  std::string error;
  linkpack::Bytes source, package;
  const std::string folder = std::filesystem::path(argv[1]).parent_path().string();
  if (!linkpack::ReadFileBytes(argv[1], &source, &error) ||
      !linkpack::BuildPackageFromJson(std::string(source.begin(), source.end()), folder, &package, &error) ||
      !linkpack::WriteFileBytes(argv[2], package, &error)) {
    std::fprintf(stderr, "linkpack: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
