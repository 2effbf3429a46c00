// flowc <source.json> <file.bsf>   compiles a flow script
// flowc --dump <file.bsf>          prints a flow file as a flow script

#include "tools/compilerkit/compiler_main.h"
#include "tools/flowc/flow_compiler.h"

int main(int argc, char** argv) {
  return compilerkit::CompilerMain(argc, argv, "flowc", "file.bsf", &flowc::CompileSource, &flowc::DumpFlow);
}
