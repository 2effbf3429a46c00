#include "game/base/wide_format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/base/code_page.h"
#include "platform/win/codepage.h"

namespace {

// Collects the output; everything past the capacity is counted but dropped.
class Sink {
 public:
  Sink(char16_t* buffer, size_t capacity) : buffer_(buffer), room_(capacity - 1) {}
  void Put(char16_t c) {
    if (used_ < room_) buffer_[used_] = c;
    else overflow_ = true;
    ++used_;
  }
  void Put(const char16_t* text, size_t n) {
    for (size_t i = 0; i < n; ++i) Put(text[i]);
  }
  void PutAscii(const std::string& text) {
    for (char c : text) Put(static_cast<char16_t>(static_cast<unsigned char>(c)));
  }
  void Pad(size_t n, char16_t c) {
    for (size_t i = 0; i < n; ++i) Put(c);
  }
  int Finish() {
    buffer_[used_ < room_ ? used_ : room_] = 0;
    return overflow_ ? -1 : static_cast<int>(used_);
  }

 private:
  char16_t* buffer_;
  size_t room_;
  size_t used_ = 0;
  bool overflow_ = false;
};

struct Spec {
  std::string flags;
  bool leftAlign = false;
  int width = -1;
  int precision = -1;
  enum Length { kNone, kChar, kShort, kLong, kLongLong, kIntMax, kSize, kPtrDiff, kLongDouble, kWide };
  Length length = kNone;
  bool narrowText = false;  // %hs, %S, %hc, %C
};

// Puts a text of n characters with the conversion's width and alignment.
void PutPadded(Sink& out, const Spec& spec, const char16_t* text, size_t n) {
  size_t pad = spec.width > 0 && static_cast<size_t>(spec.width) > n ? spec.width - n : 0;
  if (!spec.leftAlign) out.Pad(pad, u' ');
  out.Put(text, n);
  if (spec.leftAlign) out.Pad(pad, u' ');
}

std::u16string NarrowToWide(const char* text, size_t length) {
  if (length == 0) return std::u16string();
  uint32_t codePage = static_cast<uint32_t>(GetLanguageCodePage());
  int n = win::MultiByteToWideChar(codePage, text, static_cast<int>(length), nullptr, 0);
  if (n <= 0) return std::u16string();
  std::u16string wide(static_cast<size_t>(n), u'\0');
  win::MultiByteToWideChar(codePage, text, static_cast<int>(length), wide.data(), n);
  return wide;
}

// The C formatter does the digits of one number; the conversion is rebuilt with a
// length modifier that matches the value's type.
template <class T>
std::string FormatNumber(const Spec& spec, const char* lengthText, char conversion, T value) {
  std::string f = "%" + spec.flags;
  if (spec.width >= 0) f += std::to_string(spec.width);
  if (spec.precision >= 0) f += "." + std::to_string(spec.precision);
  f += lengthText;
  f += conversion;
  int n = std::snprintf(nullptr, 0, f.c_str(), value);
  if (n <= 0) return std::string();
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), f.c_str(), value);
  text.resize(static_cast<size_t>(n));
  return text;
}

}  // namespace

