#pragma once
// The relation between two clans (kind 16): 1,500 records, reached through
// the diplomacy matrix. State 0 no treaty, 1 alliance, 2 side 1 under
// side 0, 3 ceasefire, 4 side 0 under side 1; 255 for a free record.

#include <cstdint>

#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"

class bushou;
class castle;
class daimyou;
class kind17;

// One side of a relation.
struct RelationSide {
  daimyou* clan = nullptr;
  uint8_t trust = 0;                 // 0-100
  uint8_t side_flag = 0;             // 1 while an envoy task is open
  bushou* emissary = nullptr;        // the officer this side sent
  GameDate date_a;                   // the emissary's date
  bushou* marriage_officer = nullptr;  // this side's officer of a marriage tie
  GameDate date_b;                   // the day the side last broke a pact
  GameDate side_date;                // the side's cooldown (grudge) date
  kind17* link = nullptr;            // the current lord-to-lord record
  GameDate reinforce_date;
  castle* reinforce_target = nullptr;  // the requested castle
  int8_t reinforce_state = 0;        // -1 after a relation reset
  // Not stored.
  uint8_t trust_target = 0;

  // Stream: clan (8 bits), trust, side flag, [a dropped byte before
  // version 220], emissary, its date, marriage officer, date b, side date,
  // link, reinforcement date, target and state.
  bool Serialize(SaveArchive& archive);
};

class gaikou_relation : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 1500;

  gaikou_relation() { Reset(); }

  int32_t GetKind() const override { return 16; }
  // The clans of both sides valid.
  bool IsValid() const override;
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override { return NoPass(archive); }
  void PostLoadForward() override { PostLoad(); }
  const char16_t* GetName() const override { return EmptyName(); }

  int32_t GetIndex() const;
  // State 255, every date empty, every pointer and counter null or 0.
  int32_t Reset();
  void SetSideDate3(int32_t side, const GameDate& date);  // date_b

  // ---- Setters: a value outside the accepted range stores nothing ----
  // The term date (state_end) = today plus days (at most 65,535), hour 0;
  // a negative count gives the empty date.
  void SetDateFromDays(int32_t days);
  void SetByteB(int32_t value);                  // extra, 0-255
  void SetDateC(const GameDate& date);           // date_x
  void SetValueD(int32_t value);                 // b3, 0-100
  void SetCodeE(int32_t value);                  // b4 as a signed byte, -1..5
  void SetTrust(int32_t side, int32_t value);    // 0-100
  void SetSideValue(int32_t side, int32_t value);  // side_flag, 0-100
  // The side's emissary (null when he fails his validity test); dropping
  // the emissary of the player's clan takes the relation off the map.
  void SetEmissary(int32_t side, bushou* officer);
  // The side's marriage officer, null when he fails his validity test.
  void SetSide0Officer(bushou* officer);
  void SetSide1Officer(bushou* officer);
  void SetSideDate1(int32_t side, const GameDate& date);  // date_a
  void SetSideDate2(int32_t side, const GameDate& date);  // side_date
  // The side's lord-to-lord record, null when it fails its validity test.
  void SetSideObject(int32_t side, kind17* object);

  // ---- Sides (side 0 or 1, tested unsigned: any other number is neither) ----
  // 0 or 1 for the side whose clan is the pointer, 2 for neither.
  int32_t GetSideOf(const daimyou* clan) const;
  daimyou* GetClan(int32_t side) const;
  // Trust and side flag sign-extended; 0 for another side.
  int32_t GetTrust(int32_t side) const;
  int32_t GetSideFlag(int32_t side) const;
  // Null for another side.
  bushou* GetEmissary(int32_t side) const;
  bushou* GetMarriageOfficer(int32_t side) const;
  kind17* GetSideLink(int32_t side) const;
  castle* GetSideReinforceTarget(int32_t side) const;
  // The side's reinforcement state sign-extended; -1 for another side.
  int32_t GetSideReinforceState(int32_t side) const;
  // The side's date; the relation's end reference date for another side.
  const GameDate* GetSideDateA(int32_t side) const;
  const GameDate* GetSideDate(int32_t side) const;
  const GameDate* GetSideReinforceDate(int32_t side) const;
  // For a valid relation and a valid clan on one side: the clan of the
  // other side; else null.
  daimyou* GetOtherClan(const daimyou* clan) const;
  // The stance of the side's clan toward the other side's clan (0-5, see
  // GetDiplomaticStance); -1 for another side.
  int32_t GetStance(int32_t side) const;
  int32_t GetStance01() const { return GetStance(0); }
  int32_t GetStance10() const { return GetStance(1); }

  // ---- Dates (today from the play data) ----
  // Months left until the state ends, rounded up: -1 without a valid end
  // date; 0 outside -1..65535.
  int32_t GetMonthsLeft() const;
  // Days left until the state ends: -1 without a valid end date; 0
  // outside -1..65535.
  int32_t GetDaysLeft() const;
  // Both dates taken at the start of their month: -1 when the date is not
  // before date_x, else the months between.
  int32_t GetMonthsUntilDateX(const GameDate& date) const;

  // ---- Fields, in stream order ----
  uint8_t state = 255;
  GameDate state_end;                // when the current state ends
  GameDate state_start;              // when it began: the relation's date
  RelationSide sides[2];
  // (the fixed-data pass stops here)
  uint8_t extra = 0;
  GameDate date_x;
  GameDate last_contact;             // the last hostile contact; from version 112
  int8_t impression = 0;             // -5..5
  GameDate impression_until;
  uint8_t b3 = 0;                    // the two bytes after the impression:
  uint8_t b4 = 0;                    // 0 and 255 after a relation reset
  // Not stored, never changed: the unset date the rules compare with and
  // copy into a date they clear.
  GameDate end_reference_date;
};

// ---- Relation predicates (null allowed) ----
// Not null, valid and in state 1 / 2 / 4.
bool IsAlliance(const gaikou_relation* relation);
bool IsState2(const gaikou_relation* relation);
bool IsState4(const gaikou_relation* relation);
// Not null and in state 3; validity is not asked.
bool IsCeasefire(const gaikou_relation* relation);
// Null, not valid, or in state 0.
bool IsNoTreaty(const gaikou_relation* relation);
// An alliance whose both sides hold a valid marriage officer.
bool IsMarriageAlliance(const gaikou_relation* relation);
// State 1 and both marriage officers valid; validity of the relation is
// not asked.
bool HasMarriageTies(const gaikou_relation* relation);
// Side 0 or 1 and today's day count at least that of the side's date.
bool IsSideDateReached(const gaikou_relation* relation, int32_t side);
// The side-0 clan attacks the side-1 clan (IsClanInAttackAgainst); 0 for
// a null relation.
int32_t HasAttackBetweenSides(const gaikou_relation* relation);
// The holder of title 1 (valid) belongs to the clan on the other side of
// the relation from the clan.
bool OtherSideIsHolderClan(const gaikou_relation* relation, const daimyou* clan);
// The stance of the side toward the other side; -1 for an invalid
// relation.
int32_t GetSideStance(const gaikou_relation* relation, int32_t side);
