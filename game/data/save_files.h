#pragma once
// Writing saves out: the steps the worker thread runs for a save job.

#include <cstdint>

class CWorldDatabase;
class SaveGameJob;

// Compresses the job's archive when it asks for it, writes it out (-300
// when writing fails), clears the database's pending save name, reports a
// negative result to the save screens and frees the archive and the job's
// buffers. 0 or a negative code.
int32_t FinishSaveWrite(CWorldDatabase* database, SaveGameJob* job);

// Stores the code as the database's last save error (under its lock).
void SetLastSaveError(CWorldDatabase* database, int32_t code);
