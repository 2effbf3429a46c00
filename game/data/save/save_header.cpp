#include "game/data/save/save_header.h"

#include <cstring>

#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/save/world_load.h"
#include "game/system/game_options.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/clock.h"

const uint8_t kSaveMagic[16] = {'Z', 'O', 'R', '2', '6', 'S', 'D', '_', 'V', 'E', 'R', '0', '0', '0', '1', 0};

namespace {

constexpr int32_t kNoPlayerNameMessage = 25021;

template <class T, size_t N>
void Array(SaveArchive& archive, T (&values)[N]) {
  for (T& v : values) archive.Serialize(&v, sizeof(T));
}

template <class T>
void Value(SaveArchive& archive, T& value) {
  archive.Serialize(&value, sizeof(T));
}

// Copies at most max units (and never more than the field less one) and
// terminates; the rest of the field stays zero.
template <size_t N>
void CopyText(char16_t (&field)[N], const char16_t* text, size_t max) {
  std::memset(field, 0, sizeof field);
  if (text == nullptr) return;
  if (max > N - 1) max = N - 1;
  for (size_t i = 0; i < max && text[i] != 0; ++i) field[i] = text[i];
}

int32_t Option(int32_t id) { return SystemData::GetInstance().GetCurrentOptions().Get(id); }

}  // namespace

SaveHeader::SaveHeader() = default;

bool SaveHeader::Serialize(SaveArchive& archive) {
  const int32_t v = archive.GetVersion();
  Array(archive, magic);
  Array(archive, player_name);
  Array(archive, play_title);
  Array(archive, comment);
  Array(archive, save_time);
  Value(archive, game_year);
  Value(archive, slot);
  Value(archive, scenario_number);
  Value(archive, game_month);
  Value(archive, option76);
  if (v > save_version::kHeaderWideCrest) {
    Value(archive, crest);
  } else {
    uint8_t small = static_cast<uint8_t>(crest);
    Value(archive, small);
    if (archive.IsReading()) crest = small;
  }
  Array(archive, provinces);
  Value(archive, play_mode);
  if (v > save_version::kHeaderLanguage) {
    Value(archive, language);
  } else if (archive.IsReading()) {
    language = static_cast<uint8_t>(qd3dapp::GetLanguage());
  }
  Value(archive, version);
  Value(archive, compressed);
  Value(archive, zero_byte1);
  Value(archive, option5);
  Value(archive, option6);
  Value(archive, options_byte);
  Value(archive, option9);
  Value(archive, option8);
  Value(archive, face);
  if (v > save_version::kHeaderOption96) {
    Value(archive, option96);
  } else {
    uint8_t dropped = option96;
    Value(archive, dropped);
    if (archive.IsReading()) option96 = static_cast<uint8_t>(Option(96));
  }
  Value(archive, option55);
  Value(archive, zero_byte2);
  Value(archive, option74);
  Value(archive, option71);
  Value(archive, option48);
  Value(archive, months_played);
  Value(archive, castles);
  Value(archive, option91);
  Value(archive, members);
  Value(archive, zero32);
  Value(archive, strength);
  Value(archive, corps_value_a);
  Value(archive, corps_value_b);
  Array(archive, castle_name);
  Array(archive, clan_name);
  Array(archive, corps_name);
  Value(archive, prestige);
  Value(archive, clan_flag_value);
  if (archive.IsReading()) {
    // Texts from a file may lack their terminator.
    player_name[9] = 0;
    play_title[11] = 0;
    comment[50] = 0;
    castle_name[6] = 0;
    clan_name[6] = 0;
    corps_name[9] = 0;
  }
  return archive.ErrorCount() == 0;
}

void SaveHeader::MarkUnusable() {
  std::memcpy(magic, kSaveMagic, sizeof magic);
  version = 255;
}

bool IsSaveMagic(const SaveHeader& header) { return std::memcmp(header.magic, kSaveMagic, sizeof kSaveMagic) == 0; }

