#include "game/data/records/departure_remarks.h"

#include <string>

#include "game/base/object_ref.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/corps_headquarters.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/face_ids.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/unit.h"
#include "game/system/msg_tag_expander.h"

namespace {

using OfficerList = vlib::ptr_list<bushou*>;
using UnitList = vlib::ptr_list<unit*>;

constexpr int32_t kLeadership = 0;
constexpr int32_t kValor = 1;
constexpr int32_t kIntelligence = 2;
// The talk window's face images are of image type 2.
constexpr int32_t kTalkFaceType = 2;

bushou* OfficerAt(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetBushou(index) : nullptr;
}

// The speaker and his unit must be there for every callback but the two
// that only read the situation flags.
bool Ready(const bushou* speaker, const unit* army) {
  return IsValidPtr(speaker) && army != nullptr && army->IsDeployed();
}

bool IsCastleTarget(const ObjectRef& target) { return target.Kind() == ObjectRefKindId::Castle; }
bool IsUnitTarget(const ObjectRef& target) { return target.Kind() == ObjectRefKindId::Unit; }

// The clan that owns what the unit marches on: a castle's owner, a unit's
// owning clan.
daimyou* TargetClan(const unit* army) {
  return IsUnitTarget(army->target) ? army->target.GetOwnerClan() : army->target.GetClan();
}

const OfficerList* TargetOfficers(const ObjectRef& target) {
  if (IsCastleTarget(target)) {
    const castle* c = target.GetCastle();
    return c != nullptr ? &c->staff[0] : nullptr;
  }
  if (IsUnitTarget(target)) {
    const unit* u = target.GetUnit();
    return u != nullptr ? &u->officers : nullptr;
  }
  return nullptr;
}

// The target's strongest officer in the ability when he reaches the
// minimum.
int32_t Strongest(bushou* speaker, unit* army, int32_t ability, int32_t minimum, bushou** found) {
  if (!Ready(speaker, army) || TargetOfficers(army->target) == nullptr) return 0;
  bushou* best = nullptr;
  if (!FindBestOfficerAt(ability, minimum, army->target, &best)) return 0;
  if (found != nullptr) *found = best;
  return 1;
}

// The army-planning totals compared as the second above the first times
// the factor.
int32_t Outnumbers(bushou* speaker, unit* army, double factor) {
  if (!Ready(speaker, army)) return 0;
  int32_t first = 0, second = 0, flag = 0;
  WorldScreens().DepartureTotals(&first, &second, &flag);
  return static_cast<double>(second) > static_cast<double>(first) * factor ? 1 : 0;
}

// The target's owner clan is valid and led by a valid lord who is the
// officer.
int32_t ValidLordIs(bushou* speaker, unit* army, int32_t officer) {
  if (!Ready(speaker, army)) return 0;
  const daimyou* clan = TargetClan(army);
  if (!IsValidPtr(clan) || !IsValidPtr(clan->lord)) return 0;
  return clan->lord->GetIndex() == officer ? 1 : 0;
}

// The same without the validity tests: a missing clan or lord is false.
int32_t LordIs(bushou* speaker, unit* army, int32_t officer) {
  if (!Ready(speaker, army)) return 0;
  const daimyou* clan = TargetClan(army);
  if (clan == nullptr || clan->lord == nullptr) return 0;
  return clan->lord->GetIndex() == officer ? 1 : 0;
}

// The second officer is the first one's spouse or one of his secondary
// spouses, both valid.
int32_t BoundTo(bushou* speaker, unit* army, int32_t a, int32_t b) {
  if (!Ready(speaker, army)) return 0;
  const bushou* first = OfficerAt(a);
  const bushou* second = OfficerAt(b);
  if (!IsValidPtr(first) || !IsValidPtr(second)) return 0;
  if (first->spouse == second) return 1;
  for (const bushou* other : first->concubines) {
    if (other == second) return 1;
  }
  return 0;
}

template <int32_t Ability, int32_t Minimum>
int32_t CbStrongest(bushou* s, unit* u, int32_t, int32_t, bushou** found) {
  return Strongest(s, u, Ability, Minimum, found);
}
template <int32_t Tenths>
int32_t CbOutnumbers(bushou* s, unit* u, int32_t, int32_t, bushou**) {
  return Outnumbers(s, u, Tenths / 10.0);
}
template <int32_t Officer>
int32_t CbValidLord(bushou* s, unit* u, int32_t, int32_t, bushou**) {
  return ValidLordIs(s, u, Officer);
}
template <int32_t Officer>
int32_t CbLord(bushou* s, unit* u, int32_t, int32_t, bushou**) {
  return LordIs(s, u, Officer);
}
template <int32_t A, int32_t B>
int32_t CbBound(bushou* s, unit* u, int32_t, int32_t, bushou**) {
  return BoundTo(s, u, A, B);
}

int32_t CbKnownOfficer(bushou* s, unit* u, int32_t, int32_t, bushou** found) {
  if (!Ready(s, u)) return 0;
  const OfficerList* officers = TargetOfficers(u->target);
  if (officers == nullptr) return 0;
  for (auto* n = officers->begin(); n != nullptr; n = n->next) {
    bushou* officer = OfficerList::value(n);
    if (s->person_list2.contains(officer)) {
      if (found != nullptr) *found = officer;
      return 1;
    }
  }
  return 0;
}
int32_t CbNoUnitTarget(bushou*, unit*, int32_t noUnitTarget, int32_t, bushou**) { return noUnitTarget; }
int32_t CbNoCastleTarget(bushou*, unit*, int32_t, int32_t noCastleTarget, bushou**) { return noCastleTarget; }
int32_t CbAtWar(bushou* s, unit* u, int32_t, int32_t, bushou**) {
  if (!Ready(s, u)) return 0;
  const gundan* corps = u->GetOwnerCorps();
  return AreAtWar(TargetClan(u), corps != nullptr ? corps->clan : nullptr) ? 1 : 0;
}
int32_t CbPlanFlag(bushou* s, unit* u, int32_t, int32_t, bushou**) {
  if (!Ready(s, u)) return 0;
  int32_t first = 0, second = 0, flag = 0;
  WorldScreens().DepartureTotals(&first, &second, &flag);
  return flag != 0 ? 1 : 0;
}
int32_t CbClanOf1124(bushou* s, unit* u, int32_t, int32_t, bushou**) {
  if (!Ready(s, u)) return 0;
  const daimyou* clan = TargetClan(u);
  const bushou* officer = OfficerAt(1124);
  if (!IsValidPtr(clan) || !IsValidPtr(officer)) return 0;
  return officer->GetClan() == clan ? 1 : 0;
}

constexpr int32_t N = -1;  // none

}  // namespace

