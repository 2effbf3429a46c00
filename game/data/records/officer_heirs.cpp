#include "game/data/records/officer_heirs.h"

#include <iterator>
#include <string>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/log_data.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/clan_succession.h"
#include "game/data/records/corps_headquarters.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_children.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_memories.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/record_names.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_access.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kLogHeir = 113;
constexpr int32_t kLogLeftOnSuccession = 114;
constexpr int32_t kLogClanRenamed = 275;
constexpr int32_t kMessageClanName = 26099;
constexpr int32_t kMessageSucceeded = 20001;
constexpr int32_t kMessageNoHeir = 120037;
constexpr int32_t kPictureNoHeir = 66446;
constexpr int32_t kSoundNoHeir = 109;
constexpr size_t kClanNameChars = 1024;
constexpr uint64_t kFlagDisplayName = uint64_t{1} << 33;
constexpr int32_t kCategoryDaughter = 7;

// The clan's officers, corps by corps, castle by castle.
std::vector<bushou*> Members(const daimyou* clan) {
  std::vector<bushou*> out;
  ForEachClanOfficer(clan, [&](bushou* o) { out.push_back(o); });
  return out;
}

std::vector<bushou*> ToVector(const vlib::ptr_list<bushou*>& list) {
  std::vector<bushou*> out;
  for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<bushou*>::value(n));
  return out;
}

bushou* First(const vlib::ptr_list<bushou*>& list) {
  return list.empty() ? nullptr : vlib::ptr_list<bushou*>::value(list.begin());
}

const char16_t* Expand(int32_t message, const MsgArgs& args) {
  return MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(message), args, 0);
}

void Log(int32_t kind, CWorldObject* a, CWorldObject* b, const char16_t* text = nullptr) {
  MsgArgs args;
  args.objects[0] = a;
  args.objects[1] = b;
  args.texts[0] = text;
  AddLogData(kind, args, a, nullptr);
}

// The player's clan has no one left to lead it: the game is over, once.
void EndThePlayersGame(play_data& play) {
  if (play.ending_started != 0) return;
  play.ending_started = 1;
  WorldApp().StopAllSounds();
  WorldApp().PlaySound(kSoundNoHeir);
  MsgArgs args;
  WorldUi().ShowModalMessage(Expand(kMessageNoHeir, args), kPictureNoHeir);
  play.player = nullptr;
  WorldApp().EnterGameOver();
}

// The successor's house names the clan anew when it is not the lord's.
void LogClanName(daimyou* clan, const bushou* lord, bushou* heir) {
  MsgArgs args;
  args.texts[0] = GetFamilyName(heir);
  const std::u16string name = Expand(kMessageClanName, args);
  const char16_t* current = clan->GetName();
  const std::u16string now = current != nullptr ? std::u16string(current).substr(0, kClanNameChars) : u"";
  if (lord->family_group == heir->family_group || name.substr(0, kClanNameChars) == now) return;
  const char16_t* shown = (heir->flags & kFlagDisplayName) != 0 ? heir->GetName() : GetFamilyName(heir);
  Log(kLogClanRenamed, heir, clan, shown);
}

// The second officer of an appearance entry, and its kind (-1: none).
int32_t AppearanceKind(const bushou* x, bushou* player, int32_t link, bushou** second) {
  bushou* f = IsValidPtr(x->father) ? x->father : nullptr;
  bushou* a = IsValidPtr(x->adoptive_father) ? x->adoptive_father : nullptr;
  const bool fLord = f != nullptr && IsClanLord(f);
  const bool aLord = a != nullptr && IsClanLord(a);
  bushou* g = fLord ? f : a;
  const bool byPlayer = link == 1 || link == 2;
  if (x->IsFemale()) {
    if (x->GetIndexGroup() == kCategoryDaughter) {
      if (byPlayer) return *second = player, 21;
      if (fLord || aLord) return *second = g, 20;
      return -1;
    }
  }
  // A woman's kinds are 20-26, a man's 12-19.
  const int32_t base = x->IsFemale() ? 20 : 12;
  const int32_t byPlayerKind = base + 1;
  const int32_t byLordKind = base;
  if (byPlayer) return *second = player, byPlayerKind;
  if (fLord || aLord) return *second = g, byLordKind;
  if (IsKinOfClanLord(x) && f == nullptr && a == nullptr) return *second = nullptr, base + 2;
  if (aLord && GetKinLink(x, a) == 1) return *second = a, base + 3;
  if (fLord && GetKinLink(x, f) == 2) return *second = f, base + 4;
  if (a != nullptr) return *second = a, base + 5;
  if (f != nullptr) return *second = f, base + 6;
  if (x->IsFemale()) return -1;
  return *second = nullptr, 19;
}

// ---- Clan remarks ----

