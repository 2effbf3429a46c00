// Writes the seed corpus of the parameter-file target: files compiled from
// readable expressions, <seeds>/script_param_fuzz/<n>.
//   make_script_param_fuzz_corpus <seeds folder>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/paramc/param_compiler.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "script_param_fuzz";
  std::filesystem::create_directories(folder);
  const std::vector<std::string> sources = {
      R"j({"params": [{"id": 1, "expr": "3 + 4"}, {"id": 2, "expr": "arg(0) > 10 ? arg(1) * 2 : param(1)"}]})j",
      R"j({"params": [{"id": 0, "expr": "max(arg(0) * 3 / 2, 1) + min(random(6), 2) - abs(-5)"},
                     {"id": 3388, "expr": "round(arg(2) / 7) + floor(sqrt(arg(3))) + pow(2, arg(4) % 8)"}]})j",
      R"j({"params": [{"id": 7, "expr": "param(8) + param(8)"}, {"id": 8, "expr": "param(7) + 1"},
                     {"id": 9, "expr": "random_keyed(100, arg(0)) ^ random_seeded(50, arg(1))"}]})j",
      R"j({"params": [{"id": 5, "expr": "is_null(0) && !castle_troops(1) || birth_year(2) == 1 ? int_min() : 5 / 0"},
                     {"id": 6, "expr": "leadership(1) + tribe_soldiers(2) + bu_side(3) + k12_valor(4) + arg(9)"}]})j",
  };
  int n = 0;
  for (const std::string& s : sources) {
    paramc::Bytes bytes;
    std::string error;
    if (!paramc::CompileSource(s, &bytes, &error)) {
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
