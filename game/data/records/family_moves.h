#pragma once
// What follows an officer's family when he moves: his dependent children
// go with him to another clan, and historical officers of one side are
// placed into a corps.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class daimyou;
class gundan;

// An officer depends on the parent when the parent adopted him, or is his
// real father while his adoptive father is missing or dead.
bool IsDependentChildOf(const bushou* child, const bushou* parent);

// Moves the dependent children of the officer from the old clan (null: his
// own) to the new one (null: no clan), each once, in officer order. Nothing
// when the clans are the same, when both are null, when skip is set and an
// old clan is given, or when neither his clan nor the new one is valid.
// While his corps reference is alive the children come from the old
// clan's officer list; otherwise from every clan's list and then from the
// officers not yet in play (status 1). With a new clan, historical women
// stay. Direct: each child takes the new clan's first corps, brings his
// own children along and joins the new clan's officer list; otherwise each
// joins the new clan through its corps (or no corps without a new clan).
void MoveDependentChildren(bushou* officer, daimyou* oldClan, daimyou* newClan, int32_t skip, int32_t direct);

// Every valid officer of the list whose historical mark a is b (1-3) and
// who has no living parent in service takes the corps. Nothing for an
// invalid corps or another b.
void PlaceHistoricalOfficers(const vlib::ptr_list<bushou*>& officers, gundan* corps, int32_t a, int32_t b);
