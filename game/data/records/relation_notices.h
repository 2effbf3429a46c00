#pragma once
// What the diplomacy rules share: the pair's valid relation, a clan's
// lord, and what they tell the player (log entries placed at a clan's home
// castle, the adviser who speaks, a spoken notice: sound, voice, message
// posted to the message log).

#include <cstdint>

#include "game/system/msg_tag_expander.h"

class bushou;
class CWorldObject;
class daimyou;
class gaikou_relation;

// The relation the matrix holds for the pair when it is valid; else null.
gaikou_relation* ValidPairRelation(const daimyou* a, const daimyou* b);
// The clan's lord; null without a clan.
bushou* LordOf(const daimyou* clan);

// The adviser of the clan's first corps (PickAdviser); the fallback
// adviser without a corps.
bushou* ClanAdviser(const daimyou* clan);
// A log entry located at the home castle of place when that is a live
// castle, else without a location.
void LogAtClanHome(int32_t kind, const MsgArgs& args, const daimyou* place, CWorldObject* subject,
                   CWorldObject* subject2 = nullptr);
// Sound, then the speaker's report voice (situation 75) when voice is set,
// then the message expanded with args posted about the speaker.
void SpeakNotice(bushou* speaker, int32_t sound, bool voice, int32_t message, const MsgArgs& args);
// The map's relation display asked to refresh.
void MarkRelationMapDirty();
// The officer's voice line of the situation.
void PlayOfficerVoice(bushou* officer, int32_t situation);
