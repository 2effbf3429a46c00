#pragma once
// The edit faces: portraits the player made with the face tool, face ids
// 5000-5999, kept in the "GRP" folder of the user data folder.
//
// "ManageData.z26" registers them: 1000 little-endian int32, entry i for
// face 5000 + i; a face is in use when the low byte of its entry is 1.
// "EDIT_KAO_<size>_<slot>.z26" (sizes LL, L, M, SS, PT; slots 0-4) hold 200
// faces each, record p at p x R with R = W x H x 4 + 300 (W x H the size's
// texture size). The texture block the engine reads is the W x H x 4 + 40
// bytes at offset 260 of the record: "YT1Y", "3600", the block size, the
// header size 28, the texture count 1, two zero words, the offset 4 of
// texture 0, a format word whose third byte is (log2 H << 4) | log2 W, a
// second format word, then the pixels.
//
// A face file comes from the user's folder and is checked before use; a
// face file is never read whole (an LL file is some 839 MB): only the one
// block asked for.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kEditFaceFirst = 5000;
constexpr int32_t kEditFaceCount = 1000;
constexpr int32_t kEditFacesPerFile = 200;
constexpr int32_t kEditFaceFileSlots = 5;

// The five sizes, in the order the image registry registers them.
enum class EditFaceSize : int32_t { kLL = 0, kL = 1, kM = 2, kSS = 3, kPT = 4 };
constexpr int32_t kEditFaceSizeCount = 5;

// A zero word, then width and height (the form the editor and the image
// registry keep sizes in).
struct EditFaceSizeRecord {
  int32_t zero = 0;
  int16_t width = 0;
  int16_t height = 0;
};

// The size of an image id (LL 26001-27000, L 19001-20000, M 12001-13000, SS
// 5001-6000, PT 33001-34000); -1 outside them.
int32_t GetEditFaceSizeOfImage(int32_t imageId);
// The face id (5000-5999) of an image id; -1 outside the five ranges.
int32_t GetEditFaceOfImage(int32_t imageId);
// The first image id of a face in a size: SS f + 1, M f + 7001, L f + 14001,
// LL f + 21001, PT f + 28001.
int32_t GetEditFaceImageId(int32_t faceId, EditFaceSize size);

// Texture size with textureForm set, else the size shown; the record is
// left untouched for an image id outside the five ranges.
void GetEditFaceImageSize(int32_t imageId, EditFaceSizeRecord* record, int32_t textureForm);

// Whether the edit face is registered. The first call that finds
// "ManageData.z26" loads it for the rest of the process; until then every
// call tries again and answers 0. Loaded: with rangeForm set, whether the
// id lies in 5000-5999; else also whether its entry's low byte is 1.
int32_t IsEditFaceRegistered(int32_t faceId, int32_t rangeForm);

// out := user data folder + "/GRP/" + the face file of the image id's size
// and slot; for an image id outside the ranges the path ends after
// "GRP/". Nothing when no user data folder is known.
void GetEditFaceFilePath(int32_t imageId, std::string& out);

// Where the texture block of an image id lies in its face file.
struct EditFaceBlock {
  uint32_t offset = 0;
  uint32_t length = 0;
};
// False for an image id outside the ranges.
bool GetEditFaceBlock(int32_t imageId, EditFaceBlock* out);

// Results of the block checks and reads.
enum EditFaceBlockResult : int32_t {
  kEditFaceBlockOk = 0,
  kEditFaceBlockBadImage = -1,    // image id outside the ranges
  kEditFaceBlockMissing = -100,   // file missing or not opened
  kEditFaceBlockShort = -212,     // the file ends before the block does
  kEditFaceBlockBadHeader = -900  // the texture header does not match
};
// Checks a texture block against the header the face tool writes for the
// image id's size: magic, version, block size, header size, texture count,
// texture offset and the size byte. The block must be exactly as long as
// the size's block.
int32_t CheckEditFaceBlock(const uint8_t* data, size_t size, int32_t imageId);
// Reads only the image id's block from its face file and checks it; out is
// filled only on success (a log line tells every failure but a missing
// file).
int32_t ReadEditFaceBlock(int32_t imageId, std::vector<uint8_t>* out);

namespace testing_face_files {
// Forgets the registration table (not loaded, every entry 0).
void Reset();
}  // namespace testing_face_files
