#pragma once
// Files and directory search in the platform's calling shapes, over POSIX.
//
// Paths are UTF-16. At this layer every '\' becomes '/', and drive letters
// are mapped onto the one POSIX tree:
//  - the whole tree is the one drive "C:" (kRootDrive): "C:\games\a.bin" and
//    "c:/games/a.bin" both name /games/a.bin, and the drive-relative "C:a"
//    names a.bin in the current directory;
//  - any other drive letter names nothing (DRIVE_NO_ROOT_DIR, and the file
//    calls fail with ERROR_PATH_NOT_FOUND);
//  - a path that begins with two separators is a network name, which this
//    system does not have (ERROR_BAD_NETPATH);
//  - control characters are refused in names, as the platform refuses them
//    (ERROR_INVALID_NAME);
//  - every other path is a POSIX path, relative to the current directory
//    unless it begins with '/'.
// The "drive" of a path, as GetDriveType reports it, is the kind of mounted
// file system that holds it.
//
// Sharing is emulated as the platform does it: an opener is refused
// (ERROR_SHARING_VIOLATION) when its access is not shared by an earlier
// opener or when an earlier opener's access is not shared by it. The rule
// holds between opens of this process and between processes (open file
// description locks on bytes far beyond any real file data).
//
// Failures set the calling thread's last error (GetLastError) to the
// platform's code.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/clock.h"
#include "platform/win/types.h"

namespace win {

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;

// Creation dispositions.
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

constexpr DWORD DRIVE_UNKNOWN = 0;
constexpr DWORD DRIVE_NO_ROOT_DIR = 1;
constexpr DWORD DRIVE_REMOVABLE = 2;
constexpr DWORD DRIVE_FIXED = 3;
constexpr DWORD DRIVE_REMOTE = 4;
constexpr DWORD DRIVE_CDROM = 5;
constexpr DWORD DRIVE_RAMDISK = 6;

// Further error codes of the file calls.
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_BAD_NETPATH = 53;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;

constexpr DWORD MAX_PATH = 260;

// The drive that stands for the root of the POSIX tree.
constexpr char16_t kRootDrive[] = u"C:";

// 100-nanosecond intervals since 1601-01-01 00:00 (UTC, or local time after
// FileTimeToLocalFileTime).
using FileTime = uint64_t;

// One directory entry.
struct FindData {
  DWORD attributes;
  FileTime creationTime;
  FileTime lastAccessTime;
  FileTime lastWriteTime;
  DWORD fileSizeHigh;
  DWORD fileSizeLow;
  char16_t fileName[MAX_PATH];  // zero-terminated
};

class FileObject;
class FindObject;
using FileHandle = FileObject*;  // null: no file
using FindHandle = FindObject*;  // null: no search

// Opens or creates a file. access: GENERIC_READ and/or GENERIC_WRITE;
// share: FILE_SHARE_* bits; disposition: CREATE_NEW .. TRUNCATE_EXISTING.
// Null on failure. OPEN_ALWAYS and CREATE_ALWAYS on an existing file succeed
// with ERROR_ALREADY_EXISTS as the last error. Directories cannot be opened
// (ERROR_ACCESS_DENIED).
FileHandle CreateFile(const char16_t* path, DWORD access, DWORD share, DWORD disposition,
                      DWORD attributes);
bool CloseHandle(FileHandle file);

// Reads or writes count bytes at the byte offset (the file has no position
// of its own). A read at or beyond the end succeeds with fewer bytes.
bool ReadFile(FileHandle file, void* buffer, DWORD count, DWORD* done, uint64_t offset);
bool WriteFile(FileHandle file, const void* buffer, DWORD count, DWORD* done, uint64_t offset);
bool GetFileSizeEx(FileHandle file, int64_t* size);
bool GetFileTime(FileHandle file, FileTime* creation, FileTime* lastAccess, FileTime* lastWrite);
// Writes the file's data through to the disk; needs write access.
bool FlushFileBuffers(FileHandle file);

// Starts a search: the last component of the pattern may hold '*' and '?'
// (matched as the platform does, ignoring case, see FileNameMatches); the
// entries come in name order, "." and ".." included. Null with
// ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND when the
// folder does not exist.
FindHandle FindFirstFile(const char16_t* pattern, FindData* out);
// False with ERROR_NO_MORE_FILES after the last entry.
bool FindNextFile(FindHandle find, FindData* out);
bool FindClose(FindHandle find);

// The platform's name matching of a search pattern: case is ignored; '*'
// matches any run of characters; '?' matches one character, or none at the
// end of the name or before a '.'; "*.*" matches every name; a '.' followed
// by a wildcard or ending the pattern also matches the end of the name
// ("a.*" finds "a", "*." finds names without a dot); "*" before a '.' stops
// at the name's last dot.
bool FileNameMatches(std::u16string_view pattern, std::u16string_view name);

// Local file time from a UTC file time, with the time zone's current offset.
bool FileTimeToLocalFileTime(FileTime utc, FileTime* local);
// Calendar fields of a file time; false beyond the year 30827.
bool FileTimeToSystemTime(FileTime time, SystemTime* out);

// The kind of drive of a path: "C:\" is the root of the tree, other drive
// letters are DRIVE_NO_ROOT_DIR; for any other path, the file system that
// holds it (or its nearest existing parent): optical ones DRIVE_CDROM,
// memory ones DRIVE_RAMDISK, the rest (network file systems too, which are
// mounted into the tree like a local disk) DRIVE_FIXED.
DWORD GetDriveType(const char16_t* path);

// The current directory as a POSIX path ('/' separators); the length
// written without the terminator, or when the buffer is too small the
// capacity needed including it; 0 on failure.
DWORD GetCurrentDirectory(DWORD capacity, char16_t* buffer);

// Makes a path absolute against the current directory and removes ".",
// ".." (never above the root) and repeated separators, as text only; the
// result is a POSIX path. Length written, or the capacity needed including
// the terminator when the buffer is too small; 0 on failure (a drive letter
// that names nothing, a network name).
DWORD GetFullPathName(const char16_t* path, DWORD capacity, char16_t* buffer);

// The POSIX path (UTF-8) a platform path names; false with the last error
// set for a drive letter that names nothing or a network name.
bool ToPosixPath(std::u16string_view path, std::string* out);

// The platform's error code of a C library errno value.
DWORD ErrorFromErrno(int error);

namespace testing_file {
// Every read and write call is reported before it touches the file.
struct IoCall {
  bool write;
  const char* path;  // POSIX path of the file
  uint64_t offset;
  DWORD count;
};
using IoObserver = void (*)(void* context, const IoCall& call);
// nullptr stops the reports.
void SetIoObserver(IoObserver observer, void* context);

// Paths below the POSIX prefix report the given drive type.
void SetDriveType(const std::string& prefix, DWORD type);
void ClearDriveTypes();
}  // namespace testing_file

}  // namespace win