const ConditionCallback ConditionCallbackTable[kConditionCallbacks] = {
    CbStrongest<kValor, 70>,        CbStrongest<kValor, 80>,        CbStrongest<kLeadership, 70>,
    CbStrongest<kLeadership, 80>,   CbStrongest<kIntelligence, 70>, CbStrongest<kIntelligence, 80>,
    CbOutnumbers<13>,               CbOutnumbers<15>,               CbOutnumbers<20>,
    CbValidLord<558>,               CbValidLord<1251>,              CbValidLord<1448>,
    CbKnownOfficer,                 CbNoUnitTarget,                 CbNoCastleTarget,
    CbAtWar,                        CbLord<1871>,                   CbLord<754>,
    CbLord<2013>,                   CbLord<2023>,                   CbBound<404, 50>,
    CbBound<1582, 754>,             CbBound<715, 558>,              CbBound<1348, 47>,
    CbBound<2088, 2086>,            CbBound<1827, 1832>,            CbPlanFlag,
    CbLord<424>,                    CbLord<1272>,                   CbLord<975>,
    CbLord<77>,                     CbLord<420>,                    CbClanOf1124,
    CbLord<244>,                    CbLord<473>,                    CbLord<1057>,
};

#define ONE(o, m, a, b, c, msg) {o, {N, N, N}, m, {a, b, c}, msg}
const DepartureRemarkRecord kDepartureRemarks[kDepartureRecords] = {
    ONE(1047, 2, 7, 15, 26, 20504),  ONE(1817, 2, 7, 15, 26, 20505),  ONE(1730, 2, 7, 15, 26, 20509),
    ONE(994, 2, 7, 15, 26, 20510),   ONE(1832, 2, 7, 15, 26, 20511),  ONE(1059, 2, 7, 15, 26, 20512),
    ONE(2013, 2, 7, 15, 26, 20513),  ONE(1255, 2, 7, 15, 26, 20514),  ONE(826, 2, 7, 15, 26, 20515),
    ONE(N, 2, 12, 15, N, 20516),     ONE(1793, 0, 9, 15, N, 20517),   ONE(1251, 0, 11, 15, N, 20518),
    ONE(1448, 0, 10, 15, N, 20519),  ONE(1155, 0, 9, 15, N, 20546),   ONE(298, 0, 9, 15, N, 20547),
    ONE(1251, 0, 9, 15, N, 20548),   ONE(1448, 0, 9, 15, N, 20549),   ONE(54, 0, 9, 15, N, 20551),
    ONE(77, 0, 9, 15, N, 20552),     ONE(1892, 0, 9, 15, N, 20553),   ONE(1743, 0, 10, 15, N, 20555),
    ONE(1871, 0, 10, 15, N, 20556),  ONE(558, 0, 10, 15, N, 20557),   ONE(558, 0, 11, 15, N, 20558),
    ONE(50, 0, 9, 15, 20, 20550),    ONE(1272, 0, 19, 15, N, 20554),  ONE(1251, 0, 16, 15, N, 20559),
    ONE(754, 0, 16, 15, N, 20560),   ONE(2112, 1, 18, 15, N, 20561),  ONE(1047, 2, 17, 15, N, 20562),
    ONE(1871, 0, 17, 15, N, 20563),  ONE(208, 0, 27, 15, N, 20575),   ONE(975, 0, 28, 15, N, 20576),
    ONE(1272, 0, 29, 15, N, 20577),  ONE(558, 0, 30, 15, N, 20578),   ONE(1145, 2, 9, 15, N, 20579),
    ONE(2013, 0, 31, 32, 15, 20580), ONE(1315, 0, 33, 15, N, 20581),  ONE(1057, 0, 34, 15, N, 20582),
    ONE(473, 0, 35, 15, N, 20583),   ONE(2174, 0, 35, 15, N, 20584),  ONE(558, 2, 7, 15, 26, 20527),
    ONE(754, 2, 7, 15, 26, 20528),   ONE(47, 2, 7, 15, 26, 20529),    ONE(924, 2, 7, 15, 26, 20530),
    ONE(1871, 2, 7, 15, 26, 20531),  ONE(1272, 2, 7, 15, 26, 20532),  ONE(588, 2, 7, 15, 26, 20533),
    ONE(997, 2, 7, 15, 26, 20534),   {N, {7, N, N}, 2, {8, 15, 26}, 20535},
    ONE(1448, 2, 7, 15, 26, 20536),  ONE(298, 2, 7, 15, 26, 20537),   ONE(1892, 2, 7, 15, 26, 20538),
    ONE(2014, 2, 7, 15, 26, 20539),  ONE(900, 2, 7, 15, 26, 20540),   ONE(1315, 2, 7, 15, 26, 20541),
    ONE(168, 2, 7, 15, 26, 20542),   ONE(1705, 2, 7, 15, 26, 20543),  ONE(645, 2, 7, 15, 26, 20544),
    ONE(1222, 2, 7, 15, 26, 20545),  {N, {5, 2, 1}, 2, {1, 3, 15}, 20506},
    {N, {6, N, N}, 2, {1, 3, 15}, 20507},
};
#undef ONE

