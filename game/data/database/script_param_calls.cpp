#include "game/data/database/script_param_calls.h"

#include "game/ai/script_param/script_param_args.h"

namespace {

// One slot's content: an integer, or a reference set by the filler.
template <class Fill>
int32_t Evaluate(int32_t n, Fill fill) {
  const int32_t thread = ScriptParamSystem::GetThreadSlot();
  const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
  ScriptParamArg* args = ClearScriptParamArgs(thread, context);
  if (args == nullptr) return 0;  // every context slot of the thread is in use
  fill(args);
  ScriptParamSystem* system = GetScriptParamSystem();
  if (system == nullptr) {
    ScriptParamSystem::FreeContextSlot(thread, context);
    return 0;
  }
  return system->Evaluate(n, thread, context);
}

void Officer(ScriptParamArg& arg, bushou* officer) {
  if (officer != nullptr) arg.ref.SetOfficer(officer);
}
void District(ScriptParamArg& arg, province* district) {
  if (district != nullptr) arg.ref.SetProvince(district);
}
void Castle(ScriptParamArg& arg, castle* target) {
  if (target != nullptr) arg.ref.SetCastle(target);
}

// The slot at k of an argument block, null past slot 7; cleared.
ScriptParamArg* Slot(ScriptParamArg* args, int32_t k) {
  if (args == nullptr || k < 0 || k >= kScriptParamArgCount) return nullptr;
  args[k].ref.Clear();
  args[k].value = 0;
  return &args[k];
}

}  // namespace

int32_t GetScriptParamIntFlagInt(int32_t n, int32_t a, uint8_t b, int32_t c) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].value = a;
    args[1].value = b;
    args[2].value = c;
  });
}

int32_t GetScriptParamOfficerInt(int32_t n, bushou* officer, int32_t a) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    Officer(args[0], officer);
    args[1].value = a;
  });
}

int32_t GetScriptParamIntProvince(int32_t n, int32_t a, province* district) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].value = a;
    District(args[1], district);
  });
}

int32_t GetScriptParamIntProvinceArgs(int32_t n, int32_t a, province* district, int32_t b, int32_t c,
                                      bushou* officer, int32_t e, int32_t f) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].value = a;
    District(args[1], district);
    args[2].value = b;
    args[3].value = c;
    Officer(args[4], officer);
    args[5].value = e;
    args[6].value = f;
  });
}

int32_t GetScriptParamCastle2(int32_t n, castle* target, int32_t a, int32_t b) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    Castle(args[0], target);
    args[1].value = a;
    args[2].value = b;
  });
}

int32_t GetScriptParamCastle3(int32_t n, castle* target, int32_t a, int32_t b, int32_t c) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    Castle(args[0], target);
    args[1].value = a;
    args[2].value = b;
    args[3].value = c;
  });
}

int32_t GetScriptParamUnitInt(int32_t n, unit* target, int32_t a) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    if (target != nullptr) args[0].ref.SetUnit(target);
    args[1].value = a;
  });
}

void SetScriptParamOfficerArgs(int32_t thread, int32_t context, int32_t k, int32_t a, bushou* officer, int32_t b,
                               int32_t c, int32_t d, int32_t e) {
  ScriptParamArg* args = GetScriptParamArgs(thread, context);
  if (ScriptParamArg* s = Slot(args, k)) s->value = a;
  if (ScriptParamArg* s = Slot(args, k + 1)) Officer(*s, officer);
  const int32_t values[4] = {b, c, d, e};
  for (int32_t i = 0; i < 4; ++i) {
    if (ScriptParamArg* s = Slot(args, k + 2 + i)) s->value = values[i];
  }
}

void SetScriptParamProvinceArgs(int32_t thread, int32_t context, int32_t k, province* district, int32_t a, int32_t b,
                                bushou* officer, int32_t c, int32_t e) {
  ScriptParamArg* args = GetScriptParamArgs(thread, context);
  if (ScriptParamArg* s = Slot(args, k)) District(*s, district);
  if (ScriptParamArg* s = Slot(args, k + 1)) s->value = a;
  if (ScriptParamArg* s = Slot(args, k + 2)) s->value = b;
  if (ScriptParamArg* s = Slot(args, k + 3)) Officer(*s, officer);
  if (ScriptParamArg* s = Slot(args, k + 4)) s->value = c;
  if (ScriptParamArg* s = Slot(args, k + 5)) s->value = e;
}
