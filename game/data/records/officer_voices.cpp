#include "game/data/records/officer_voices.h"

#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/officer_predicates.h"

namespace {
constexpr int32_t kLordKind = 72;
constexpr int32_t kOfficerKind = 71;
constexpr int32_t kAny = -1;
}  // namespace

const EventVoiceRow EventVoiceTable[kEventVoiceRows] = {
    {44, 754, -1, -1, 126, -1},   {43, 754, -1, -1, 166, -1},  {46, 1871, -1, -1, 124, -1},
    {48, 2013, -1, -1, 164, -1},  {49, 47, -1, -1, 153, -1},   {55, 298, -1, -1, 91, 94},
    {56, 1892, -1, -1, 92, -1},   {66, 997, -1, -1, 161, -1},  {1, kAny, -1, -1, 152, 155},
    {2, kAny, -1, -1, 79, -1},    {3, kAny, -1, -1, 93, 95},   {4, kAny, -1, -1, 154, 155},
    {22, kAny, -1, -1, 80, -1},   {27, kAny, -1, -1, 93, 95},  {28, kAny, -1, -1, 124, -1},
    {31, kAny, -1, -1, 81, -1},   {33, kAny, -1, -1, 82, -1},  {30, kAny, -1, -1, 124, -1},
};


void PlayEventVoice(bushou* officer, int32_t key) {
  if (officer == nullptr || key < 0 || key > 254) return;
  const bool lord = IsClanLord(officer);
  const int32_t index = officer->GetIndex();
  for (const EventVoiceRow& row : EventVoiceTable) {
    if (row.key != key || (row.officer != kAny && row.officer != index)) continue;
    if (row.kind == -1) {
      const int32_t voice = lord && row.lord_voice != -1 ? row.lord_voice : row.voice;
      if (voice != -1) WorldApp().PlayVoiceId(officer, voice);
    } else {
      WorldApp().PlayVoice(officer, lord && row.lord_kind != -1 ? row.lord_kind : row.kind);
    }
    return;
  }
  WorldApp().PlayVoice(officer, lord ? kLordKind : kOfficerKind);
}

