#pragma once
// Two-way transfers of options through an archive, shared by the save-game
// block and the system file.

#include "game/base/save_archive.h"
#include "game/system/game_options.h"

namespace option_archive {

template <typename T>
void Transfer(SaveArchive& archive, T& value) {
  archive.Serialize(&value, sizeof value);
}

// Moves option `id` in the width of T; a read stores it through Set.
template <typename T>
void TransferOption(SaveArchive& archive, GameOptions& options, int32_t id) {
  T value = static_cast<T>(options.Get(id, 1));
  archive.Serialize(&value, sizeof value);
  if (archive.IsReading()) options.Set(id, static_cast<int32_t>(value));
}

// The run of game-rule options that the save-game block and the system file
// both hold in this order: ids 76, 5, 6 (32-bit), 71, 38, 47, 48 (bytes).
inline void TransferRuleOptions(SaveArchive& archive, GameOptions& options) {
  TransferOption<int32_t>(archive, options, 76);
  TransferOption<int32_t>(archive, options, 5);
  TransferOption<int32_t>(archive, options, 6);
  TransferOption<int8_t>(archive, options, 71);
  TransferOption<uint8_t>(archive, options, 38);
  TransferOption<int8_t>(archive, options, 47);
  TransferOption<int8_t>(archive, options, 48);
}

}  // namespace option_archive