bool RemarkServedOver28Years(const bushou* s, const bushou* o) {
  const play_data* play = CurrentPlayData();
  if (s == o || play == nullptr) return false;
  const int32_t since = o->service_date.year < 0 ? 0 : o->service_date.year;
  return play->current_date.year - since > 28;
}
bool RemarkInFirstList(const bushou* s, const bushou* o) { return s != o && IsInFirstPersonList(s, o); }
bool RemarkSubjectIsLord(const bushou*, const bushou* o) { return IsClanLord(o); }

using RemarkCondition = bool (*)(const bushou*, const bushou*);
constexpr RemarkCondition kRemarkConditions[] = {RemarkServedOver28Years, RemarkInFirstList, RemarkSubjectIsLord};

bool Holds(int32_t condition, const bushou* s, const bushou* o) {
  if (condition < 0) return true;
  if (condition >= static_cast<int32_t>(std::size(kRemarkConditions))) return false;
  if (!IsValidPtr(s) || !IsValidPtr(o)) return false;
  return kRemarkConditions[condition](s, o);
}

bool Matches(const ClanRemarkRule& rule, const bushou* s, const bushou* o, const daimyou* clan) {
  if (rule.speaker >= 0 && s->GetIndex() != rule.speaker) return false;
  if (rule.speaker < 0) {
    const bool anyType = rule.types[0] == -1 && rule.types[1] == -1 && rule.types[2] == -1;
    bool typed = anyType;
    for (int32_t t : rule.types) typed = typed || (t != -1 && t == GetTypeCode(s));
    if (!typed) return false;
  }
  const bool isLord = clan->lord == s;
  if (rule.position == 0 && !isLord) return false;
  if (rule.position == 1 && isLord) return false;
  if (rule.position < 0 || rule.position > 2) return false;
  for (int32_t c : rule.conditions) {
    if (!Holds(c, s, o)) return false;
  }
  return true;
}

// The first rule and speaker of the clan that remark on the officer.
const ClanRemarkRule* FindRemark(const ClanRemarkRule (&table)[kClanRemarkRules], const bushou* o, daimyou* clan,
                                 bushou** speaker) {
  *speaker = nullptr;
  if (!IsValidPtr(clan)) return nullptr;
  for (const ClanRemarkRule& rule : table) {
    if (rule.message == 0) continue;
    for (bushou* s : Members(clan)) {
      if (s == nullptr || !s->corps.IsAlive()) continue;
      if (Matches(rule, s, o, clan)) {
        *speaker = s;
        return &rule;
      }
    }
  }
  return nullptr;
}

}  // namespace

const ClanRemarkRule ClanRemarkTable[kClanRemarkRules] = {
    {-1, {-1, -1, -1}, 0, {1, -1, -1}, 20524},
    {-1, {-1, -1, -1}, 0, {0, -1, -1}, 20508},
    {-1, {-1, -1, -1}, 1, {2, 1, -1}, 20525},
};

int32_t GetTypeCode(const bushou* officer) {
  return officer != nullptr ? static_cast<int32_t>((officer->flags >> 6) & 31u) : 0;
}

int32_t ListHeirCandidates(bushou* lord, daimyou* clan, vlib::ptr_list<bushou*>& out, int32_t) {
  out.clear();
  if (!IsValidPtr(lord) || !IsValidPtr(clan)) return 0;
  return CollectKinOf(lord, clan, out, 0);
}

void FilterHeirCandidates(bushou* lord, vlib::ptr_list<bushou*>& list) {
  for (bushou* o : ToVector(list)) {
    if (!IsValidPtr(o) || o == lord || o->status != kStatusRetainer || o->IsFemale()) list.remove(o);
  }
  OrderSuccessors(lord, list);
}

bushou* ChooseSuccessor(bushou* lord, bushou* heir, const vlib::ptr_list<bushou*>* given) {
  if (!IsValidPtr(lord)) return nullptr;
  daimyou* clan = lord->GetClan();
  play_data* play = CurrentPlayData();
  if (!IsValidPtr(clan) || (clan->clan_flags & 1u) != 0 || play == nullptr) return nullptr;
  vlib::ptr_list<bushou*> leaving;
  if (heir == nullptr) {
    vlib::ptr_list<bushou*> candidates;
    if (given != nullptr) {
      for (bushou* o : ToVector(*given)) candidates.push_back(o);
    } else {
      ListHeirCandidates(lord, clan, candidates, 1);
    }
    FilterHeirCandidates(lord, candidates);
    if (lord == GetPlayerEntry(*play)) {
      if (candidates.empty()) {
        EndThePlayersGame(*play);
        return nullptr;
      }
      vlib::ptr_list<bushou*> chosen;
      ChooseHeirWithConfirm(candidates, lord->corps.Get(), chosen, lord, &leaving);
      heir = First(chosen);
      if (heir == nullptr) return nullptr;
    } else {
      heir = First(candidates);
      if (heir == nullptr) {
        vlib::ptr_list<bushou*> members;
        for (bushou* o : Members(clan)) {
          if (o != lord) members.push_back(o);
        }
        FilterHeirCandidates(lord, members);
        heir = First(members);
      }
      if (heir == nullptr) heir = CreateChildOfficer(lord, kSonGroup, 0);
      if (heir == nullptr) return nullptr;
    }
  }
  if (given == nullptr) {
    Log(kLogHeir, heir, clan);
    LogClanName(clan, lord, heir);
    const bool players = clan == GetPlayerRelated(*play);
    if (players) {
      MsgArgs args;
      args.objects[0] = heir;
      args.objects[1] = lord;
      WorldScreens().PostLogMessageAbout(heir, Expand(kMessageSucceeded, args));
      for (bushou* o : ToVector(leaving)) Log(kLogLeftOnSuccession, o, clan);
    }
    Succeed(lord, heir, 1, 0);
  }
  return heir;
}

