#include "game/data/records/world_object.h"

#include "game/base/save_archive.h"

bool CWorldObject::NoPass(SaveArchive& archive) { return archive.ErrorCount() == 0; }

const char16_t* EmptyName() { return u""; }
