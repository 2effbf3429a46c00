#include "game/data/database/script_params.h"

#include <atomic>

namespace {

std::atomic<ScriptParamEvaluator*> g_evaluator{nullptr};

// Eight empty arguments, filled by the form, then evaluated.
template <class Fill>
int32_t Evaluate(int32_t n, Fill fill) {
  ScriptParamArg args[kScriptParamArgCount];
  fill(args);
  ScriptParamEvaluator* evaluator = g_evaluator.load();
  return evaluator != nullptr ? evaluator->Evaluate(n, args) : 0;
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

}  // namespace

void SetScriptParamEvaluator(ScriptParamEvaluator* evaluator) { g_evaluator.store(evaluator); }
ScriptParamEvaluator* GetScriptParamEvaluator() { return g_evaluator.load(); }

int32_t GetScriptParam(int32_t n) {
  return Evaluate(n, [](ScriptParamArg*) {});
}
int32_t GetScriptParam1(int32_t n, int32_t a) {
  return Evaluate(n, [&](ScriptParamArg* args) { args[0].value = a; });
}
int32_t GetScriptParam2(int32_t n, int32_t a, int32_t b) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].value = a;
    args[1].value = b;
  });
}
int32_t GetScriptParam2S(int32_t n, int32_t a, int32_t b) { return GetScriptParam2(n, a, static_cast<int16_t>(b)); }

int32_t GetScriptParamValue3(int32_t n, int32_t a, int32_t b, int32_t c) { return GetScriptParam3(n, a, b, c); }
int32_t GetScriptParamV3(int32_t n, int32_t value, int32_t a, int32_t b, int32_t c) {
  return GetScriptParam4(n, value, a, b, c);
}

int32_t GetScriptParam3(int32_t n, int32_t a, int32_t b, int32_t c) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].value = a;
    args[1].value = b;
    args[2].value = c;
  });
}
int32_t GetScriptParam4(int32_t n, int32_t a, int32_t b, int32_t c, int32_t d) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].value = a;
    args[1].value = b;
    args[2].value = c;
    args[3].value = d;
  });
}
int32_t GetScriptParam5(int32_t n, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    const int32_t values[] = {a, b, c, d, e};
    for (int32_t i = 0; i < 5; ++i) args[i].value = values[i];
  });
}
int32_t GetScriptParam6(int32_t n, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    const int32_t values[] = {a, b, c, d, e, f};
    for (int32_t i = 0; i < 6; ++i) args[i].value = values[i];
  });
}
int32_t GetScriptParamN(int32_t n, const int32_t* values, int32_t count) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    for (int32_t i = 0; i < count && i < kScriptParamArgCount; ++i) args[i].value = values[i];
  });
}
int32_t GetScriptParamRef(int32_t n, const ObjectRef& object) {
  return Evaluate(n, [&](ScriptParamArg* args) { args[0].ref = object; });
}
int32_t GetScriptParamForObject(int32_t n, const ObjectRef& object, int32_t a) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].ref = object;
    args[1].value = a;
  });
}
int32_t GetScriptParamRef5(int32_t n, const ObjectRef& object, int32_t a, int32_t b, int32_t c, int32_t d,
                           int32_t e) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].ref = object;
    const int32_t values[] = {a, b, c, d, e};
    for (int32_t i = 0; i < 5; ++i) args[1 + i].value = values[i];
  });
}
int32_t GetScriptParamIntRefRefInt(int32_t n, int32_t a, const ObjectRef& first, const ObjectRef& second,
                                   int32_t b) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].value = a;
    args[1].ref = first;
    args[2].ref = second;
    args[3].value = b;
  });
}
int32_t GetScriptParamRefRefInt(int32_t n, const ObjectRef& first, const ObjectRef& second, int32_t a) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].ref = first;
    args[1].ref = second;
    args[2].value = a;
  });
}
int32_t GetScriptParamIntRefRefInt2(int32_t n, int32_t a, const ObjectRef& first, const ObjectRef& second,
                                    int32_t b, int32_t c) {
  return Evaluate(n, [&](ScriptParamArg* args) {
    args[0].value = a;
    args[1].ref = first;
    args[2].ref = second;
    args[3].value = b;
    args[4].value = c;
  });
}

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
