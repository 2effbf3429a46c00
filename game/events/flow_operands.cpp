#include "game/events/flow_operands.h"

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/events/event_host.h"
#include "game/system/message_tables.h"

namespace {

// Object kinds of a proposal's target lists.
enum ListKind : int32_t {
  kOfficerList = 0,
  kClanList = 1,
  kCorpsList = 2,
  kUnitList = 3,
  kCastleList = 4,
  kProvinceList = 5,
  kShijitsuList = 6,
  kTribeList = 7,
  kLinkList = 8,
};

CWorldDatabase* World() { return GetWorldDatabase(); }

// Player codes give nothing while bit 2 of the play data's flag word is
// set.
bool PlayerCodesOpen() {
  CWorldDatabase* w = World();
  return w != nullptr && w->play_data != nullptr && !w->play_data->IsFlagBit2Set();
}

template <class T>
T* Valid(T* object) {
  return IsValidPtr(object) ? object : nullptr;
}
castle* ValidCastle(castle* c) { return IsValidCastle(c) ? c : nullptr; }
unit* ValidUnit(unit* u) { return IsValidUnit(u) ? u : nullptr; }

kind21* Proposal() { return EventHost().CurrentProposal(); }

// The index of list parameter n when the current proposal's list n has the
// kind and is not empty.
bool ListParameter(int32_t n, int32_t kind, int32_t* index) {
  const kind21* p = Proposal();
  return p != nullptr && p->GetListKind(n) == kind && p->GetListFront(n, index);
}

bool IntParameter(int32_t n, int32_t* index) {
  const kind21* p = Proposal();
  if (p == nullptr) return false;
  *index = p->GetParam(n);
  return true;
}

template <class T>
T* SlotObject(int32_t slot) {
  return static_cast<T*>(const_cast<void*>(EventHost().SlotCurrent(slot)));
}

// The record of a code that names a list or integer parameter: list
// parameter 0-2 (listBase - n) or integer parameter 0-4 (intBase - n).
template <class Get>
auto FromList(int32_t n, int32_t kind, Get get) -> decltype(get(0)) {
  int32_t index = 0;
  return ListParameter(n, kind, &index) ? get(index) : nullptr;
}
template <class Get>
auto FromInt(int32_t n, Get get) -> decltype(get(0)) {
  int32_t index = 0;
  return IntParameter(n, &index) ? get(index) : nullptr;
}

bushou* OfficerAt(int32_t i) { return World() != nullptr ? World()->GetBushou(i) : nullptr; }
daimyou* ClanAt(int32_t i) { return World() != nullptr ? World()->GetDaimyou(i) : nullptr; }
gundan* CorpsAt(int32_t i) { return World() != nullptr ? World()->GetGundan(i) : nullptr; }
unit* UnitAt(int32_t i) { return World() != nullptr ? World()->GetUnit(i) : nullptr; }
castle* CastleAt(int32_t i) { return World() != nullptr ? World()->GetCastle(i) : nullptr; }
province* ProvinceAt(int32_t i) { return World() != nullptr ? World()->GetProvince(i) : nullptr; }
kahou* ShijitsuAt(int32_t i) { return World() != nullptr ? World()->GetKind10(i) : nullptr; }
tribe* TribeAt(int32_t i) { return World() != nullptr ? World()->GetTribe(i) : nullptr; }
kind34* LinkAt(int32_t i) { return World() != nullptr ? World()->GetKind34(i) : nullptr; }
facility* FacilityAt(int32_t i) { return World() != nullptr ? World()->GetFacility(i) : nullptr; }

gundan* ContextCorps() { return Valid(EventHost().ContextCorps()); }
daimyou* ContextClan() {
  gundan* corps = ContextCorps();
  return corps != nullptr ? Valid(corps->clan) : nullptr;
}

}  // namespace

