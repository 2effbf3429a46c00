#include "game/data/files/face_files.h"

#include <cstdio>
#include <cstring>

#include "game/data/database/world_links.h"
#include "game/base/file.h"
#include "game/base/log_file.h"
#include "game/base/paths.h"

namespace {

struct SizeInfo {
  const char* name;      // in the file name
  int32_t firstImage;    // image id of face 5000
  int16_t textureW, textureH;
  int16_t shownW, shownH;
  uint8_t sizeByte;      // (log2 H << 4) | log2 W
};

// Indexed by EditFaceSize.
constexpr SizeInfo kSizes[kEditFaceSizeCount] = {
    {"LL", 26001, 1024, 1024, 717, 1020, 0xAA},
    {"L", 19001, 512, 512, 512, 512, 0x99},
    {"M", 12001, 512, 256, 306, 180, 0x89},
    {"SS", 5001, 128, 128, 72, 72, 0x77},
    {"PT", 33001, 256, 512, 176, 272, 0x98},
};

constexpr uint32_t kRecordHeader = 300;  // bytes before the pixels
constexpr uint32_t kBlockStart = 260;    // the texture block within a record
constexpr uint32_t kBlockHeader = 40;    // texture header before the pixels

uint32_t PixelBytes(const SizeInfo& s) {
  return static_cast<uint32_t>(s.textureW) * static_cast<uint32_t>(s.textureH) * 4u;
}

struct ManageTable {
  int32_t entries[kEditFaceCount] = {};
  bool loaded = false;
};
ManageTable& Table() {
  static ManageTable table;
  return table;
}

bool GrpFolder(std::string& out) {
  std::string folder;
  if (!WorldApp().UserDataFolder(folder)) return false;
  AddTrailingSlash(folder);
  folder += "GRP";
  AddTrailingSlash(folder);
  if (!ToForwardSlashes(folder)) return false;
  out = folder;
  return true;
}

// Reads the registration table when it is not loaded yet.
void LoadManageData() {
  ManageTable& table = Table();
  std::string path;
  if (!GrpFolder(path)) return;
  path += "ManageData.z26";
  FileInfo info;
  if (!GetFileInfo(path, &info)) return;
  File file;
  if (!file.Open(path.c_str(), 1)) return;
  for (int32_t i = 0; i < kEditFaceCount; ++i) {
    uint8_t bytes[4];
    if (file.Read(bytes, 4) != 4) continue;  // the entry keeps its value
    table.entries[i] = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                            static_cast<uint32_t>(bytes[2]) << 16 |
                                            static_cast<uint32_t>(bytes[3]) << 24);
  }
  file.Close();
  table.loaded = true;
}

int32_t ReadInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

int32_t GetEditFaceSizeOfImage(int32_t imageId) {
  for (int32_t s = 0; s < kEditFaceSizeCount; ++s) {
    if (imageId >= kSizes[s].firstImage && imageId < kSizes[s].firstImage + kEditFaceCount) return s;
  }
  return -1;
}

int32_t GetEditFaceOfImage(int32_t imageId) {
  const int32_t s = GetEditFaceSizeOfImage(imageId);
  return s < 0 ? -1 : imageId - kSizes[s].firstImage + kEditFaceFirst;
}

int32_t GetEditFaceImageId(int32_t faceId, EditFaceSize size) {
  return faceId - kEditFaceFirst + kSizes[static_cast<int32_t>(size)].firstImage;
}

void GetEditFaceImageSize(int32_t imageId, EditFaceSizeRecord* record, int32_t textureForm) {
  const int32_t s = GetEditFaceSizeOfImage(imageId);
  if (s < 0 || record == nullptr) return;
  record->zero = 0;
  record->width = textureForm != 0 ? kSizes[s].textureW : kSizes[s].shownW;
  record->height = textureForm != 0 ? kSizes[s].textureH : kSizes[s].shownH;
}

