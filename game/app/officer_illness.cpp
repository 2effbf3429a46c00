// The monthly illness row: officers near their death year may fall ill,
// ill officers may get well, and the player hears of those of his corps.

#include <algorithm>
#include <vector>

#include "game/ai/script_param/script_param_args.h"
#include "game/ai/script_param/script_param_system.h"
#include "game/app/clock_pause.h"
#include "game/app/month_handlers.h"
#include "game/base/random.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/record_accessors.h"
#include "game/system/game_options.h"
#include "game/ui/dialog_windows.h"

namespace {

constexpr int32_t kFallsIllFormula = 1037;
constexpr int32_t kIll = 2;

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

int32_t IllnessState(const bushou* o) { return static_cast<int32_t>((o->flags >> 3) & 7u); }

// The player leads a corps and the officer belongs to it.
bool IsInPlayerCorps(const bushou* o) {
  gundan* corps = GetPlayerLedCorps();
  return corps != nullptr && o->corps.Get() == corps;
}

}  // namespace

int32_t EvalFormulaWithArgs(int32_t formula, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t year,
                            int32_t policy, int32_t flag) {
  const int32_t thread = ScriptParamSystem::GetThreadSlot();
  const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
  ScriptParamArg* args = ClearScriptParamArgs(thread, context);
  if (args == nullptr) return 0;
  const int32_t values[7] = {a1, a2, a3, a4, year, policy, flag};
  for (int32_t i = 0; i < 7; ++i) args[i].value = values[i];
  ScriptParamSystem* system = GetScriptParamSystem();
  if (system == nullptr) {
    ScriptParamSystem::FreeContextSlot(thread, context);
    return 0;
  }
  return system->Evaluate(formula, thread, context);
}

bool OfficerGetsWell(bushou* o) {
  if (o == nullptr || !o->IsValid() || IllnessState(o) == 0) return false;
  play_data* data = PlayData();
  const int32_t month = data != nullptr ? data->current_date.month : 0;
  const int32_t year = data != nullptr ? data->current_date.year : 0;
  const int32_t r = RandomFromKeys(100, 1, month, o->GetIndex(), 0, 0);
  const int32_t policy = GetClanPolicyEffect(o->GetClan(), 123);
  const int32_t holds = OfficerHoldsReferenceKind(o, 63) ? 1 : 0;
  int32_t formula = 0;
  switch (SystemData::GetInstance().GetLifespanMode()) {
    case 0: formula = 1022; break;
    case 1: formula = 1023; break;
    case 2: formula = 1024; break;
    default: return false;
  }
  return EvalFormulaWithArgs(formula, r, CalcEndYearValue(o), o->birth_year, GetAge(o), year, policy,
                             holds) != 0;
}

void OfficersIllness() {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* data = PlayData();
  if (world == nullptr || data == nullptr) return;
  const int32_t month = data->current_date.month;
  const int32_t year = data->current_date.year;
  const int32_t lifespan = SystemData::GetInstance().GetLifespanMode();
  std::vector<bushou*> fellIll;
  std::vector<bushou*> gotWell;
  bool lordFellIll = false;
  for (auto* node = world->officerList.begin(); node != nullptr; node = node->next) {
    bushou* o = vlib::ptr_list<bushou*>::value(node);
    if (o == nullptr || !o->IsValid()) continue;
    const int32_t range = world->GetBushouRange(o);
    if (range == 1 || range == 3) continue;
    if (o->status != 7 && o->status != 3) continue;
    if (lifespan != 2 && !IsDeathExempt(o) && IllnessState(o) == 0 && year >= CalcEndYearValue(o) - 1) {
      if (GetScriptParamOfficerInt(kFallsIllFormula, o, month) != 0) {
        o->SetFlagBits3to5(kIll);
        if (IsInPlayerCorps(o)) {
          fellIll.push_back(o);
          lordFellIll = lordFellIll || IsClanLord(o);
        }
      }
      continue;
    }
    if (OfficerGetsWell(o)) {
      o->SetFlagBits3to5(0);
      if (IsInPlayerCorps(o)) gotWell.push_back(o);
    }
  }
  if (!fellIll.empty()) {
    bushou* first = fellIll.front();
    AddLogDataFor(first, fellIll.size() == 1 ? 134 : 135);
    PostMessageToLog(80107, first, 0, nullptr);
    if (lordFellIll) ShowNoticeWindow(28645);
  }
  if (!gotWell.empty()) AddLogDataFor(gotWell.front(), gotWell.size() == 1 ? 136 : 137);
}
