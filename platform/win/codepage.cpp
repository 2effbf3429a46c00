#include "platform/win/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/win/types.h"

namespace win {

namespace {

const char* IconvName(uint32_t codePage) {
  switch (codePage) {
    case 932: return "CP932";
    case 936: return "CP936";
    case 950: return "CP950";
    case 1252: return "CP1252";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
  }
}

// One converter per direction and code page per thread: iconv handles are
// not shared between threads.
struct Converters {
  uint32_t page[2][5] = {};
  iconv_t cd[2][5] = {};
  int count[2] = {0, 0};
  ~Converters() {
    for (int d = 0; d < 2; ++d)
      for (int i = 0; i < count[d]; ++i) iconv_close(cd[d][i]);
  }
};

thread_local Converters t_conv;

iconv_t GetConverter(uint32_t codePage, bool toWide) {
  const char* name = IconvName(codePage);
  if (name == nullptr) return reinterpret_cast<iconv_t>(-1);
  int d = toWide ? 0 : 1;
  for (int i = 0; i < t_conv.count[d]; ++i)
    if (t_conv.page[d][i] == codePage) {
      iconv(t_conv.cd[d][i], nullptr, nullptr, nullptr, nullptr);  // reset shift state
      return t_conv.cd[d][i];
    }
  iconv_t cd = toWide ? iconv_open("UTF-16LE", name) : iconv_open(name, "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return cd;
  if (t_conv.count[d] < 5) {
    t_conv.page[d][t_conv.count[d]] = codePage;
    t_conv.cd[d][t_conv.count[d]] = cd;
    ++t_conv.count[d];
  }
  return cd;
}

// Runs iconv over the whole input, replacing what it cannot convert.
// Output is raw bytes of the target encoding.
bool Convert(iconv_t cd, const char* in, size_t inLen, std::vector<char>& out,
             const char* replacement, size_t replacementLen, size_t badStep) {
  out.clear();
  char buffer[1024];
  char* src = const_cast<char*>(in);
  size_t left = inLen;
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.insert(out.end(), buffer, dst);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip the bad unit and put the replacement.
      out.insert(out.end(), replacement, replacement + replacementLen);
      size_t step = badStep < left ? badStep : left;
      src += step;
      left -= step;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return true;
}

}  // namespace

bool IsValidCodePage(uint32_t codePage) { return IconvName(codePage) != nullptr; }

bool IsDBCSLeadByteEx(uint32_t codePage, uint8_t b) {
  switch (codePage) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
  }
}

int MultiByteToWideChar(uint32_t codePage, const char* src, int srcLen, char16_t* dst, int dstCap) {
  if (src == nullptr || dstCap < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  iconv_t cd = GetConverter(codePage, true);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t len = srcLen < 0 ? std::strlen(src) + 1 : static_cast<size_t>(srcLen);
  if (len == 0) return 0;
  std::vector<char> bytes;
  static const char kReplacement[2] = {'\xFD', '\xFF'};
  Convert(cd, src, len, bytes, kReplacement, 2, 1);
  int units = static_cast<int>(bytes.size() / 2);
  if (dstCap == 0) return units;
  if (dst == nullptr || units > dstCap) {
    SetLastError(122);  // insufficient buffer
    return 0;
  }
  std::memcpy(dst, bytes.data(), static_cast<size_t>(units) * 2);
  return units;
}

int WideCharToMultiByte(uint32_t codePage, const char16_t* src, int srcLen, char* dst, int dstCap) {
  if (src == nullptr || dstCap < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  iconv_t cd = GetConverter(codePage, false);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t units = 0;
  if (srcLen < 0) {
    while (src[units] != 0) ++units;
    ++units;
  } else {
    units = static_cast<size_t>(srcLen);
  }
  if (units == 0) return 0;
  std::vector<char> bytes;
  Convert(cd, reinterpret_cast<const char*>(src), units * 2, bytes, "?", 1, 2);
  int count = static_cast<int>(bytes.size());
  if (dstCap == 0) return count;
  if (dst == nullptr || count > dstCap) {
    SetLastError(122);
    return 0;
  }
  std::memcpy(dst, bytes.data(), bytes.size());
  return count;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    uint32_t cp;
    size_t n;
    if (c < 0x80) { cp = c; n = 1; }
    else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
    else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
    else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
    else { out.push_back(u'\uFFFD'); ++i; continue; }
    if (i + n > text.size()) { out.push_back(u'\uFFFD'); break; }
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      uint8_t cc = static_cast<uint8_t>(text[i + k]);
      if ((cc >> 6) != 2) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) { out.push_back(u'\uFFFD'); ++i; continue; }
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace win