#define ONE(o, a, b, c, line, answer) {o, {N, N, N}, {a, b, c}, line, answer}
const DepartureSendOffRecord kDepartureSendOffs[kDepartureRecords] = {
    ONE(754, 6, 15, 21, 20522, 20523),  ONE(1832, 6, 15, 25, 20564, 20569), ONE(558, 6, 15, 22, 20565, 20570),
    ONE(50, 6, 15, 20, 20566, 20571),   ONE(47, 6, 15, 23, 20567, 20572),   ONE(2086, 6, 15, 24, 20568, 20573),
    ONE(N, 6, 15, N, 20520, 20521),
};
#undef ONE

namespace {

// Whether the officer is the record's speaker: by index, or any officer
// (of one of the voice types, when any is given).
bool MatchesSpeaker(const bushou* officer, int32_t speaker, const int32_t (&voices)[3]) {
  if (speaker == officer->GetIndex()) return true;
  if (speaker != -1) return false;
  if (voices[0] == -1 && voices[1] == -1 && voices[2] == -1) return true;
  const int32_t voice = GetVoice(officer);
  for (int32_t v : voices) {
    if (v != -1 && v == voice) return true;
  }
  return false;
}

bool MatchesMode(const bushou* officer, int32_t mode) {
  const daimyou* clan = officer->GetClan();
  const bool lord = clan != nullptr && clan->lord == officer;
  switch (mode) {
    case 0:
      return lord;
    case 1:
      return !lord;
    case 2:
      return true;
    default:
      return false;
  }
}

bool ConditionsHold(const int32_t (&callbacks)[3], bushou* officer, unit* army, int32_t noUnitTarget,
                    int32_t noCastleTarget, bushou** found) {
  for (int32_t c : callbacks) {
    if (c < 0 || c >= kConditionCallbacks) continue;
    if (ConditionCallbackTable[c](officer, army, noUnitTarget, noCastleTarget, found) == 0) return false;
  }
  return true;
}

struct Situation {
  int32_t noUnitTarget = 1;
  int32_t noCastleTarget = 1;
};

Situation ReadSituation(const UnitList& departing) {
  Situation s;
  for (auto* n = departing.begin(); n != nullptr; n = n->next) {
    const unit* army = UnitList::value(n);
    if (army == nullptr) continue;
    if (IsCastleTarget(army->target)) s.noCastleTarget = 0;
    if (IsUnitTarget(army->target)) s.noUnitTarget = 0;
  }
  return s;
}

// The first officer of the departing units, walked unit by unit in member
// order, that the test accepts.
template <class Test>
bushou* FindSpeaker(const UnitList& departing, Test test) {
  for (auto* n = departing.begin(); n != nullptr; n = n->next) {
    unit* army = UnitList::value(n);
    if (army == nullptr) continue;
    for (auto* m = army->officers.begin(); m != nullptr; m = m->next) {
      bushou* officer = OfficerList::value(m);
      if (officer != nullptr && test(officer, army)) return officer;
    }
  }
  return nullptr;
}

bushou* LordOfClan(const bushou* officer) {
  const daimyou* clan = officer != nullptr ? officer->GetClan() : nullptr;
  return clan != nullptr ? clan->lord : nullptr;
}

int32_t TalkFace(const bushou* officer) { return GetFaceImageId(officer, kTalkFaceType, 0); }

// The message expanded with the officers in slots 0-2.
std::u16string Line(int32_t message, const bushou* a, const bushou* b, const bushou* c) {
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.Reset();
  expander.SetBushou(a, 0);
  expander.SetBushou(b, 1);
  expander.SetBushou(c, 2);
  const char16_t* text = expander.Run(static_cast<uint32_t>(message));
  return text != nullptr ? std::u16string(text) : std::u16string();
}

bushou* Relative(const bushou* speaker) {
  if (IsValidPtr(speaker->spouse)) return speaker->spouse;
  for (bushou* other : speaker->concubines) {
    if (IsValidPtr(other)) return other;
  }
  return nullptr;
}

bool HasRelative(const bushou* officer) { return IsValidPtr(officer->spouse) || !officer->concubines.empty(); }

}  // namespace

