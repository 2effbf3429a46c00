// Tactic records (kind 14): their texts, effects and stream forms.

#include "game/base/save_versions.h"
#include "game/data/database/table_refs.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/play_data.h"

namespace {

constexpr int32_t kLastMessage = 24958;

// Ids 190-239 take the play data's downloadable text; other ids message
// base + id while that does not pass the last tactic message.
const char16_t* TacticText(int16_t id, int32_t base, UserTextList downloadable) {
  if (id < 0 || id > 240) return EmptyName();
  if (id >= 190 && id <= 239) {
    CWorldDatabase* world = GetWorldDatabase();
    return world != nullptr && world->play_data != nullptr ? world->play_data->GetUserText(downloadable, id)
                                                           : EmptyName();
  }
  return base + id <= kLastMessage ? RecordMessageText(base + id) : EmptyName();
}

}  // namespace

const char16_t* senpou::GetNameText2() const { return TacticText(id, 15333, UserTextList::kReadingF); }
const char16_t* senpou::GetShortText() const { return TacticText(id, 15574, UserTextList::kListG); }
const char16_t* senpou::GetComment() const { return TacticText(id, 15815, UserTextList::kListH); }
const char16_t* senpou::GetDescription() const { return TacticText(id, 16056, UserTextList::kListI); }

bool senpou::SerializeFixedData(SaveArchive& a) {
  stream::Value(a, id);
  stream::Values(a, values);
  for (auto& effect : effects) stream::Values(a, effect);
  if (a.GetVersion() >= save_version::kTacticFlags) {
    stream::Value(a, flags);
    // Streams before 191 lack the mark of records 150-163; streams too old
    // to carry a flag word keep it 0.
    const int32_t position = stream::TablePosition<uint16_t>(&CWorldDatabase::kind14_table, this);
    if (a.IsReading() && a.GetVersion() < save_version::kTacticFlag1 && position >= 150 && position <= 163) {
      flags |= 0x2;
    }
  } else if (a.IsReading()) {
    flags = 0;
  }
  return a.ErrorCount() == 0;
}

bool senpou::Serialize(SaveArchive& a) {
  const int32_t position = stream::TablePosition<uint16_t>(&CWorldDatabase::kind14_table, this);
  // The downloadable tactics carry their values in the save.
  if (a.GetVersion() >= save_version::kTacticDownloadableData && !a.IsFixedData() && position >= 190 && position <= 239) {
    return SerializeFixedData(a);
  }
  return a.ErrorCount() == 0;
}
