#pragma once
// Districts without a castle taken by the armies standing in them.

#include <cstdint>
#include <vector>

class province;
class unit;

// One besieging step of the leading unit against the district (the target
// of its besieging order when null): the allied besiegers not yet counted
// this hour are counted together, the district's hold drops by script
// parameter 107, and the defenders strike back or, at hold 0, the district
// falls to the besiegers' clan. Returns 1.
int32_t ResolveDistrictSiege(province* district, unit* leader);
// The district's works (facility effect 8) strike every counted besieger
// (script parameter 980); units left without troops dissolve (reason 8).
void DefendersStrikeBack(province* district, const std::vector<unit*>& force);
