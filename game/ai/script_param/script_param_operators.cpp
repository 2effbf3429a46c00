// The operators of script-parameter expressions. Arithmetic is single
// precision; truth values are 1 and 0, and a number counts as true when it
// is not 0 (a not-a-number counts as true, except in the choice).

#include <cfloat>
#include <cmath>

#include "game/ai/script_param/script_param_system.h"
#include "game/base/random.h"

namespace {

constexpr float kMissing = -2147483648.0f;

inline float Truth(bool b) { return b ? 1.0f : 0.0f; }
inline bool IsTrue(float v) { return v != 0.0f; }
// Divisors of at most the smallest normal float count as zero.
inline bool IsTiny(float v) { return std::fabs(v) <= FLT_MIN; }

}  // namespace

float ScriptParamSystem::EvaluateOperator(const ScriptParamNode* node, ScriptParamEvalState& state) const {
  const int32_t k = ScriptParamOperatorNumber(node->token);
  const ScriptParamNode* first = node->next;
  const ScriptParamNode* second = first != nullptr ? first->sibling : nullptr;
  auto eval = [&](const ScriptParamNode* operand) { return EvaluateNode(operand, state); };

  switch (k) {
    case 0:
      return eval(first);
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 23:
    case 25:
    case 30: {
      // Both operands, in token order.
      const float a = eval(first);
      const float b = eval(second);
      switch (k) {
        case 1:
          return a + b;
        case 2:
          return a - b;
        case 3:
          return a * b;
        case 4:
          return IsTiny(b) ? 1.0f : a / b;
        case 5:
          return IsTiny(b) ? 0.0f : std::fmod(a, b);
        case 7:
          return Truth(IsTrue(a) && IsTrue(b));
        case 8:
          return Truth(IsTrue(a) || IsTrue(b));
        case 9:
          return static_cast<float>(ScriptParamTruncate32(a) ^ ScriptParamTruncate32(b));
        case 11:
          return Truth(a == b);
        case 12:
          return Truth(a != b);
        case 13:
          return Truth(a > b);
        case 14:
          return Truth(a < b);
        case 15:
          return Truth(a >= b);
        case 16:
          return Truth(a <= b);
        case 17:
          return b > a ? b : a;
        case 18:
          return b < a ? b : a;
        case 23:
          return static_cast<float>(RandomFromKeys(ScriptParamTruncate32(a), 1,
                                                   static_cast<int32_t>(ScriptParamTruncate64(b)), 0, 0, 0));
        case 25:
          return std::pow(a, b);
        default:  // 30
          return static_cast<float>(
              RandomFromSeed(ScriptParamTruncate32(a), static_cast<uint32_t>(ScriptParamTruncate64(b))));
      }
    }
    case 6: {
      // Only the chosen branch is evaluated; a not-a-number takes the third.
      const float condition = eval(first);
      const ScriptParamNode* third = second != nullptr ? second->sibling : nullptr;
      return std::fabs(condition) > FLT_MIN ? eval(second) : eval(third);
    }
    case 10:
      return Truth(!IsTrue(eval(first)));
    case 19:
      return kMissing;
    case 20:
      return 0.0f;
    case 21:
      return EvaluateCall(ScriptParamTruncate32(eval(first)), state);
    case 22:
      return static_cast<float>(Random(ScriptParamTruncate32(eval(first))));
    case 24:
      return std::fabs(eval(first));
    case 26:
      return std::floor(eval(first));
    case 27:
      return std::ceil(eval(first));
    case 28:
      return std::round(eval(first));
    case 29:
      return std::sqrt(eval(first));
    default:
      // Operator 31 and numbers past the table have no handler; records
      // holding them are refused when loaded.
      return 0.0f;
  }
}