int FormatWideV(char16_t* buffer, size_t capacity, const char16_t* format, va_list args) {
  if (buffer == nullptr || capacity == 0) return -1;
  Sink out(buffer, capacity);
  if (format == nullptr) {
    out.Finish();
    return -1;
  }
  const char16_t* p = format;
  while (*p != 0) {
    if (*p != u'%') {
      out.Put(*p++);
      continue;
    }
    ++p;
    if (*p == u'%') {
      out.Put(*p++);
      continue;
    }
    Spec spec;
    for (;; ++p) {
      if (*p == u'-') spec.leftAlign = true;
      else if (*p != u'+' && *p != u' ' && *p != u'#' && *p != u'0') break;
      spec.flags += static_cast<char>(*p);
    }
    if (*p == u'*') {
      spec.width = va_arg(args, int);
      if (spec.width < 0) {
        spec.leftAlign = true;
        spec.flags += '-';
        spec.width = spec.width == INT32_MIN ? INT32_MAX : -spec.width;
      }
      if (spec.width > 100000) {  // a width no text can fill
        out.Finish();
        return -1;
      }
      ++p;
    } else {
      int w = -1;
      while (*p >= u'0' && *p <= u'9') {
        if (w < 0) w = 0;
        if (w > 100000) {  // a width no text can fill
          out.Finish();
          return -1;
        }
        w = w * 10 + (*p++ - u'0');
      }
      spec.width = w;
    }
    if (*p == u'.') {
      ++p;
      if (*p == u'*') {
        spec.precision = va_arg(args, int);
        if (spec.precision < 0) spec.precision = -1;
        ++p;
      } else {
        int v = 0;
        while (*p >= u'0' && *p <= u'9') {
          if (v > 100000) {
            out.Finish();
            return -1;
          }
          v = v * 10 + (*p++ - u'0');
        }
        spec.precision = v;
      }
    }
    // Length modifiers.
    switch (*p) {
      case u'h':
        ++p;
        if (*p == u'h') {
          ++p;
          spec.length = Spec::kChar;
        } else {
          spec.length = Spec::kShort;
        }
        break;
      case u'l':
        ++p;
        if (*p == u'l') {
          ++p;
          spec.length = Spec::kLongLong;
        } else {
          spec.length = Spec::kLong;
        }
        break;
      case u'w': ++p; spec.length = Spec::kWide; break;
      case u'j': ++p; spec.length = Spec::kIntMax; break;
      case u'z': ++p; spec.length = Spec::kSize; break;
      case u't': ++p; spec.length = Spec::kPtrDiff; break;
      case u'L': ++p; spec.length = Spec::kLongDouble; break;
      case u'I':
        ++p;
        if (p[0] == u'6' && p[1] == u'4') {
          p += 2;
          spec.length = Spec::kLongLong;
        } else if (p[0] == u'3' && p[1] == u'2') {
          p += 2;
          spec.length = Spec::kNone;
        } else {
          spec.length = Spec::kSize;
        }
        break;
      default: break;
    }
    char16_t conversion = *p;
    if (conversion == 0) break;
    ++p;
    switch (conversion) {
      case u'd':
      case u'i': {
        long long v;
        switch (spec.length) {
          case Spec::kChar: v = static_cast<signed char>(va_arg(args, int)); break;
          case Spec::kShort: v = static_cast<short>(va_arg(args, int)); break;
          case Spec::kLong: v = va_arg(args, long); break;
          case Spec::kLongLong: v = va_arg(args, long long); break;
          case Spec::kIntMax: v = static_cast<long long>(va_arg(args, intmax_t)); break;
          case Spec::kSize: v = static_cast<long long>(va_arg(args, size_t)); break;
          case Spec::kPtrDiff: v = static_cast<long long>(va_arg(args, ptrdiff_t)); break;
          default: v = va_arg(args, int); break;
        }
        out.PutAscii(FormatNumber(spec, "ll", static_cast<char>(conversion), v));
        break;
      }
      case u'u':
      case u'o':
      case u'x':
      case u'X': {
        unsigned long long v;
        switch (spec.length) {
          case Spec::kChar: v = static_cast<unsigned char>(va_arg(args, unsigned)); break;
          case Spec::kShort: v = static_cast<unsigned short>(va_arg(args, unsigned)); break;
          case Spec::kLong: v = va_arg(args, unsigned long); break;
          case Spec::kLongLong: v = va_arg(args, unsigned long long); break;
          case Spec::kIntMax: v = static_cast<unsigned long long>(va_arg(args, uintmax_t)); break;
          case Spec::kSize: v = va_arg(args, size_t); break;
          case Spec::kPtrDiff: v = static_cast<unsigned long long>(va_arg(args, ptrdiff_t)); break;
          default: v = va_arg(args, unsigned); break;
        }
        out.PutAscii(FormatNumber(spec, "ll", static_cast<char>(conversion), v));
        break;
      }
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G':
      case u'a':
      case u'A':
        if (spec.length == Spec::kLongDouble) {
          out.PutAscii(FormatNumber(spec, "L", static_cast<char>(conversion), va_arg(args, long double)));
        } else {
          out.PutAscii(FormatNumber(spec, "", static_cast<char>(conversion), va_arg(args, double)));
        }
        break;
      case u'p':
        out.PutAscii(FormatNumber(spec, "", 'p', va_arg(args, void*)));
        break;
      case u'c':
      case u'C': {
        bool narrow = conversion == u'C' ? spec.length != Spec::kLong && spec.length != Spec::kWide
                                         : spec.length == Spec::kShort;
        int value = va_arg(args, int);
        std::u16string text;
        if (narrow) {
          char c = static_cast<char>(value);
          text = NarrowToWide(&c, 1);
        } else {
          text.push_back(static_cast<char16_t>(value));
        }
        PutPadded(out, spec, text.data(), text.size());
        break;
      }
      case u's':
      case u'S': {
        bool narrow = conversion == u'S' ? spec.length != Spec::kLong && spec.length != Spec::kWide
                                         : spec.length == Spec::kShort;
        std::u16string text;
        if (narrow) {
          const char* s = va_arg(args, const char*);
          if (s == nullptr) {
            text = u"(null)";
          } else {
            size_t n = 0;
            // A precision limits the bytes read from a narrow text.
            while (s[n] != 0 && (spec.precision < 0 || n < static_cast<size_t>(spec.precision))) ++n;
            n = static_cast<size_t>(WholeCharacterLength(s, static_cast<int>(n), GetLanguageCodePage()));
            text = NarrowToWide(s, n);
          }
        } else {
          const char16_t* s = va_arg(args, const char16_t*);
          if (s == nullptr) s = u"(null)";
          size_t n = 0;
          while (s[n] != 0 && (spec.precision < 0 || n < static_cast<size_t>(spec.precision))) ++n;
          text.assign(s, n);
        }
        PutPadded(out, spec, text.data(), text.size());
        break;
      }
      default:
        // Unknown conversions and %n.
        out.Finish();
        return -1;
    }
  }
  return out.Finish();
}

int FormatWide(char16_t* buffer, size_t capacity, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = FormatWideV(buffer, capacity, format, args);
  va_end(args);
  return n;
}
