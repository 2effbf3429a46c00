#pragma once
// Whether a castle may send its soldiers out (a sortie), and why not.

#include <cstdint>

class castle;

// Codes: 7 no castle, 0 fewer than 100 soldiers (mode 1 skips this), 1 no
// staff with soldiers, 2 no further army for its corps (both only outside
// mode 1), 3 no supply target from its district, 4 the musterable fief
// soldiers are fewer than 100; 8 (may: modes 1 and 2 at once once a
// supply target exists).
bool CheckSortie(castle* target, int32_t* out, int32_t mode);
