#include "game/data/records/castle_effects.h"

#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"

namespace {

constexpr int32_t kSoundOnly = 262;
constexpr int32_t kSlots = 10;

// The field states in which the strategy map shows its effects.
bool EffectsShown() {
  const int32_t state = WorldBattle().FieldStateNumber();
  return (state >= 0 && state <= 3) || state == 10 || state == 11;
}

void Sound(int32_t sound, const float* point) {
  if (sound != -1) WorldApp().PlaySoundAt(sound, point[0], point[1], point[2]);
}

}  // namespace

void PlayEffect(castle* target, int32_t effect, int32_t sound, float scale) {
  if (target == nullptr || !EffectsShown()) return;
  float point[4] = {0, 0, 0, 1};
  if (target->map_object == nullptr || !WorldMap().MapObjectPoint(target->map_object, point)) return;
  point[3] = 1.0f;
  WorldBattle().PushScaledMapEffect(effect, point, scale);
  Sound(sound, point);
}

void PlaySlotEffect(castle* target, int32_t slot, int32_t effect, int32_t sound) {
  if (target == nullptr || target->GetOwnerClan() == nullptr || slot < 0 || slot >= kSlots || !EffectsShown()) return;
  static constexpr float kScales[4] = {0.1f, 0.1f, 0.5f, 0.6f};
  const int32_t zoom = WorldMap().CameraZoomLevel();
  if (zoom < 0 || zoom > 3) return;
  float point[4] = {0, 0, 0, 1};
  if (!WorldMap().DistrictSlotPoint(target->province_index, slot, point)) return;
  point[3] = 1.0f;
  if (effect != kSoundOnly) WorldBattle().PushScaledMapEffect(effect, point, kScales[zoom]);
  Sound(sound, point);
}