void BuildSaveHeader(SaveHeader& header, const SaveGameJob& context) {
  header.file_name.clear();
  CWorldDatabase* world = GetWorldDatabase();
  play_data* play = world != nullptr ? world->play_data : nullptr;
  bushou* player = play != nullptr && IsValidPtr(play->player) ? play->player : nullptr;
  daimyou* clan = player != nullptr ? player->GetClan() : nullptr;
  if (!IsValidPtr(clan)) clan = nullptr;

  const win::SystemTime now = win::GetLocalTime();
  const int16_t time[8] = {static_cast<int16_t>(now.year), static_cast<int16_t>(now.month), 0,
                           static_cast<int16_t>(now.day), static_cast<int16_t>(now.hour),
                           static_cast<int16_t>(now.minute), static_cast<int16_t>(now.second), 0};
  std::memcpy(header.save_time, time, sizeof time);

  std::memcpy(header.magic, kSaveMagic, sizeof header.magic);
  CopyText(header.play_title, play != nullptr ? play->GetName() : nullptr, 11);
  CopyText(header.comment, context.comment.c_str(), 50);
  header.crest = clan != nullptr ? static_cast<int16_t>(clan->crest_id & 0xFF) : 255;
  if (player != nullptr) {
    CopyText(header.player_name, player->GetName(), 9);
    header.face = player->face_a;
  } else {
    CopyText(header.player_name, RecordMessageText(kNoPlayerNameMessage), 9);
    header.face = -1;
  }

  const GameDate today = play != nullptr ? play->current_date : GameDate();
  header.game_year = today.year;
  header.slot = static_cast<uint8_t>(context.number);
  header.scenario_number = play != nullptr ? static_cast<uint8_t>(play->scenario_number) : 0;
  header.game_month = static_cast<uint8_t>(today.month);
  header.option76 = static_cast<uint8_t>(Option(76));
  header.option5 = static_cast<uint8_t>(Option(5));
  header.option6 = static_cast<uint8_t>(Option(6));
  header.options_byte = 0;
  header.option9 = static_cast<uint8_t>(Option(9));
  header.option96 = static_cast<uint8_t>(Option(96));
  header.option8 = static_cast<uint8_t>(Option(8));
  header.option55 = static_cast<uint8_t>(Option(55));
  header.option48 = static_cast<uint8_t>(Option(48));
  header.option91 = static_cast<int16_t>(Option(91));
  header.language = static_cast<uint8_t>(qd3dapp::GetLanguage());
  header.version = kSaveVersion;
  header.play_mode = 0;
  header.compressed = 1;
  header.zero_byte1 = 0;
  header.months_played =
      play != nullptr ? static_cast<int16_t>((DateToDays(today) - DateToDays(play->start_date)) / 30) : 0;

  header.strength = header.corps_value_a = header.corps_value_b = 0;
  CopyText(header.castle_name, nullptr, 0);
  CopyText(header.clan_name, nullptr, 0);
  CopyText(header.corps_name, nullptr, 0);
  if (player != nullptr && player->corps.IsAlive()) {
    gundan* corps = player->corps.Get();
    int32_t figure = 0;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (c != nullptr) figure += c->stock;
    }
    header.corps_value_a = corps->money;
    header.corps_value_b = figure;
    // The clan's strength figure belongs to the clan rules, which do not
    // count it yet; the slot panel does not show it.
    header.strength = 0;
    const castle* home = player->GetCastle();
    CopyText(header.castle_name, home != nullptr ? home->GetName() : nullptr, 6);
    CopyText(header.clan_name, corps->clan != nullptr ? corps->clan->GetName() : nullptr, 6);
    CopyText(header.corps_name, corps->GetName(), 9);
  }

  header.prestige = clan != nullptr ? clan->prestige : 0;
  header.clan_flag_value = clan != nullptr ? 40000 : 0;
  header.members = clan != nullptr ? static_cast<int16_t>(clan->child_list.size()) : 0;
  int32_t castles = 0;
  if (clan != nullptr) {
    for (const WeakRef<gundan>& ref : clan->corps_list) {
      if (const gundan* corps = ref.Get()) castles += static_cast<int32_t>(corps->castle_list.size());
    }
  }
  header.castles = static_cast<int16_t>(castles);
  header.zero_byte2 = 0;
  header.option74 = static_cast<uint8_t>(Option(74));
  header.option71 = static_cast<uint8_t>(Option(71));

  for (int32_t i = 0; i < kProvinceMapEntries; ++i) {
    const province* p = world != nullptr ? world->GetProvince(i) : nullptr;
    if (!IsValidPtr(p)) {
      header.provinces[i] = -2;
      continue;
    }
    header.provinces[i] = -1;
    const castle* ruler = p->controlling_castle;
    const daimyou* owner = ruler != nullptr ? ruler->GetOwnerClan() : nullptr;
    if (player != nullptr && owner != nullptr && owner->lord == player) header.provinces[i] = owner->crest_id;
  }
}
