#pragma once
// The whole game as one two-way stream: every table of the world
// database, the ordered lists of corps, units and kind-35 records, the
// duty pool, the options that travel with a save, the play data, the
// message log, the event engine, the HUD's log state and, in the trailer,
// the game-phase stack. Save files, the in-memory snapshot and scenario
// files carry it.

#include <cstdint>

class CWorldDatabase;
class SaveArchive;
struct SaveGameJob;

constexpr int32_t kListBlockBegin = 0x200901BE;
constexpr int32_t kListBlockEnd = 0x200901ED;
constexpr int32_t kTrailerValue = 43;

// 1 when every compared marker matched, 0 at the first that did not (the
// rest is then not read). A section count above its table's capacity, and
// a list block out of step, count an archive error in read mode.
int32_t SerializeWorld(SaveGameJob* context, SaveArchive& archive);
// The game-phase stack, then 43; 1 when that value reads back as 43.
int32_t SerializeWorldTrailer(SaveGameJob* context, SaveArchive& archive);

// A section that older streams still carry: an int32 count of 0 and the
// number; true when the number reads back as passed.
bool SkipRemovedSection(SaveArchive& archive, int32_t number);

// The ordered lists of the database: a list block each (begin marker,
// count, index and record per entry, end marker); true when it matched.
bool SerializeCorpsList(CWorldDatabase& world, SaveArchive& archive);
bool SerializeUnitList(CWorldDatabase& world, SaveArchive& archive);
bool SerializeKind35List(CWorldDatabase& world, SaveArchive& archive);
// The pre-pass: nothing moves. Reading empties the lists, which the blocks
// then fill in stream order.
void OrderCorpsList(CWorldDatabase& world, SaveArchive& archive);
void OrderUnitList(CWorldDatabase& world, SaveArchive& archive);
void OrderKind35List(CWorldDatabase& world, SaveArchive& archive);
