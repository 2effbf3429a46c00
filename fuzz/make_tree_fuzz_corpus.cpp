// Writes the seed corpus of the tree-pack target: packs compiled from
// readable trees, <seeds>/tree_pack_fuzz/<n>.
//   make_tree_fuzz_corpus <seeds folder>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/treec/tree_compiler.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "tree_pack_fuzz";
  std::filesystem::create_directories(folder);
  const std::vector<std::string> sources = {
      R"j({"trees": [{"id": 0, "root": {"type": "Root", "children": [
            {"type": "Selector", "children": [{"type": "AddToListNode", "words": ["L", "X"]},
                                              {"type": "Reverse", "children": [{"type": "Joint"}]}]}]}}]})j",
      R"j({"blackboard": {"replace": 0, "capacity": 2, "growth": 1, "variables": [
            {"name": "SubTree", "int": 3}, {"name": "R", "float": 0.5}, {"key": 9, "object": null},
            {"name": "V", "vector": [1, 2, 3, 4]}]},
          "trees": [{"id": 1, "root": {"type": "Root", "children": [
            {"type": "Sequential", "order": "weighted", "policy": "all", "same_step": 1, "weights": [3, 0, 1],
             "children": [
               {"type": "Loop", "limit": 2, "mode": "until_failure", "children": [{"type": "DynamicLink"}]},
               {"type": "Interval", "seconds": 1.5, "children": [{"type": "AddToListNode", "words": ["N", "SubTree"]}]},
               {"type": "StaticLink", "link": 4, "id": 12, "name": "link", "children": [{"type": "Priority"}]}]}]}}]})j",
      R"j({"version": 1, "trees": [{"id": 2, "root": {"type": "Root", "children": [
            {"type": "OneSelector", "choice": "random", "children": [
              {"type": "Condition", "conditions": [{"term": 3, "args": [1, 2]}, {"any_of": [{"term": 4}, {"term": 5, "negate": 1}]}],
               "children": [{"type": "Probability", "children": [{"type": "Selector"}]}]},
              {"type": "Condition", "mode": "while", "all": 0, "children": [{"type": "AddToListNode", "words": [1, 2]}]},
              {"type": "Condition", "mode": "until", "invert": 1, "conditions": [{"term": 7}],
               "children": [{"type": "Sequential", "order": "shuffle", "children": [{"type": "Selector"}]}]}]}]}}]})j",
      R"j({"trees": [{"id": 3, "root": {"type": "Root", "children": [{"type": "Selector"}]}},
                     {"id": 3, "root": {"type": "Root", "children": [{"type": "Selector"}]}}]})j",
  };
  int n = 0;
  for (const std::string& s : sources) {
    treec::Bytes bytes;
    std::string error;
    if (!treec::CompileSource(s, &bytes, &error)) {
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
