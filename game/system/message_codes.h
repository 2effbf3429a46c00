#pragma once
// The byte values of the compiled-message byte code, shared by the
// interpreter and the message compiler (tools/msgc).

#include <cstdint>

namespace msgcode {

// Control bytes of byte mode.
constexpr uint8_t kCommand = 0x01;   // then a command letter
constexpr uint8_t kValue = 0x02;     // a variable reference (then its letter code)
constexpr uint8_t kOperator = 0x03;  // then + - * / %
constexpr uint8_t kCompare = 0x04;   // then ! < = > { }
constexpr uint8_t kFlow = 0x05;      // 05 05 x: a flow token
constexpr uint8_t kJoin = 0x06;      // then & or |
constexpr uint8_t kSwitch = 0x07;    // 07 07 01: text mode on; 07 07 02: off
constexpr uint8_t kEscape = 0x1B;    // then an escape letter

constexpr uint8_t kTextOn = 0x01;
constexpr uint8_t kTextOff = 0x02;

// The third byte of a flow token.
constexpr uint8_t kTokenIf = 0x04;
constexpr uint8_t kTokenIfAlt = 0x09;
constexpr uint8_t kTokenEnd = 0x05;
constexpr uint8_t kTokenOpen = 0x06;
constexpr uint8_t kTokenClose = 0x07;
constexpr uint8_t kTokenElse = 0x08;

// Command letters.
constexpr uint8_t kCall = 'C';
constexpr uint8_t kJump = 'J';
constexpr uint8_t kNoOp = 'F';
constexpr uint8_t kSet = 'M';
constexpr uint8_t kReturn = 'R';
constexpr uint8_t kSelect = 'S';

// Argument groups named by the letter code after kValue: each group has ten
// codes, first + slot.
enum Group : int32_t {
  kNumber = 0,
  kString = 1,
  kOfficer = 2,
  kCastle = 3,
  kClan = 4,
  kCorps = 5,
  kUnit = 6,
  kOldProvince = 7,
  kKind10 = 8,
  kTribe = 9,
  kProvince = 10,
  kPointer = 11,
  kKind21 = 12,  // reads nothing
  kNamePair = 13,
  kFunction = 14,  // one code, then the function's selector and operands
  kInvalid = -1,
};

struct GroupCodes {
  uint8_t first;
  Group group;
};

constexpr GroupCodes kGroupCodes[] = {
    {'2', kNumber},       {'<', kString},    {'F', kOfficer},  {'P', kClan},    {'Z', kCorps},
    {'d', kCastle},       {'n', kUnit},      {'x', kOldProvince}, {0x82, kKind10}, {0x8C, kTribe},
    {0x96, kProvince},    {0xAA, kPointer},  {0xB4, kKind21},  {0xBE, kNamePair},
};
constexpr uint8_t kFunctionCode = 0xC8;
constexpr int32_t kSlotsPerGroup = 10;

// The group and slot of a letter code.
constexpr Group ClassifyCode(uint8_t code, int32_t* slot) {
  for (const GroupCodes& g : kGroupCodes) {
    if (code >= g.first && code < g.first + kSlotsPerGroup) {
      *slot = code - g.first;
      return g.group;
    }
  }
  *slot = 0;
  return code == kFunctionCode ? kFunction : kInvalid;
}

// The first letter code of a group (0 for the function and invalid groups).
constexpr uint8_t FirstCode(Group group) {
  for (const GroupCodes& g : kGroupCodes) {
    if (g.group == group) return g.first;
  }
  return 0;
}

// Function selectors with their own meaning.
constexpr uint8_t kFunctionPercent = '2';
constexpr uint8_t kFunctionRandom = '3';
constexpr uint8_t kFirstFunction = '2';
constexpr uint8_t kLastFunction = 150;

// How many operand expressions follow a function selector.
constexpr int32_t FunctionOperandCount(uint8_t selector) {
  switch (selector) {
    case '2':
    case '3':
    case '<':
    case 'P':
    case 'Z':
    case 'n':
    case 'x':
    case 130:
    case 140:
    case 150: return 1;
    default: return selector == '4' || (selector >= '=' && selector <= 'K') ? 2 : 0;
  }
}

}  // namespace msgcode
