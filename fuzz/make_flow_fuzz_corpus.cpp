// Writes the seed corpus of the flow-file target: the sample world's flow
// scripts (data/sample/flow) and a few more, compiled by the flow
// compiler, <seeds>/flow_file_fuzz/<n>.
//   make_flow_fuzz_corpus <seeds folder>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/flowc/flow_compiler.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "flow_file_fuzz";
  std::filesystem::create_directories(folder);
  std::vector<std::string> sources = {
      R"j({"slot": 2, "revision": 3, "events": [
            {"kind": 0, "priority": 10,
             "when": {"all": [{"op": 310, "args": [1560, 4, 3]}, {"any": [{"op": 30, "args": [1]}, {"op": 350}]}]},
             "branch": {"op": 40, "args": [3], "not": true},
             "then": [{"op": 120, "args": [100]}, {"op": 10, "args": [0, 1, 1]}, {"op": 505, "args": [1, 2, 3, 4, 5, 6, 7]}],
             "else": [{"op": 840}, {"op": 40, "args": [0]}]},
            {"kind": 5, "flag": -1, "when": {"all": [{"op": 90000, "args": [0, 3, 1]}, {"op": 710, "args": [-7, 7]}]}}]})j",
      R"j({"slot": 16, "events": [{"kind": 3, "when": {"op": 2502}, "then": [{"op": 2520, "args": [0, 1, -2, 0]}]}]})j",
  };
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ZORA26_SAMPLE_FLOW, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    if (in) sources.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int n = 0;
  for (const std::string& s : sources) {
    flowc::Bytes bytes;
    std::string error;
    if (!flowc::CompileSource(s, &bytes, &error)) {
      std::fprintf(stderr, "seed %d: %s\n", n, error.c_str());
      return 1;
    }
    const std::string path = (folder / std::to_string(n++)).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 1;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return 0;
}
