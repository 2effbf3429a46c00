#pragma once
// The operand codes of the flow language: every operand that names a world
// object is a signed 32-bit code. 0 and up name a record (by table index;
// clans by their clan number); negative codes name the situation: the
// player's officer, clan, corps and castle, the proposal being carried out
// (its target lists and integer parameters), the context corps, and the
// current object of each candidate slot. One lookup per object kind; each
// answers the object or null, and only the codes that say so test
// validity (the users test the result).

#include <cstdint>
#include <string>

class bushou;
class castle;
class daimyou;
class gundan;
class kahou;
class kind21;
class kind34;
class province;
class tribe;
class unit;
class facility;

bushou* ResolveBushouOperand(int32_t code);
daimyou* ResolveDaimyouOperand(int32_t code);
gundan* ResolveGundanOperand(int32_t code);
unit* ResolveUnitOperand(int32_t code);
castle* ResolveCastleOperand(int32_t code);
province* ResolveProvinceOperand(int32_t code);
kahou* ResolveShijitsuOperand(int32_t code);
tribe* ResolveTribeOperand(int32_t code);
kind34* ResolveProvinceLinkOperand(int32_t code);
facility* ResolveFacilityOperand(int32_t code);

// Name helpers for the event screens' texts: the name of the operand's
// object wrapped in its style switch (ESC "CA" officers, ESC "CB" clans,
// ESC "CC" castles, provinces and tribes; ESC "CZ" back), appended to out
// piece by piece while the text stays within 64 characters.
std::u16string& BushouOperandName(std::u16string& out, int32_t code);
std::u16string& DaimyouOperandName(std::u16string& out, int32_t code);
std::u16string& CastleOperandName(std::u16string& out, int32_t code);
std::u16string& ProvinceOperandName(std::u16string& out, int32_t code);
std::u16string& TribeOperandName(std::u16string& out, int32_t code);
std::u16string& OfficerStyledPair(std::u16string& out, const char16_t* first, const char16_t* second);
std::u16string& CastleStyledPair(std::u16string& out, const char16_t* first, const char16_t* second);
