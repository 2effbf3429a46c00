#include "game/app/ui_image_cache.h"

#include "platform/core/not_built_yet.h"

bool UiImageCache::Create() {
  // Nothing to load until the cache exists; start-up goes on.
  NOT_BUILT_YET("app/UiImageCache::Create");
  return true;
}
void UiImageCache::FrameStep() { NOT_BUILT_YET("app/UiImageCache::FrameStep"); }
void UiImageCache::FlushAll() { NOT_BUILT_YET("app/UiImageCache::FlushAll"); }
void UiImageCache::FlushGroup(int32_t) { NOT_BUILT_YET("app/UiImageCache::FlushGroup"); }
void UiImageCache::SetBaseMode(int32_t) { NOT_BUILT_YET("app/UiImageCache::SetBaseMode"); }
