#include "game/data/records/relation_notices.h"

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_links.h"

namespace {
constexpr int32_t kReportVoice = 75;
}  // namespace

gaikou_relation* ValidPairRelation(const daimyou* a, const daimyou* b) {
  gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  return r != nullptr && r->IsValid() ? r : nullptr;
}

bushou* LordOf(const daimyou* clan) { return clan != nullptr ? clan->lord : nullptr; }

bushou* ClanAdviser(const daimyou* clan) {
  return PickAdviser(IsValidPtr(clan) ? clan->GetFirstCorps() : nullptr, nullptr, nullptr);
}

void LogAtClanHome(int32_t kind, const MsgArgs& args, const daimyou* place, CWorldObject* subject,
                   CWorldObject* subject2) {
  const castle* home = IsValidPtr(place) ? GetHomeCastle(place) : nullptr;
  if (IsLiveCastle(home)) {
    const int32_t at[2] = {home->map_location.x, home->map_location.y};
    AddLogDataAt(kind, args, at, subject, subject2);
  } else {
    AddLogData(kind, args, subject, subject2);
  }
}

void PlayOfficerVoice(bushou* officer, int32_t situation) {
  if (IsValidPtr(officer)) WorldApp().PlayVoice(officer, situation);
}

void SpeakNotice(bushou* speaker, int32_t sound, bool voice, int32_t message, const MsgArgs& args) {
  if (sound >= 0) WorldApp().PlaySound(sound);
  if (voice) PlayOfficerVoice(speaker, kReportVoice);
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.Reset();
  WorldScreens().PostLogMessageAbout(speaker, expander.ExpandWithArgs(static_cast<uint32_t>(message), args, 0));
}

void MarkRelationMapDirty() { WorldMap().FlagHighlightRedraw(); }
