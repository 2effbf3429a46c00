#include "game/data/database/diplomacy_matrix.h"

#include "platform/core/not_built_yet.h"

void DiplomacyMatrix::ClearPair(int32_t, int32_t) { NOT_BUILT_YET("data/DiplomacyMatrix::ClearPair"); }