bushou* ResolveBushouOperand(int32_t code) {
  if (code >= 0) return OfficerAt(code);
  switch (code) {
    case -2:
      return PlayerCodesOpen() ? Valid(GetPlayerBushou()) : nullptr;
    case -3: {
      if (!PlayerCodesOpen()) return nullptr;
      bushou* player = Valid(GetPlayerBushou());
      if (player == nullptr || !IsCastleLord(player)) return nullptr;
      castle* c = ValidCastle(player->GetCastle());
      return c != nullptr ? Valid(c->GetCastleLord()) : nullptr;
    }
    case -4: {
      if (!PlayerCodesOpen()) return nullptr;
      gundan* led = GetPlayerLedCorps();
      return led != nullptr ? Valid(led->leader) : nullptr;
    }
    case -5: {
      if (!PlayerCodesOpen()) return nullptr;
      daimyou* clan = GetPlayerLordClan();
      return clan != nullptr ? Valid(clan->lord) : nullptr;
    }
    case -6: {
      if (!PlayerCodesOpen() || World() == nullptr || World()->play_data == nullptr) return nullptr;
      gundan* corps = GetPlayerRefTarget(*World()->play_data);
      return corps != nullptr ? Valid(PickAdviser(corps, nullptr, nullptr)) : nullptr;
    }
    case -7:
      return Valid(SlotObject<bushou>(1));
    case -8: case -9: case -10: case -11: case -12:
      return FromInt(code + 12, OfficerAt);
    case -13: {
      gundan* corps = ContextCorps();
      return corps != nullptr ? GetLinkedLeader(corps) : nullptr;
    }
    case -14: {
      kind21* p = Proposal();
      return p != nullptr ? Valid(p->GetAdviser()) : nullptr;
    }
    case -15: case -16: case -17:
      return FromList(code + 17, kOfficerList, OfficerAt);
    case -18:
      return Valid(SlotObject<bushou>(0));
    default:
      return nullptr;
  }
}

daimyou* ResolveDaimyouOperand(int32_t code) {
  if (code < -13 || code > -2) return FindClanByNumber(code);
  switch (code) {
    case -2:
      return PlayerCodesOpen() ? Valid(GetPlayerClan()) : nullptr;
    case -3: case -4: case -5: case -6: case -7:
      return FromInt(code + 7, ClanAt);
    case -8:
      return Valid(SlotObject<daimyou>(2));
    case -9:
      return ContextClan();
    case -10: case -11: case -12:
      return FromList(code + 12, kClanList, ClanAt);
    default:  // -13 names no clan
      return nullptr;
  }
}

gundan* ResolveGundanOperand(int32_t code) {
  switch (code) {
    case -2:
      return ContextCorps();
    case -3:
      return PlayerCodesOpen() ? Valid(GetPlayerCorps()) : nullptr;
    case -4: case -5: case -6: case -7: case -8:
      return FromInt(code + 8, CorpsAt);
    case -9:
      return Valid(SlotObject<gundan>(3));
    case -10: case -11: case -12:
      return FromList(code + 12, kCorpsList, CorpsAt);
    default:
      return nullptr;
  }
}

unit* ResolveUnitOperand(int32_t code) {
  switch (code) {
    case -2: case -3: case -4: case -5: case -6:
      return FromInt(code + 6, UnitAt);
    case -7:
      return ValidUnit(SlotObject<unit>(4));
    case -8: case -9: case -10:
      return FromList(code + 10, kUnitList, UnitAt);
    default:
      return nullptr;
  }
}

castle* ResolveCastleOperand(int32_t code) {
  if (code >= 0) return CastleAt(code);
  switch (code) {
    case -2: {
      if (!PlayerCodesOpen()) return nullptr;
      bushou* player = Valid(GetPlayerBushou());
      return player != nullptr ? ValidCastle(player->GetCastle()) : nullptr;
    }
    case -4: {
      if (!PlayerCodesOpen()) return nullptr;
      gundan* led = GetPlayerLedCorps();
      bushou* leader = led != nullptr ? Valid(led->leader) : nullptr;
      return leader != nullptr ? ValidCastle(leader->GetCastle()) : nullptr;
    }
    case -5: {
      if (!PlayerCodesOpen()) return nullptr;
      daimyou* clan = GetPlayerLordClan();
      bushou* lord = clan != nullptr ? Valid(clan->lord) : nullptr;
      return lord != nullptr ? ValidCastle(lord->GetCastle()) : nullptr;
    }
    case -6: case -7: case -8: case -9: case -10:
      return FromInt(code + 10, CastleAt);
    case -11:
      return ValidCastle(SlotObject<castle>(5));
    case -12: case -13: case -14:
      return FromList(code + 14, kCastleList, CastleAt);
    case -17: {
      gundan* corps = ContextCorps();
      return corps != nullptr ? GetLinkedCastle(corps) : nullptr;
    }
    case -20: {
      gundan* corps = ContextCorps();
      if (corps == nullptr) return nullptr;
      for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
        castle* c = vlib::ptr_list<castle*>::value(n);
        if (IsValidCastle(c) && (c->flags & 0x20u) != 0) return c;
      }
      return nullptr;
    }
    case -21: {
      kind21* p = Proposal();
      bushou* adviser = p != nullptr ? p->GetAdviser() : nullptr;
      return adviser != nullptr ? adviser->GetCastle() : nullptr;
    }
    default:
      return nullptr;
  }
}

