#include "platform/win/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win/codepage.h"

namespace win {

class FileObject {
 public:
  int fd = -1;
  DWORD access = 0;
  std::string path;
};

class FindObject {
 public:
  std::vector<FindData> entries;
  size_t next = 0;
};

namespace {

// ---- test hooks ----

std::mutex g_hook_lock;
testing_file::IoObserver g_observer = nullptr;
void* g_observer_context = nullptr;
std::vector<std::pair<std::string, DWORD>> g_drive_types;

void ReportIo(bool write, const FileObject* file, uint64_t offset, DWORD count) {
  testing_file::IoObserver observer;
  void* context;
  {
    std::lock_guard<std::mutex> guard(g_hook_lock);
    observer = g_observer;
    context = g_observer_context;
  }
  if (observer != nullptr) observer(context, testing_file::IoCall{write, file->path.c_str(), offset, count});
}

// ---- paths ----

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

// Absolute, with ".", ".." and repeated separators removed; a trailing
// separator of the input is kept.
std::string MakeAbsolute(const std::string& posix) {
  std::string full = posix;
  if (full.empty() || full[0] != '/') {
    std::string cwd = CurrentDirectory();
    if (cwd.empty()) return std::string();
    full = cwd + "/" + full;
  }
  bool trailing = full.size() > 1 && full.back() == '/';
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < full.size()) {
    size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    i = j + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  if (out.empty()) return "/";
  if (trailing) out += "/";
  return out;
}

// ---- errors ----

// ENOENT means "file not found" when the folder exists and "path not found"
// otherwise.
DWORD MissingError(const std::string& posix) {
  size_t slash = posix.rfind('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : posix.substr(0, slash));
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ERROR_FILE_NOT_FOUND;
  return ERROR_PATH_NOT_FOUND;
}

DWORD ErrorOf(int error, const std::string& posix) {
  if (error == ENOENT) return MissingError(posix);
  return ErrorFromErrno(error);
}

// ---- sharing ----

// Lock bytes far beyond any real file data: who reads, who writes, who
// refuses readers, who refuses writers.
constexpr off_t kShareBase = static_cast<off_t>(0x7FFFFFFF00000000LL);
constexpr off_t kHasRead = kShareBase + 0;
constexpr off_t kHasWrite = kShareBase + 1;
constexpr off_t kDeniesRead = kShareBase + 2;
constexpr off_t kDeniesWrite = kShareBase + 3;

struct flock ByteLock(short type, off_t byte) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  return lock;
}

bool HoldByte(int fd, off_t byte) {
  struct flock lock = ByteLock(F_RDLCK, byte);
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// 1 when another open holds the byte, 0 when none does, -1 when the file
// system cannot tell.
int ByteHeldByOther(int fd, off_t byte) {
  struct flock lock = ByteLock(F_WRLCK, byte);
  if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) return -1;
  return lock.l_type != F_UNLCK ? 1 : 0;
}

// Records this open's access and sharing on the file, then looks for an
// earlier open it conflicts with. Two opens racing each other see each
// other at worst, so both may be refused but never both admitted.
bool ShareAdmits(int fd, DWORD access, DWORD share, bool canHold) {
  bool read = (access & GENERIC_READ) != 0;
  bool write = (access & GENERIC_WRITE) != 0;
  bool shareRead = (share & FILE_SHARE_READ) != 0;
  bool shareWrite = (share & FILE_SHARE_WRITE) != 0;
  if (canHold) {
    if ((read && !HoldByte(fd, kHasRead)) || (write && !HoldByte(fd, kHasWrite)) ||
        (!shareRead && !HoldByte(fd, kDeniesRead)) || (!shareWrite && !HoldByte(fd, kDeniesWrite))) {
      // A file system without these locks: no sharing rule can be kept.
      return true;
    }
  }
  const std::pair<bool, off_t> checks[] = {
      {read, kDeniesRead}, {write, kDeniesWrite}, {!shareRead, kHasRead}, {!shareWrite, kHasWrite}};
  for (const auto& check : checks) {
    if (check.first && ByteHeldByOther(fd, check.second) == 1) return false;
  }
  return true;
}

// ---- times ----

constexpr uint64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kEpochDifferenceSeconds = 11'644'473'600;  // 1601 .. 1970

FileTime FromTimespec(int64_t seconds, int64_t nanoseconds) {
  int64_t s = seconds + kEpochDifferenceSeconds;
  if (s < 0) return 0;
  return static_cast<uint64_t>(s) * kTicksPerSecond + static_cast<uint64_t>(nanoseconds / 100);
}

struct Times {
  FileTime creation, access, write;
};

Times TimesOf(const struct stat& st) {
  Times t;
  t.access = FromTimespec(st.st_atim.tv_sec, st.st_atim.tv_nsec);
  t.write = FromTimespec(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  // Without a birth time, the older of the change and write times.
  FileTime change = FromTimespec(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  t.creation = std::min(change, t.write);
  return t;
}

void AddBirthTime(int dirfd, const char* path, int flags, Times* t) {
  struct statx sx{};
  if (::statx(dirfd, path, flags, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME) != 0) {
    t->creation = FromTimespec(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
  }
}

// ---- names ----

char16_t Upcase(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 0x20;
  if (c < 0xE0) return c;
  if ((c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) || (c >= 0x430 && c <= 0x44F) ||
      (c >= 0xFF41 && c <= 0xFF5A)) {
    return c - 0x20;
  }
  if (c == 0xFF) return 0x178;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

enum class Token : uint8_t { kChar, kStar, kDosStar, kDosQm, kDosDot };

struct PatternToken {
  Token kind;
  char16_t c;
};

std::vector<PatternToken> CompilePattern(std::u16string_view pattern) {
  std::vector<PatternToken> out;
  if (pattern == u"*.*") {
    out.push_back({Token::kStar, 0});
    return out;
  }
  for (size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : 0;
    if (c == u'?') {
      out.push_back({Token::kDosQm, 0});
    } else if (c == u'*') {
      out.push_back({next == u'.' ? Token::kDosStar : Token::kStar, 0});
    } else if (c == u'.' && (next == 0 || next == u'?' || next == u'*')) {
      out.push_back({Token::kDosDot, 0});
    } else {
      out.push_back({Token::kChar, Upcase(c)});
    }
  }
  return out;
}

bool MatchCompiled(const std::vector<PatternToken>& tokens, std::u16string_view name) {
  const size_t nt = tokens.size();
  const size_t nn = name.size();
  size_t lastDot = name.rfind(u'.');
  // can[t][n]: tokens from t match the name from n. Filled backwards.
  std::vector<uint8_t> can((nt + 1) * (nn + 1), 0);
  auto at = [&](size_t t, size_t n) -> uint8_t& { return can[t * (nn + 1) + n]; };
  at(nt, nn) = 1;
  for (size_t t = nt; t-- > 0;) {
    for (size_t n = nn + 1; n-- > 0;) {
      const PatternToken& k = tokens[t];
      bool end = n == nn;
      bool ok = false;
      switch (k.kind) {
        case Token::kChar:
          ok = !end && Upcase(name[n]) == k.c && at(t + 1, n + 1);
          break;
        case Token::kStar:
          ok = at(t + 1, n) || (!end && at(t, n + 1));
          break;
        case Token::kDosStar:
          ok = at(t + 1, n) || (!end && n != lastDot && at(t, n + 1));
          break;
        case Token::kDosQm:
          if (!end && name[n] != u'.') {
            ok = at(t + 1, n + 1);
          } else {
            size_t u = t;
            while (u < nt && tokens[u].kind == Token::kDosQm) ++u;
            ok = at(u, n);
          }
          break;
        case Token::kDosDot:
          ok = end ? at(t + 1, n) : (name[n] == u'.' && at(t + 1, n + 1));
          break;
      }
      at(t, n) = ok ? 1 : 0;
    }
  }
  return at(0, 0) != 0;
}

DWORD AttributesOf(const struct stat& st) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= FILE_ATTRIBUTE_READONLY;
  return a != 0 ? a : FILE_ATTRIBUTE_NORMAL;
}

size_t CopyResult(const std::u16string& text, DWORD capacity, char16_t* buffer) {
  if (buffer == nullptr || capacity < text.size() + 1) return text.size() + 1;
  std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
  buffer[text.size()] = 0;
  return text.size();
}

DWORD DriveTypeOfFileSystem(const std::string& posix) {
  {
    std::lock_guard<std::mutex> guard(g_hook_lock);
    size_t best = 0;
    DWORD type = DRIVE_UNKNOWN;
    for (const auto& entry : g_drive_types) {
      const std::string& p = entry.first;
      bool under = posix.compare(0, p.size(), p) == 0 &&
                   (posix.size() == p.size() || posix[p.size()] == '/' || (!p.empty() && p.back() == '/'));
      if (under && p.size() >= best) {
        best = p.size();
        type = entry.second;
      }
    }
    if (type != DRIVE_UNKNOWN) return type;
  }
  std::string probe = posix;
  struct statfs fs;
  for (;;) {
    if (::statfs(probe.c_str(), &fs) == 0) break;
    size_t slash = probe.rfind('/');
    if (probe == "/" || slash == std::string::npos) return DRIVE_NO_ROOT_DIR;
    probe = slash == 0 ? "/" : probe.substr(0, slash);
  }
  switch (static_cast<uint64_t>(fs.f_type)) {
    case 0x9660:      // ISO 9660
    case 0x15013346:  // UDF
      return DRIVE_CDROM;
    // Network file systems (NFS, SMB, CIFS, …) are mounted into the one
    // tree like a local disk: a home folder or game folder on one must work,
    // so they count as fixed and are served by the hard-disk device. Only a
    // path a test marks as remote is DRIVE_REMOTE.
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
      return DRIVE_RAMDISK;
    default:
      return DRIVE_FIXED;
  }
}

}  // namespace

// ---- paths ----

bool ToPosixPath(std::u16string_view path, std::string* out) {
  std::string p = Utf16ToUtf8(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  for (char c : p) {
    if (static_cast<unsigned char>(c) < 0x20) {  // the platform allows no control character in a name
      SetLastError(ERROR_INVALID_NAME);
      return false;
    }
  }
  if (p.size() >= 2 && p[0] == '/' && p[1] == '/') {
    SetLastError(ERROR_BAD_NETPATH);
    return false;
  }
  if (p.size() >= 2 && IsAsciiLetter(p[0]) && p[1] == ':') {
    if (p[0] != 'C' && p[0] != 'c') {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return false;
    }
    p.erase(0, 2);
    if (p.empty()) p = ".";
  }
  *out = std::move(p);
  return true;
}

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EILSEQ: return ERROR_INVALID_NAME;
    default: return ERROR_GEN_FAILURE;
  }
}

DWORD GetCurrentDirectory(DWORD capacity, char16_t* buffer) {
  std::string cwd = CurrentDirectory();
  if (cwd.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(CopyResult(Utf8ToUtf16(cwd), capacity, buffer));
}

DWORD GetFullPathName(const char16_t* path, DWORD capacity, char16_t* buffer) {
  std::string posix;
  if (path == nullptr || !ToPosixPath(path, &posix)) return 0;
  std::string full = MakeAbsolute(posix);
  if (full.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(CopyResult(Utf8ToUtf16(full), capacity, buffer));
}

DWORD GetDriveType(const char16_t* path) {
  std::string posix;
  if (path == nullptr) {
    posix = ".";
  } else if (!ToPosixPath(path, &posix)) {
    return DRIVE_NO_ROOT_DIR;
  }
  std::string full = MakeAbsolute(posix);
  if (full.empty()) return DRIVE_NO_ROOT_DIR;
  if (full.size() > 1 && full.back() == '/') full.pop_back();
  return DriveTypeOfFileSystem(full);
}

// ---- files ----

FileHandle CreateFile(const char16_t* path, DWORD access, DWORD share, DWORD disposition, DWORD) {
  if (path == nullptr || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
      (disposition == TRUNCATE_EXISTING && (access & GENERIC_WRITE) == 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string posix;
  if (!ToPosixPath(path, &posix)) return nullptr;

  bool write = (access & GENERIC_WRITE) != 0;
  int base = (write ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  bool canHold = true;
  bool existed = true;
  int fd = -1;
  auto openWith = [&](int flags) {
    int f = ::open(posix.c_str(), base | flags, 0666);
    if (f < 0 && errno == EACCES && write && (access & GENERIC_READ) == 0) {
      // Write-only on a file we may not read: no sharing locks can be held.
      f = ::open(posix.c_str(), (base & ~O_RDWR) | O_WRONLY | flags, 0666);
      if (f >= 0) canHold = false;
    }
    return f;
  };
  switch (disposition) {
    case CREATE_NEW:
      fd = openWith(O_CREAT | O_EXCL);
      existed = false;
      break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
      for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        fd = openWith(0);
        if (fd >= 0 || errno != ENOENT) break;
        fd = openWith(O_CREAT | O_EXCL);
        existed = false;
        if (fd < 0 && errno == EEXIST) existed = true;  // made by someone else meanwhile: retry
        if (fd >= 0 || errno != EEXIST) break;
      }
      break;
    default:
      fd = openWith(0);
      break;
  }
  if (fd < 0) {
    SetLastError(ErrorOf(errno, posix));
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (!ShareAdmits(fd, access, share, canHold)) {
    ::close(fd);
    SetLastError(ERROR_SHARING_VIOLATION);
    return nullptr;
  }
  if (existed && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) && st.st_size != 0 &&
      ::ftruncate(fd, 0) != 0) {
    DWORD error = ErrorFromErrno(errno);
    ::close(fd);
    SetLastError(error);
    return nullptr;
  }
  auto* file = new FileObject;
  file->fd = fd;
  file->access = access;
  file->path = std::move(posix);
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                      : ERROR_SUCCESS);
  return file;
}

bool CloseHandle(FileHandle file) {
  if (file == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  ::close(file->fd);
  delete file;
  return true;
}

namespace {

// Moves count bytes at the offset, as many system calls as it takes; a read
// stops early at the end of the file.
bool Transfer(FileHandle file, char* buffer, DWORD count, DWORD* done, uint64_t offset, bool write) {
  if (done != nullptr) *done = 0;
  if (file == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  DWORD need = write ? GENERIC_WRITE : GENERIC_READ;
  if ((file->access & need) == 0 || offset > static_cast<uint64_t>(LLONG_MAX)) {
    SetLastError((file->access & need) == 0 ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return false;
  }
  ReportIo(write, file, offset, count);
  DWORD total = 0;
  while (total < count) {
    off_t at = static_cast<off_t>(offset + total);
    ssize_t n = write ? ::pwrite(file->fd, buffer + total, count - total, at)
                      : ::pread(file->fd, buffer + total, count - total, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done != nullptr) *done = total;
      SetLastError(!write && errno == EIO ? ERROR_READ_FAULT : ErrorFromErrno(errno));
      return false;
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (done != nullptr) *done = total;
  return true;
}

}  // namespace

bool ReadFile(FileHandle file, void* buffer, DWORD count, DWORD* done, uint64_t offset) {
  return Transfer(file, static_cast<char*>(buffer), count, done, offset, false);
}

bool WriteFile(FileHandle file, const void* buffer, DWORD count, DWORD* done, uint64_t offset) {
  // Only read from: the one function serves both directions.
  return Transfer(file, static_cast<char*>(const_cast<void*>(buffer)), count, done, offset, true);
}

bool GetFileSizeEx(FileHandle file, int64_t* size) {
  struct stat st;
  if (file == nullptr || size == nullptr || ::fstat(file->fd, &st) != 0) {
    SetLastError(file == nullptr ? ERROR_INVALID_HANDLE : ErrorFromErrno(errno));
    return false;
  }
  *size = st.st_size;
  return true;
}

bool GetFileTime(FileHandle file, FileTime* creation, FileTime* lastAccess, FileTime* lastWrite) {
  struct stat st;
  if (file == nullptr || ::fstat(file->fd, &st) != 0) {
    SetLastError(file == nullptr ? ERROR_INVALID_HANDLE : ErrorFromErrno(errno));
    return false;
  }
  Times t = TimesOf(st);
  AddBirthTime(file->fd, "", AT_EMPTY_PATH, &t);
  if (creation != nullptr) *creation = t.creation;
  if (lastAccess != nullptr) *lastAccess = t.access;
  if (lastWrite != nullptr) *lastWrite = t.write;
  return true;
}

bool FlushFileBuffers(FileHandle file) {
  if (file == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if ((file->access & GENERIC_WRITE) == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (::fsync(file->fd) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return false;
  }
  return true;
}

// ---- search ----

bool FileNameMatches(std::u16string_view pattern, std::u16string_view name) {
  if (name.empty()) return false;
  return MatchCompiled(CompilePattern(pattern), name);
}

FindHandle FindFirstFile(const char16_t* pattern, FindData* out) {
  std::string posix;
  if (pattern == nullptr || out == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!ToPosixPath(pattern, &posix)) return nullptr;
  size_t slash = posix.rfind('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : posix.substr(0, slash));
  std::string namePattern = slash == std::string::npos ? posix : posix.substr(slash + 1);
  if (namePattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return nullptr;
  }
  std::vector<PatternToken> tokens = CompilePattern(Utf8ToUtf16(namePattern));
  bool isRoot = MakeAbsolute(folder) == "/";
  auto* find = new FindObject;
  int dirfd = ::dirfd(dir);
  while (struct dirent* e = ::readdir(dir)) {
    std::string utf8 = e->d_name;
    if (isRoot && (utf8 == "." || utf8 == "..")) continue;  // drive roots list neither
    std::u16string name = Utf8ToUtf16(utf8);
    // A name that is not UTF-8 could not be opened again by its converted name.
    if (name.size() >= MAX_PATH || Utf16ToUtf8(name) != utf8) continue;
    if (!MatchCompiled(tokens, name)) continue;
    struct stat st;
    if (::fstatat(dirfd, e->d_name, &st, 0) != 0 && ::fstatat(dirfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      continue;
    }
    FindData d{};
    d.attributes = AttributesOf(st);
    Times t = TimesOf(st);
    AddBirthTime(dirfd, e->d_name, 0, &t);
    d.creationTime = t.creation;
    d.lastAccessTime = t.access;
    d.lastWriteTime = t.write;
    uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    d.fileSizeHigh = static_cast<DWORD>(size >> 32);
    d.fileSizeLow = static_cast<DWORD>(size);
    std::memcpy(d.fileName, name.data(), name.size() * sizeof(char16_t));
    find->entries.push_back(d);
  }
  ::closedir(dir);
  if (find->entries.empty()) {
    delete find;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto key = [](const FindData& d) {
    std::u16string k(d.fileName);
    for (char16_t& c : k) c = Upcase(c);
    return k;
  };
  std::sort(find->entries.begin(), find->entries.end(), [&](const FindData& a, const FindData& b) {
    std::u16string ka = key(a), kb = key(b);
    if (ka != kb) return ka < kb;
    return std::u16string_view(a.fileName) < std::u16string_view(b.fileName);
  });
  *out = find->entries[0];
  find->next = 1;
  SetLastError(ERROR_SUCCESS);
  return find;
}

bool FindNextFile(FindHandle find, FindData* out) {
  if (find == nullptr || out == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (find->next >= find->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  *out = find->entries[find->next++];
  return true;
}

bool FindClose(FindHandle find) {
  if (find == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  delete find;
  return true;
}

// ---- times ----

bool FileTimeToLocalFileTime(FileTime utc, FileTime* local) {
  if (local == nullptr) return false;
  time_t now = ::time(nullptr);
  struct tm parts;
  if (::localtime_r(&now, &parts) == nullptr) return false;
  int64_t bias = static_cast<int64_t>(parts.tm_gmtoff) * static_cast<int64_t>(kTicksPerSecond);
  if (bias < 0 && utc < static_cast<uint64_t>(-bias)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *local = static_cast<FileTime>(static_cast<int64_t>(utc) + bias);
  return true;
}

bool FileTimeToSystemTime(FileTime time, SystemTime* out) {
  if (out == nullptr || time >= 0x8000000000000000ull) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  time_t seconds = static_cast<time_t>(time / kTicksPerSecond) - kEpochDifferenceSeconds;
  struct tm parts;
  if (::gmtime_r(&seconds, &parts) == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  out->year = static_cast<uint16_t>(parts.tm_year + 1900);
  out->month = static_cast<uint16_t>(parts.tm_mon + 1);
  out->dayOfWeek = static_cast<uint16_t>(parts.tm_wday);
  out->day = static_cast<uint16_t>(parts.tm_mday);
  out->hour = static_cast<uint16_t>(parts.tm_hour);
  out->minute = static_cast<uint16_t>(parts.tm_min);
  out->second = static_cast<uint16_t>(parts.tm_sec);
  out->milliseconds = static_cast<uint16_t>((time % kTicksPerSecond) / 10'000);
  return true;
}

namespace testing_file {

void SetIoObserver(IoObserver observer, void* context) {
  std::lock_guard<std::mutex> guard(g_hook_lock);
  g_observer = observer;
  g_observer_context = context;
}

void SetDriveType(const std::string& prefix, DWORD type) {
  std::lock_guard<std::mutex> guard(g_hook_lock);
  g_drive_types.emplace_back(prefix, type);
}

void ClearDriveTypes() {
  std::lock_guard<std::mutex> guard(g_hook_lock);
  g_drive_types.clear();
}

}  // namespace testing_file

}  // namespace win
