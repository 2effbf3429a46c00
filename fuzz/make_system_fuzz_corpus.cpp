// Writes the seed corpus of the package and table reader targets into
// <folder>/<target>/.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/linkpack/package_writer.h"
#include "tools/xltable/table_writer.h"

namespace {

using linkpack::Bytes;

void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  std::filesystem::create_directories(folder);
  std::string error;
  if (!linkpack::WriteFileBytes((folder / name).string(), bytes, &error)) std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_system_fuzz_corpus <folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::string error;

  Bytes texts;
  xltable::BuildTextTable({u"織田", u"", u"Hanamura Minase"}, &texts, &error);
  xltable::TableBuilder mixed({xltable::kUInt8, xltable::kText, xltable::kInt16});
  for (int r = 0; r < 3; ++r) {
    mixed.SetInt(mixed.AddRecord(), 0, r);
    mixed.SetText(static_cast<size_t>(r), 1, u"甲斐");
  }
  Bytes mixedTable;
  mixed.Build(&mixedTable, &error);
  Bytes offsets;
  xltable::BuildOffsetTable({texts, mixedTable}, &offsets, &error);
  const auto tables = root / "table_reader_fuzz";
  Write(tables, "texts", texts);
  Write(tables, "mixed", mixedTable);
  Write(tables, "offsets", offsets);

  Bytes payload(3000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>("package "[i % 8]);
  Bytes packed, inflated, package;
  linkpack::MakePackedEnvelope(payload.data(), payload.size(), &packed, &error);
  linkpack::MakeInflateEnvelope(payload.data(), payload.size(), true, 1024, &inflated, &error);
  linkpack::BuildPackage({linkpack::MakeLz4Envelope(payload.data(), payload.size(), true), packed, inflated, offsets},
                         64, &package, &error);
  Write(root / "package_reader_fuzz", "envelopes", package);
  return 0;
}
