#include "game/battle/battle_tags.h"

#include "game/battle/battle_state.h"
#include "game/battle/battle_unit.h"
#include "game/data/records/bushou.h"
#include "game/data/records/officer_values.h"
#include "game/system/inline_text.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/text_format.h"

namespace {

constexpr int32_t kTagOutBytes = 64 * 2;
constexpr uint32_t kUnitNameMessage = 25315;
constexpr uint32_t kNoneText = 21042;

// "A"; with the alternate colours "O" for a unit of the side opposing the
// player's, else "E".
char16_t CommanderColour(const BattleUnit& unit, int32_t alt) {
  if (alt == 0) return u'A';
  const BattleState* battle = GetBattleState();
  const bool opposing = battle != nullptr && unit.GetSide() != battle->GetPlayerSide();
  return opposing ? u'O' : u'E';
}

}  // namespace

int32_t GetBattleUnitTag(const BattleUnit* unit, uint8_t selector, int32_t altColour, char16_t* out) {
  if (unit == nullptr || out == nullptr) return 0;
  const bushou* commander = unit->GetCommander();
  const char16_t* name = commander != nullptr ? commander->GetName() : u"";
  switch (selector) {
    case '2': {
      char16_t bracketed[64] = {};
      PrintColouredName(bracketed, name, CommanderColour(*unit, altColour));
      FormatText(out, kTagOutBytes, GetMsgText(kUnitNameMessage), bracketed);
      return static_cast<int32_t>(CountVisibleChars(out));
    }
    case '4':
      PrintColouredName(out, name, CommanderColour(*unit, altColour));
      return commander != nullptr ? commander->GetIndex() : -1;
    case '7': return commander != nullptr ? GetVoice(commander) : 0;
    case '9': return PrintTagNumber(out, static_cast<int32_t>(unit->GetOfficerCount()));
    case ';':
    case '<':
    case '=':
    case '>': return PrintTagNumber(out, GetAbility(commander, selector - ';', 0));
    case 'C':
    case 'D': return PrintTagNumber(out, 0);
    case 'E':
      WStrNCpy(out, GetStrDataText0(kNoneText), 64);
      out[63] = 0;
      return 0;
    case 'P': return unit->GetState();
    default:
      // The unit's stored counters, its battle record and its flag bits
      // come with the field battle's units.
      return 0;
  }
}