int32_t IsEditFaceRegistered(int32_t faceId, int32_t rangeForm) {
  ManageTable& table = Table();
  if (!table.loaded) LoadManageData();
  if (!table.loaded) return 0;
  if (faceId < kEditFaceFirst || faceId >= kEditFaceFirst + kEditFaceCount) return 0;
  if (rangeForm != 0) return 1;
  return (table.entries[faceId - kEditFaceFirst] & 0xFF) == 1 ? 1 : 0;
}

void GetEditFaceFilePath(int32_t imageId, std::string& out) {
  std::string path;
  if (!GrpFolder(path)) return;
  const int32_t s = GetEditFaceSizeOfImage(imageId);
  if (s >= 0) {
    const int32_t slot = (GetEditFaceOfImage(imageId) - kEditFaceFirst) / kEditFacesPerFile;
    char name[40];
    std::snprintf(name, sizeof name, "EDIT_KAO_%s_%d.z26", kSizes[s].name, slot);
    path += name;
  }
  out = path;
}

bool GetEditFaceBlock(int32_t imageId, EditFaceBlock* out) {
  const int32_t s = GetEditFaceSizeOfImage(imageId);
  if (s < 0 || out == nullptr) return false;
  const uint32_t position = static_cast<uint32_t>((GetEditFaceOfImage(imageId) - kEditFaceFirst) % kEditFacesPerFile);
  const uint32_t record = PixelBytes(kSizes[s]) + kRecordHeader;
  out->offset = position * record + kBlockStart;
  out->length = PixelBytes(kSizes[s]) + kBlockHeader;
  return true;
}

int32_t CheckEditFaceBlock(const uint8_t* data, size_t size, int32_t imageId) {
  const int32_t s = GetEditFaceSizeOfImage(imageId);
  if (s < 0) return kEditFaceBlockBadImage;
  const uint32_t length = PixelBytes(kSizes[s]) + kBlockHeader;
  if (data == nullptr || size != length) return kEditFaceBlockShort;
  if (std::memcmp(data, "YT1Y", 4) != 0 || std::memcmp(data + 4, "3600", 4) != 0) return kEditFaceBlockBadHeader;
  if (ReadInt32(data + 8) != static_cast<int32_t>(length)) return kEditFaceBlockBadHeader;
  if (ReadInt32(data + 12) != 28 || ReadInt32(data + 16) != 1) return kEditFaceBlockBadHeader;
  // The offset of texture 0 from the offset table: anything but 4 would
  // send the texture reader elsewhere in (or past) the block.
  if (ReadInt32(data + 28) != 4) return kEditFaceBlockBadHeader;
  if (data[34] != kSizes[s].sizeByte) return kEditFaceBlockBadHeader;
  return kEditFaceBlockOk;
}

int32_t ReadEditFaceBlock(int32_t imageId, std::vector<uint8_t>* out) {
  EditFaceBlock block;
  if (!GetEditFaceBlock(imageId, &block)) return kEditFaceBlockBadImage;
  std::string path;
  GetEditFaceFilePath(imageId, path);
  if (path.empty()) return kEditFaceBlockMissing;
  FileInfo info;
  if (!GetFileInfo(path, &info)) return kEditFaceBlockMissing;
  File file;
  if (!file.Open(path.c_str(), 1)) return kEditFaceBlockMissing;
  std::vector<uint8_t> bytes;
  int32_t result = kEditFaceBlockShort;
  const uint64_t end = static_cast<uint64_t>(block.offset) + block.length;
  if (end <= file.GetSize() && file.Seek(static_cast<int32_t>(block.offset), 0) == static_cast<int32_t>(block.offset)) {
    bytes.resize(block.length);
    if (file.Read(bytes.data(), block.length) == block.length) {
      result = CheckEditFaceBlock(bytes.data(), bytes.size(), imageId);
    }
  }
  file.Close();
  if (result != kEditFaceBlockOk) {
    WriteLog(OpenLogFile(), "edit face %d: %s in %s\n", imageId,
             result == kEditFaceBlockShort ? "file too short" : "bad texture header", path.c_str());
    return result;
  }
  if (out != nullptr) out->swap(bytes);
  return kEditFaceBlockOk;
}

namespace testing_face_files {
void Reset() { Table() = ManageTable{}; }
}  // namespace testing_face_files