province* ResolveProvinceOperand(int32_t code) {
  if (code >= 0) return ProvinceAt(code);
  switch (code) {
    case -6:
      return Valid(SlotObject<province>(7));
    case -7: case -8: case -9: case -10: case -11:
      return FromInt(code + 11, ProvinceAt);
    case -12: case -13: case -14:
      return FromList(code + 14, kProvinceList, ProvinceAt);
    default:
      return nullptr;
  }
}

kahou* ResolveShijitsuOperand(int32_t code) {
  if (code >= 0) return ShijitsuAt(code);
  switch (code) {
    case -6:
      return Valid(SlotObject<kahou>(8));
    case -7: case -8: case -9: case -10: case -11:
      return FromInt(code + 11, ShijitsuAt);
    case -12: case -13: case -14:
      return FromList(code + 14, kShijitsuList, ShijitsuAt);
    default:
      return nullptr;
  }
}

tribe* ResolveTribeOperand(int32_t code) {
  if (code >= 0) return TribeAt(code);
  switch (code) {
    case -2:
      return Valid(SlotObject<tribe>(9));
    case -3: case -4: case -5: case -6: case -7:
      return FromInt(code + 7, TribeAt);
    case -8: case -9: case -10:
      return FromList(code + 10, kTribeList, TribeAt);
    default:
      return nullptr;
  }
}

kind34* ResolveProvinceLinkOperand(int32_t code) {
  switch (code) {
    case -2: case -3: case -4: case -5: case -6:
      return FromInt(code + 6, LinkAt);
    case -7:
      return Valid(SlotObject<kind34>(6));
    case -8: case -9: case -10:
      return FromList(code + 10, kLinkList, LinkAt);
    default:
      return nullptr;
  }
}

facility* ResolveFacilityOperand(int32_t code) {
  if (code >= 0) return FacilityAt(code);
  switch (code) {
    case -2:
      return Valid(SlotObject<facility>(10));
    case -3: case -4: case -5: case -6: case -7:
      return FromInt(code + 7, FacilityAt);
    default:
      return nullptr;
  }
}

// ---- Names for the event screens' texts ----

namespace {

constexpr size_t kStyledNameUnits = 64;

// Appends a piece when the whole text with its terminator still fits.
void AppendPiece(std::u16string& out, std::u16string_view piece) {
  if (out.size() + piece.size() + 1 <= kStyledNameUnits) out.append(piece);
}

std::u16string& Styled(std::u16string& out, char16_t style, const char16_t* first, const char16_t* second) {
  const char16_t open[3] = {u'\x1b', u'C', style};
  AppendPiece(out, std::u16string_view(open, 3));
  if (first != nullptr) AppendPiece(out, first);
  if (second != nullptr) AppendPiece(out, second);
  AppendPiece(out, u"\x1b" u"CZ");
  return out;
}

template <class T>
const char16_t* NameOf(const T* record) {
  return record != nullptr ? record->GetName() : nullptr;
}

}  // namespace

std::u16string& BushouOperandName(std::u16string& out, int32_t code) {
  const bushou* o = Valid(ResolveBushouOperand(code));
  if (o == nullptr && code >= 0 && code <= 6132) o = OfficerAt(code);
  return Styled(out, u'A', NameOf(o), nullptr);
}

std::u16string& DaimyouOperandName(std::u16string& out, int32_t code) {
  if (code == -2) return Styled(out, u'B', GetEvStrDataText(46893), nullptr);
  const daimyou* clan = Valid(ResolveDaimyouOperand(code));
  if (clan == nullptr && code >= 0 && code <= 1085) clan = FindClanByNumber(code);
  return Styled(out, u'B', NameOf(clan), nullptr);
}

std::u16string& CastleOperandName(std::u16string& out, int32_t code) {
  const castle* c = ResolveCastleOperand(code);
  if (!IsValidCastle(c)) c = code >= 0 && code <= 349 ? CastleAt(code) : nullptr;
  return Styled(out, u'C', NameOf(c), nullptr);
}

std::u16string& ProvinceOperandName(std::u16string& out, int32_t code) {
  const province* d = Valid(ResolveProvinceOperand(code));
  if (d == nullptr && code >= 0 && code <= 1882) d = ProvinceAt(code);
  return Styled(out, u'C', NameOf(d), nullptr);
}

std::u16string& TribeOperandName(std::u16string& out, int32_t code) {
  const tribe* t = Valid(ResolveTribeOperand(code));
  if (t == nullptr && code >= 0 && code <= 349) t = TribeAt(code);
  return Styled(out, u'C', NameOf(t), nullptr);
}

std::u16string& OfficerStyledPair(std::u16string& out, const char16_t* first, const char16_t* second) {
  return Styled(out, u'A', first, second);
}

std::u16string& CastleStyledPair(std::u16string& out, const char16_t* first, const char16_t* second) {
  return Styled(out, u'C', first, second);
}
