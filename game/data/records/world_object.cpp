#include "game/data/records/world_object.h"

#include "game/base/save_archive.h"

bool CWorldObject::NoPass(SaveArchive& archive) { return archive.ErrorCount() == 0; }
