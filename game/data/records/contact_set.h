#pragma once
// The enemy contact set of a clan, which the strategy map shows: the clans
// at war with it that it touches (owners of the castles its corps are
// based at, clans pressing on its castles, owners of the castles where its
// armies stand or pass, clans its armies are engaged with) and the
// provinces of those engagements.

#include <cstdint>

class daimyou;

class ContactSet {
 public:
  static constexpr int32_t kClanWords = 3;        // 148 clans
  static constexpr int32_t kProvinceWords = 30;   // 1,883 provinces

  // Cleared, the clan stored; then, for a valid clan, every gathering step
  // and the engagements its units take part in.
  static void Build(ContactSet& set, daimyou* clan);

  // The clan's bit, when the set's clan is at war with it.
  void AddClan(const daimyou* clan);
  // The owners of the castles the clan's corps are based at.
  void AddCorpsBaseOwners();
  // The other clan when it is at war with the set's clan and a corps of it
  // is based at, or an attacking army of it marches on, a castle of the
  // set's clan.
  void AddPressingClan(const daimyou* other);
  // The owners of the castles of the provinces the clan's armies stand in
  // or pass through.
  void AddOwnersOnArmyPaths();

  bool HasClan(int32_t index) const;
  bool HasProvince(int32_t index) const;

  daimyou* clan = nullptr;
  uint64_t clan_bits[kClanWords] = {};
  uint64_t province_bits[kProvinceWords] = {};
};
