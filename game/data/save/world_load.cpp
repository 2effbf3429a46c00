#include "game/data/save/world_load.h"

#include <vector>

#include "game/data/database/world_database.h"
#include "game/data/files/face_edit_pack.h"
#include "game/data/records/bushou.h"

void ApplyFaceEditPack() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  std::vector<int32_t> faces(6136, 0);
  if (ImportFaceEditPack(faces.data()) != 1) return;
  for (int32_t i = 0; i < kFaceEditPackEntries; ++i) {
    bushou* officer = world->GetBushou(i);
    if (officer == nullptr || !officer->IsValid()) continue;
    officer->SetFaceA(faces[i]);
    officer->SetFaceB(faces[i]);
  }
}