bool PlayDepartureRemark(const UnitList& departing) {
  const Situation s = ReadSituation(departing);
  bushou* found = nullptr;
  const DepartureRemarkRecord* chosen = nullptr;
  bushou* speaker = nullptr;
  for (const DepartureRemarkRecord& record : kDepartureRemarks) {
    if (record.message <= 0) continue;
    speaker = FindSpeaker(departing, [&](bushou* officer, unit* army) {
      return MatchesSpeaker(officer, record.speaker, record.voices) && MatchesMode(officer, record.mode) &&
             ConditionsHold(record.callbacks, officer, army, s.noUnitTarget, s.noCastleTarget, &found);
    });
    if (speaker != nullptr) {
      chosen = &record;
      break;
    }
  }
  if (chosen == nullptr) return false;
  TalkWindowLines lines;
  lines.arguments[2] = 1;
  lines.speaker = speaker;
  lines.text = Line(chosen->message, speaker, LordOfClan(speaker), found);
  lines.face = TalkFace(speaker);
  WorldScreens().RunTalkWindow(lines);
  return true;
}

bool PlayDepartureSendOff(const UnitList& departing) {
  const Situation s = ReadSituation(departing);
  bushou* found = nullptr;
  const DepartureSendOffRecord* chosen = nullptr;
  bushou* speaker = nullptr;
  for (const DepartureSendOffRecord& record : kDepartureSendOffs) {
    if (record.line <= 0) continue;
    speaker = FindSpeaker(departing, [&](bushou* officer, unit* army) {
      if (officer->IsFemale() || !HasRelative(officer)) return false;
      return MatchesSpeaker(officer, record.speaker, record.voices) &&
             ConditionsHold(record.callbacks, officer, army, s.noUnitTarget, s.noCastleTarget, &found);
    });
    if (speaker != nullptr) {
      chosen = &record;
      break;
    }
  }
  if (chosen == nullptr) return false;
  bushou* relative = Relative(speaker);
  if (relative == nullptr) return false;
  // A relative who serves in another corps, or marches himself, is not
  // there to see him off.
  const gundan* corps = relative->corps.Get();
  if (IsValidPtr(corps) && corps != speaker->corps.Get()) return false;
  if (relative->location.Kind() == ObjectRefKindId::Unit) return false;

  TalkWindowLines lines;
  lines.arguments[2] = 0;
  lines.speaker = relative;
  lines.text = Line(chosen->line, relative, speaker, found);
  lines.face = TalkFace(relative);
  if (chosen->answer > 0) {
    lines.second = speaker;
    lines.second_text = Line(chosen->answer, speaker, relative, found);
    lines.second_face = TalkFace(speaker);
  }
  WorldScreens().RunTalkWindow(lines);
  return true;
}
