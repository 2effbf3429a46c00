#pragma once
// The message log's stream form inside the whole-game body: the modified
// flag, the notice and message records with the notice cursor, and an end
// marker. Saves only: nothing moves with the data-file flag set.

#include <cstdint>

class SaveArchive;
class LogDataStore;
class logdata;

constexpr uint32_t kLogStoreEndMarker = 0xDADA1144u;

// One log record; true when the archive counted no error.
bool SerializeLogRecord(logdata& record, SaveArchive& archive);
// The store; false on an end marker that does not match (the records read
// so far stay) or an archive error. Record counts above the lists' caps
// are a damaged stream: the read fails before any record is made.
bool SerializeLogStore(LogDataStore& store, SaveArchive& archive);
