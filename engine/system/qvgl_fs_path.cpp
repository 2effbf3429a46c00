// Paths and mount points: the path builder, the mount lookup, mounting,
// native paths and the listing of the mounts themselves.
//
// On this system the whole POSIX tree is the one drive "C:". A mount's
// root is a drive path ("C:" or below it); the platform layer turns "C:"
// paths into POSIX ones. Native paths are POSIX paths, and the device that
// serves one follows the kind of file system that holds it.
#include <atomic>
#include <cstring>

#include "engine/system/qvgl_fs_internal.h"
#include "platform/win/codepage.h"

namespace engine {

namespace {

using Internal = QvglFsInternal;

// The configured code page: UTF-8, or the ANSI code page, which is UTF-8
// too on this system (file names are UTF-8 here).
std::atomic<uint32_t> g_code_page{0};

uint32_t ConversionPage() {
  uint32_t page = g_code_page.load();
  return page == 0 ? win::CP_UTF8 : page;
}

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

bool IsNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool EqualIgnoringCase(const char16_t* a, const char16_t* b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

bool TextEquals(const char16_t* a, const char16_t* b, bool ignoreCase) {
  int32_t na = FsTextLength(a);
  int32_t nb = FsTextLength(b);
  if (na != nb) return false;
  return ignoreCase ? EqualIgnoringCase(a, b, na) : std::memcmp(a, b, sizeof(char16_t) * na) == 0;
}

// A copy of the first n units of a text.
bool CopyPart(char16_t* out, int32_t room, const char16_t* text, int32_t n) {
  if (n + 1 > room) return false;
  std::memcpy(out, text, sizeof(char16_t) * n);
  out[n] = 0;
  return true;
}

bool ValidSlashName(const char16_t* name, int32_t n) {
  if (name[0] != u'/') return false;
  for (int32_t i = 1; i < n; ++i) {
    if (name[i] == u'/') {
      if (i == n - 1 || name[i - 1] == u'/') return false;
    } else if (!IsNameChar(name[i])) {
      return false;
    }
  }
  return true;
}

bool ValidDriveName(const char16_t* name, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (name[i] == u':' ? i != n - 1 : !IsNameChar(name[i])) return false;
  }
  return true;
}

// The device index a drive type is served by, -1 for none.
int32_t DeviceIndexOfDriveType(win::DWORD type) {
  switch (type) {
    case win::DRIVE_REMOVABLE:
    case win::DRIVE_FIXED:
    case win::DRIVE_RAMDISK: return 1;
    case win::DRIVE_REMOTE: return 2;
    case win::DRIVE_CDROM: return 0;
    default: return -1;
  }
}

bool MatchMountName(const char16_t* p, const char16_t* n) {
  if (*p == 0) return *n == 0;
  if (*p == u'*') {
    if (p[1] == 0) return true;
    // One character at least before the rest of the pattern.
    for (int32_t k = 1; n[k - 1] != 0; ++k) {
      if (MatchMountName(p + 1, n + k)) return true;
    }
    return false;
  }
  if (*n == 0 || FsIsControl(*p)) return false;
  if (*p != u'?' && FoldAscii(*p) != FoldAscii(*n)) return false;
  return MatchMountName(p + 1, n + 1);
}

}  // namespace

// ---- texts ----

bool FsIsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

int32_t FsTextLength(const char16_t* text) {
  int32_t n = 0;
  if (text == nullptr) return 0;
  while (text[n] != 0 && !FsIsControl(text[n])) ++n;
  return n;
}

bool FsCopyText(char16_t* out, int32_t room, const char16_t* text) {
  int32_t n = 0;
  while (text[n] != 0) ++n;
  return CopyPart(out, room, text, n);
}

void QvglFsInternal::SetCodePage(uint32_t codePage) { g_code_page = codePage; }

bool QvglFsInternal::ToWide(const char* text, char16_t* out, int32_t room) {
  return win::MultiByteToWideChar(ConversionPage(), text, -1, out, room) > 0;
}

bool QvglFsInternal::ToNarrow(const char16_t* text, char* out, int32_t room) {
  return win::WideCharToMultiByte(ConversionPage(), text, -1, out, room) > 0;
}

// ---- the path builder ----

int32_t QvglFileSystem::Normalise(const char16_t* base, const char16_t* relative, char16_t* out, int32_t room,
                                  char16_t separator) {
  if (out == nullptr || room <= 0) return kFsErrText;
  int32_t n = 0;
  out[0] = 0;
  if (base != nullptr) {
    for (int32_t i = 0; base[i] != 0; ++i) {
      char16_t c = base[i];
      if (FsIsControl(c)) return kFsErrPath;
      if (n + 1 >= room) return kFsErrText;
      out[n++] = IsSeparator(c) ? separator : c;
    }
    out[n] = 0;
  }
  int32_t length = FsTextLength(relative);
  if (length == 0) return 0;
  int32_t i = 0;
  for (;;) {
    int32_t start = i;
    while (i < length && !IsSeparator(relative[i])) ++i;
    int32_t size = i - start;
    bool last = i >= length;
    if (size == 0) {
      if (last) break;  // the path ends with a separator
      return kFsErrPath;
    }
    const char16_t* part = relative + start;
    if (size == 1 && part[0] == u'.') {
      // skipped
    } else if (size == 2 && part[0] == u'.' && part[1] == u'.') {
      int32_t cut = n;
      while (cut > 0 && out[cut - 1] != separator) --cut;
      if (cut == 0) return kFsErrPath;
      n = cut - 1;
      out[n] = 0;
    } else {
      if (n + 1 + size + 1 > room) return kFsErrText;
      out[n++] = separator;
      std::memcpy(out + n, part, sizeof(char16_t) * size);
      n += size;
      out[n] = 0;
    }
    if (last) break;
    ++i;  // the separator
  }
  if (IsSeparator(relative[length - 1])) {
    if (n + 2 > room) return kFsErrText;
    out[n++] = separator;
    out[n] = 0;
  }
  return 0;
}

// ---- the mount lookup ----

int32_t QvglFileSystem::Resolve(QvglFileSystem* fs, const char16_t* path, QvglFsMount** outMount,
                                char16_t* outPath, int32_t room, char16_t separator) {
  if (fs == nullptr || path == nullptr || outMount == nullptr || outPath == nullptr) return kFsErrArgument;
  win::CriticalSectionGuard guard(fs->lock_);
  *outMount = nullptr;
  int32_t length = FsTextLength(path);
  char16_t text[kFsPathChars];
  if (!CopyPart(text, kFsPathChars, path, length)) return kFsErrText;
  if (length >= 2 && text[0] == u'\\' && text[1] == u'\\') return kFsErrPath;

  if (fs->slashStyle_ != 0) {
    char16_t full[kFsPathChars];
    int32_t rc;
    if (text[0] == u'/') {
      if (length == 1) {
        full[0] = u'/';
        full[1] = 0;
        rc = 0;
      } else {
        rc = Normalise(u"", text + 1, full, kFsPathChars, u'/');
      }
    } else {
      char16_t base[kFsPathChars] = {};
      if (QvglFsMount* m = fs->defaultMount_; m != nullptr) {
        win::CriticalSectionGuard mountGuard(m->lock);
        int32_t nameLength = FsTextLength(m->name);
        if (!CopyPart(base, kFsPathChars, m->name, nameLength) ||
            !FsCopyText(base + nameLength, kFsPathChars - nameLength, m->currentDirectory)) {
          return kFsErrText;
        }
      }
      rc = Normalise(base, text, full, kFsPathChars, u'/');
    }
    if (rc != 0) return rc;
    if (full[0] == 0 || (full[0] == u'/' && full[1] == 0)) {
      return FsCopyText(outPath, room, full) ? 0 : kFsErrText;
    }
    for (QvglFsMount* m = fs->usedMounts_; m != nullptr; m = m->next) {
      int32_t nameLength = FsTextLength(m->name);
      if (std::memcmp(full, m->name, sizeof(char16_t) * nameLength) != 0) continue;
      char16_t after = full[nameLength];
      if (after != 0 && !IsSeparator(after)) continue;
      const char16_t* rest = full + nameLength;
      int32_t n = FsTextLength(rest);
      if (n + 1 > room) return kFsErrText;
      for (int32_t i = 0; i < n; ++i) outPath[i] = IsSeparator(rest[i]) ? separator : rest[i];
      outPath[n] = 0;
      *outMount = m;
      return 0;
    }
    return kFsErrPath;
  }

  // Drive style: "name:" before the path, or the default mount.
  QvglFsMount* mount = nullptr;
  const char16_t* rest = text;
  int32_t colon = -1;
  for (int32_t i = 0; i < length && colon < 0; ++i) {
    if (text[i] == u':') colon = i;
  }
  if (colon >= 0) {
    for (QvglFsMount* m = fs->usedMounts_; m != nullptr && mount == nullptr; m = m->next) {
      if (FsTextLength(m->name) == colon + 1 && EqualIgnoringCase(m->name, text, colon + 1)) mount = m;
    }
    if (mount == nullptr) return kFsErrPath;
    rest = text + colon + 1;
  } else {
    mount = fs->defaultMount_;
    if (mount == nullptr) return kFsErrPath;
  }
  int32_t rc;
  if (IsSeparator(rest[0])) {
    rc = Normalise(u"", rest + 1, outPath, room, separator);
  } else {
    win::CriticalSectionGuard mountGuard(mount->lock);
    rc = Normalise(mount->currentDirectory, rest, outPath, room, separator);
  }
  if (rc != 0) return rc;
  *outMount = mount;
  return 0;
}

// ---- mounting ----

int32_t QvglFileSystem::Mount(QvglFileSystem* fs, const char16_t* drivePath, const char16_t* name, int32_t tag) {
  if (fs == nullptr) return kFsErrNotStarted;
  win::CriticalSectionGuard guard(fs->lock_);
  if (fs->started_ == 0) return kFsErrNotStarted;
  if (drivePath == nullptr || name == nullptr) return kFsErrArgument;
  int32_t pathLength = FsTextLength(drivePath);
  int32_t colon = -1;
  for (int32_t i = 1; i < pathLength && colon < 0; ++i) {
    if (drivePath[i] == u':') colon = i;
  }
  if (colon < 0) return kFsErrPath;
  int32_t nameLength = FsTextLength(name);
  if (nameLength < 2 || nameLength >= kFsMountNameChars) return kFsErrArgument;
  bool slash = fs->slashStyle_ != 0;
  if (!(slash ? ValidSlashName(name, nameLength) : ValidDriveName(name, nameLength))) return kFsErrArgument;
  for (QvglFsMount* m = fs->usedMounts_; m != nullptr; m = m->next) {
    if (TextEquals(m->name, name, !slash)) return kFsErrNameInUse;
  }
  if (colon != 1) return kFsErrPath;
  const char16_t driveRoot[4] = {drivePath[0], u':', u'\\', 0};
  int32_t index = DeviceIndexOfDriveType(win::GetDriveType(driveRoot));
  if (index < 0) return kFsErrPath;
  QvglFsDevice* device = fs->devices_[index];
  if (device == nullptr || !device->running) return kFsErrNoDevice;
  QvglFsMount* m = fs->freeMounts_;
  if (m == nullptr) return kFsErrNoMountRecord;
  {
    win::CriticalSectionGuard mountGuard(m->lock);
    if (m->device != nullptr) return kFsErrStarted;
    if (!CopyPart(m->root, kFsPathChars, drivePath, pathLength)) return kFsErrText;
    CopyPart(m->name, kFsMountNameChars, name, nameLength);
    m->currentDirectory[0] = 0;
    m->tag = tag;
    m->device = device;
  }
  fs->freeMounts_ = m->next;
  if (fs->freeMounts_ != nullptr) fs->freeMounts_->prev = nullptr;
  m->prev = nullptr;
  m->next = fs->usedMounts_;
  if (fs->usedMounts_ != nullptr) fs->usedMounts_->prev = m;
  fs->usedMounts_ = m;
  if (fs->defaultMount_ == nullptr && !slash) fs->defaultMount_ = m;
  return 0;
}

int32_t QvglFileSystem::SetCurrentDirectory(QvglFileSystem* fs, const char16_t* path) {
  if (fs == nullptr) return kFsErrNotStarted;
  win::CriticalSectionGuard guard(fs->lock_);
  if (fs->started_ == 0) return kFsErrNotStarted;
  QvglFsMount* mount = nullptr;
  char16_t below[kFsPathChars];
  int32_t rc = Resolve(fs, path, &mount, below, kFsPathChars, u'/');
  if (rc != 0) return rc;
  int32_t n = FsTextLength(below);
  if (n > 0 && below[n - 1] == u'/') below[n - 1] = 0;
  if (mount != nullptr) {
    win::CriticalSectionGuard mountGuard(mount->lock);
    FsCopyText(mount->currentDirectory, kFsPathChars, below);
  }
  fs->defaultMount_ = mount;
  return 0;
}

int32_t QvglFsInternal::Unmount(QvglFsMount* m) {
  win::CriticalSectionGuard guard(m->lock);
  if (m->device == nullptr) return 0;
  if (m->firstHandle != nullptr) return kFsErrPending;
  m->name[0] = 0;
  m->root[0] = 0;
  m->currentDirectory[0] = 0;
  m->device = nullptr;
  return 0;
}

// The process's current directory is on this system's one drive; the mount
// of that drive starts with the current directory as its own.
void QvglFsInternal::MountCurrentDrive(QvglFileSystem* fs) {
  char16_t cwd[win::MAX_PATH];
  win::DWORD n = win::GetCurrentDirectory(win::MAX_PATH, cwd);
  if (n == 0 || n >= win::MAX_PATH) return;
  bool slash = fs->slashStyle_ != 0;
  const char16_t* drive = win::kRootDrive;  // "C:"
  char16_t name[4] = {drive[0], drive[1], 0, 0};
  if (slash) {
    name[0] = u'/';
    name[1] = drive[0];
  }
  if (QvglFileSystem::Mount(fs, drive, name, 0) != 0) return;
  // C:\dir, or /C\dir in slash style.
  char16_t directory[win::MAX_PATH + 4];
  int32_t k = 0;
  directory[k++] = slash ? u'/' : drive[0];
  directory[k++] = slash ? drive[0] : u':';
  for (win::DWORD i = 0; i < n; ++i) directory[k++] = cwd[i] == u'/' ? u'\\' : cwd[i];
  directory[k] = 0;
  QvglFileSystem::SetCurrentDirectory(fs, directory);
}

// ---- native paths ----

int32_t QvglFsInternal::ResolveNative(QvglFileSystem* fs, const char16_t* path, QvglFsDevice** device,
                                      char16_t* out, int32_t room) {
  int32_t index;
  if (path[0] == u'\\' && path[1] == u'\\') {
    index = 2;
    int32_t n = FsTextLength(path);
    if (!CopyPart(out, room, path, n)) return kFsErrText;
    for (int32_t i = 2; i < n; ++i) {
      if (out[i] == u'\\') out[i] = u'/';
    }
  } else {
    char16_t full[kFsPathChars];
    win::DWORD n = win::GetFullPathName(path, kFsPathChars, full);
    if (n == 0 || n >= static_cast<win::DWORD>(kFsPathChars)) return kFsErrPath;
    index = DeviceIndexOfDriveType(win::GetDriveType(full));
    if (index < 0) return kFsErrPath;
    for (win::DWORD i = 0; i < n; ++i) {
      if (full[i] == u'\\') full[i] = u'/';
    }
    if (!FsCopyText(out, room, full)) return kFsErrText;
  }
  QvglFsDevice* d = fs->devices_[index];
  if (d == nullptr || !d->running) return kFsErrPath;
  *device = d;
  return 0;
}

bool QvglFsInternal::BuildNativePath(const QvglFsMount* mount, const char16_t* path, char16_t* out,
                                     int32_t room) {
  int32_t rootLength = FsTextLength(mount->root);
  int32_t pathLength = FsTextLength(path);
  if (rootLength + pathLength + 1 > room) return false;
  std::memcpy(out, mount->root, sizeof(char16_t) * rootLength);
  std::memcpy(out + rootLength, path, sizeof(char16_t) * pathLength);
  out[rootLength + pathLength] = 0;
  for (int32_t i = 0; i < rootLength + pathLength; ++i) {
    if (out[i] == u'/') out[i] = u'\\';
  }
  return true;
}

// ---- the listing of the mounts ----

bool QvglFsInternal::MountNameMatches(const char16_t* pattern, const char16_t* name) {
  if (pattern[0] == u'/') ++pattern;
  if (name[0] == u'/') ++name;
  if (name[0] == 0) return false;
  return MatchMountName(pattern, name);
}

int32_t QvglFsInternal::OpenMountListing(QvglFileSystem* fs, const char16_t* pattern, QvglFsInfo* info,
                                         QvglFsHandle* out) {
  QvglFsFile* file = ClaimFile(fs, 0, pattern, nullptr, nullptr, true);
  if (file == nullptr) return kFsErrNoRecord;
  QvglFsSlot* slot = FindFreeSlot(fs);
  if (slot == nullptr) {
    ReleaseFile(file);
    return kFsErrNoRecord;
  }
  int32_t rc = SetUpSlot(fs, slot, file, nullptr, 0, 2, true);
  if (rc != 0) {
    ReleaseFile(file);
    return rc;
  }
  win::CriticalSectionGuard slotGuard(slot->lock);
  QvglFsMount* found = nullptr;
  for (QvglFsMount* m = fs->usedMounts_; m != nullptr && found == nullptr; m = m->next) {
    if (MountNameMatches(pattern, m->name)) found = m;
  }
  if (found == nullptr) {
    FreeSlot(slot);
    return kFsErrNoMatch;
  }
  if (info != nullptr) {
    QvglFsInfo entry{};
    entry.kind = 2;
    if (!ToNarrow(found->name, entry.name, sizeof entry.name)) {
      FreeSlot(slot);
      return kFsErrText;
    }
    *info = entry;
  }
  slot->state = kFsFinished;
  *out = slot->handle.load();
  return 0;
}

}  // namespace engine
