#pragma once
// The face-edit pack "kaoeditpk.z24" in the user's data folder: one face
// value for each of the 6,133 officer slots, given to every officer when
// a new game starts from a scenario.
//
// Layout (little-endian): the 16 bytes "kaoeditpk v1    " (no
// terminator), then for officer i = 0 .. 6,132 the int32 i and the int32
// face value; 49,080 bytes in all. Bytes after the last entry are not
// read. The file comes from the user's folder: it is checked whole before
// a value is handed out.

#include <cstdint>
#include <string>

inline constexpr int32_t kFaceEditPackEntries = 6133;
inline constexpr uint32_t kFaceEditPackSize = 16 + 8 * kFaceEditPackEntries;  // 49,080
inline constexpr char kFaceEditPackMagic[17] = "kaoeditpk v1    ";
inline constexpr char kFaceEditPackName[] = "kaoeditpk.z24";

// Checks a pack's bytes: 1 and values[i] the face value of officer i when
// there are at least 49,080 bytes, the magic matches and entry i names
// officer i for every entry; else 0 and values untouched.
int32_t ParseFaceEditPack(const uint8_t* bytes, uint64_t size, int32_t* values);

// The pack's path: the user data folder of the running language, "/"
// and the file name. False when the folder is not known.
bool GetFaceEditPackPath(std::string& out);

// Reads the pack from the user data folder into values (at least 6,133
// entries): 1 when the file was opened and passed ParseFaceEditPack, else
// 0 with values untouched. A missing file is logged by the file layer.
int32_t ImportFaceEditPack(int32_t* values);
