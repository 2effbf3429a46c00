// The asynchronous file system is built by a later change; until then the
// engine system starts without one.
#include "engine/system/qvgl_file_system.h"
#include "platform/core/not_built_yet.h"

namespace engine {

uint64_t QvglFileSystem::RequiredSize(const QvglFsConfig&) {
  NOT_BUILT_YET("QvglFileSystem::RequiredSize");
  return 256;
}

int32_t QvglFileSystem::Create(QvglFileSystem** out, const QvglFsConfig&, void*, uint64_t) {
  NOT_BUILT_YET("QvglFileSystem::Create");
  if (out) *out = nullptr;
  return 0;
}

void* QvglFileSystem::Destroy(QvglFileSystem*) {
  NOT_BUILT_YET("QvglFileSystem::Destroy");
  return nullptr;
}

}  // namespace engine
