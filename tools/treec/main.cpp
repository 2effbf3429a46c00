// treec <source.json> <pack.bin>   compiles a tree description
// treec --dump <pack.bin>          prints a pack as a description

#include "tools/compilerkit/compiler_main.h"
#include "tools/treec/tree_compiler.h"

int main(int argc, char** argv) {
  return compilerkit::CompilerMain(argc, argv, "treec", "pack.bin", &treec::CompileSource, &treec::DumpPack);
}
