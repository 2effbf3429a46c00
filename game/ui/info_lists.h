#pragma once
// The information lists as the world's refresh asks them: the mark store's
// marks of a row (-1 all 200) cleared, and the lists' rows rebuilt.

#include <cstdint>

void ClearListMarks(int32_t row);
void RebuildListRows();