void LogAppearance(bushou* officer) {
  play_data* play = CurrentPlayData();
  if (!IsValidPtr(officer) || play == nullptr) return;
  bushou* player = GetPlayerEntry(*play);
  const int32_t link = player != nullptr ? GetKinLink(officer, player) : 0;
  const bool byPlayer = link == 1 || link == 2;
  if (!officer->corps.IsAlive() && !byPlayer) return;
  const daimyou* related = GetPlayerRelated(*play);
  if (!(IsValidPtr(player) && byPlayer) && !(related != nullptr && related == officer->GetClan())) return;
  bushou* second = nullptr;
  const int32_t kind = AppearanceKind(officer, player, link, &second);
  if (kind < 0) return;
  Log(kind, officer, second);
}

void NotifyKin(bushou* source, bushou* officer, const vlib::ptr_list<bushou*>* skip) {
  if (!IsValidPtr(source) || !IsValidPtr(officer)) return;
  daimyou* clan = officer->GetClan();
  CWorldDatabase* world = GetWorldDatabase();
  const int32_t group = world != nullptr ? world->GetBushouRange(officer) : -1;
  const play_data* play = CurrentPlayData();
  const bool players = play != nullptr && clan != nullptr && clan == GetPlayerRelated(*play);
  if (group == 1 || group == 3 || !((IsValidPtr(clan)) || players) || clan == nullptr) return;
  auto parentOf = [](const bushou* child, const bushou* p) {
    return child->father == p || child->adoptive_father == p || child->mother == p;
  };
  auto sharesFather = [](const bushou* a, const bushou* b) {
    const bushou* fa[2] = {a->father, a->adoptive_father};
    const bushou* fb[2] = {b->father, b->adoptive_father};
    for (const bushou* x : fa) {
      for (const bushou* y : fb) {
        if (x != nullptr && x == y) return true;
      }
    }
    return false;
  };
  for (bushou* r : Members(clan)) {
    if (!IsValidPtr(r) || (skip != nullptr && skip->contains(r))) continue;
    int32_t kind = -1;
    if (parentOf(r, officer)) {
      kind = 5;
    } else if (parentOf(officer, r)) {
      kind = 10;
    } else if (sharesFather(r, officer) && GetBirthOrder(r) < GetBirthOrder(officer)) {
      kind = 6;
    } else if (sharesFather(r, officer) && GetBirthOrder(officer) < GetBirthOrder(r)) {
      kind = 7;
    }
    if (kind < 0) continue;
    RecordOfficerMemory(r, source, officer, kind, GameDate(0, 1, 1, 0), -1, nullptr);
  }
}

int32_t PickClanRemark(bushou* officer, daimyou* clan, const char16_t** text, bushou** speaker) {
  *text = u"";
  *speaker = nullptr;
  const ClanRemarkRule* rule = FindRemark(ClanRemarkTable, officer, clan, speaker);
  if (rule == nullptr) return 0;
  MsgArgs args;
  args.objects[0] = *speaker;
  args.objects[1] = officer;
  args.numbers[0] = officer != nullptr ? officer->GetIndex() : -1;
  *text = Expand(rule->message, args);
  return 1;
}

int32_t PostClanRemark(bushou* officer, daimyou* clan) {
  bushou* speaker = nullptr;
  const ClanRemarkRule* rule = FindRemark(ClanRemarkTable, officer, clan, &speaker);
  if (rule == nullptr) return 0;
  MsgArgs args;
  args.objects[0] = speaker;
  args.objects[1] = officer;
  WorldScreens().PostLogMessageAbout(speaker, Expand(rule->message, args));
  return 1;
}

bushou* ChooseHeir(bushou* lord, daimyou* /*playerClan*/, char16_t* text, int32_t capacity) {
  if (text != nullptr && capacity > 0) text[0] = 0;
  // Only a dying lord leaves a clan to be handed on.
  if (!IsValidPtr(lord) || !IsClanLord(lord)) return nullptr;
  bushou* heir = ChooseSuccessor(lord, nullptr, nullptr);
  if (heir == nullptr || text == nullptr || capacity <= 0) return heir;
  const char16_t* name = heir->GetName();
  int32_t n = 0;
  for (; name != nullptr && name[n] != 0 && n < capacity - 1; ++n) text[n] = name[n];
  text[n] = 0;
  return heir;
}
