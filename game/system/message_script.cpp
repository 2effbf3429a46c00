#include "game/system/message_script.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/base/log_file.h"
#include "game/base/paths.h"
#include "game/system/message_codes.h"
#include "game/system/message_tables.h"

namespace {

using namespace msgcode;

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

// The entries a segment's table really holds: its stated count, held to the
// offsets that lie inside the segment.
uint32_t EntryCount(const uint8_t* segment, uint32_t size) {
  if (segment == nullptr || size < 4) return 0;
  const uint32_t stated = Le32(segment);
  const uint32_t room = (size - 4) / 4;
  return stated < room ? stated : room;
}

}  // namespace

MsgScriptReader::MsgScriptReader() = default;

MsgScriptReader::~MsgScriptReader() = default;

bool MsgScriptReader::Load() {
  std::string path;
  GetModuleDirectory(path);
  path += GetMsgFolder();
  path += "/msggame.bin";
  if (LoadFile(path.c_str())) return true;
  WriteLog(nullptr, "messages: %s is missing or damaged; its texts are empty\n", path.c_str());
  return false;
}

void MsgScriptReader::ClearRunState() {
  depth_ = 0;
  std::memset(stack_, 0, sizeof stack_);
  std::memset(output_, 0, sizeof output_);
  position_ = 0;
  outputCount_ = 0;
  outputCapacity_ = kOutputCapacity;
  stop_ = 0;
  callCount_ = 0;
  jumpCount_ = 0;
  result_ = 0;
  image_ = nullptr;
  imageSize_ = 0;
  segmentCount_ = 0;
  segment0_ = nullptr;
  segment0Size_ = 0;
  segment_ = 0;
}

bool MsgScriptReader::LoadFile(const char* path) {
  ClearRunState();
  file_.Load(path);
  return file_.Data() != nullptr && BindImage(file_.Data(), file_.Size());
}

bool MsgScriptReader::AttachImage(const uint8_t* image, uint64_t size) {
  ClearRunState();
  if (file_.IsOwned()) file_.Release();
  if (BindImage(image, size)) return true;
  // Nothing of the earlier image (whose file may just have been released)
  // stays bound.
  image_ = nullptr;
  imageSize_ = 0;
  segmentCount_ = 0;
  segment0_ = nullptr;
  segment0Size_ = 0;
  return false;
}

bool MsgScriptReader::ShareMessagesOf(const MsgScriptReader& other) {
  if (&other == this) return IsLoaded();
  return AttachImage(other.image_, other.imageSize_);
}

bool MsgScriptReader::BindImage(const uint8_t* image, uint64_t size) {
  if (image == nullptr || size < 4) return false;
  const uint32_t count = Le32(image);
  if (count == 0 || (static_cast<uint64_t>(count) * 8 + 4) > size) return false;
  image_ = image;
  imageSize_ = size;
  segmentCount_ = count;
  segment0_ = Segment(0, &segment0Size_);
  return true;
}

const uint8_t* MsgScriptReader::Segment(uint32_t s, uint32_t* size) const {
  *size = 0;
  if (s >= segmentCount_) return nullptr;
  const uint32_t offset = Le32(image_ + 4 + 8ull * s);
  const uint32_t length = Le32(image_ + 8 + 8ull * s);
  if (static_cast<uint64_t>(offset) + length > imageSize_) return nullptr;
  *size = length;
  return image_ + offset;
}

void MsgScriptReader::Release() {
  if (file_.IsOwned()) file_.Release();
  image_ = nullptr;
  imageSize_ = 0;
  segmentCount_ = 0;
  segment0_ = nullptr;
  segment0Size_ = 0;
  inlineData_ = nullptr;
  inlineSize_ = 0;
}

void MsgScriptReader::Exhaust() {
  exhausted_ = true;
  stop_ = 1;
}

bool MsgScriptReader::EnterNesting() {
  if (nesting_ >= kMaxNesting) {
    Exhaust();
    return false;
  }
  ++nesting_;
  return true;
}

uint8_t MsgScriptReader::ReadByte() {
  const uint32_t at = position_++;
  if (exhausted_) return 0;
  const uint8_t* base = nullptr;
  uint32_t size = 0;
  uint32_t offset = at;
  if (segment_ == kInlineSegment) {
    base = inlineData_;
    size = inlineSize_;
  } else if (at < segment0Size_) {
    base = segment0_;
    size = segment0Size_;
  } else if (segment_ > 0) {
    base = Segment(static_cast<uint32_t>(segment_), &size);
    offset = at - segment0Size_;
  }
  if (base == nullptr || offset >= size) {
    // The end of the segment ends the run; nothing past it is read.
    Exhaust();
    return 0;
  }
  return base[offset];
}

uint32_t MsgScriptReader::ReadId() {
  uint8_t b[4];
  for (uint8_t& x : b) x = ReadByte();
  return Le32(b);
}

void MsgScriptReader::PutBack(uint32_t n) { position_ = position_ >= n ? position_ - n : 0; }

void MsgScriptReader::Emit(char16_t unit) {
  if (outputCount_ <= outputCapacity_) {
    output_[outputCount_++] = unit;
  } else {
    stop_ = 1;
  }
}

uint32_t MsgScriptReader::SelectMessage(uint32_t number) {
  if (number >= kMaxMessageNumber) return 0;
  if (segment_ == kInlineSegment) segment_ = 0;
  const uint32_t s = number / kMessagesPerSegment;
  if (s >= segmentCount_) {
    // A segment the file does not have selects nothing.
    stop_ = 1;
    return 0;
  }
  uint32_t tableSize = 0;
  const uint8_t* table = Segment(s, &tableSize);
  const uint32_t count = EntryCount(table, tableSize);
  uint32_t e = number;
  if (s != 0) {
    segment_ = static_cast<int32_t>(s);
    e = number - s * kMessagesPerSegment;
  }
  if (e >= count) {
    stop_ = 1;
  } else {
    position_ = Le32(table + 4 + 4 * e) + (s != 0 ? segment0Size_ : 0);
  }
  return count;
}

MsgScriptReader::Token MsgScriptReader::ReadToken() {
  if (ReadByte() != kFlow) {
    PutBack(1);
    return Token::kNone;
  }
  if (ReadByte() != kFlow) {
    PutBack(2);
    return Token::kNone;
  }
  switch (ReadByte()) {
    case kTokenIf:
    case kTokenIfAlt: return Token::kIf;
    case kTokenEnd: return Token::kEnd;
    case kTokenOpen: return Token::kOpen;
    case kTokenClose: {
      if (closeLookahead_ || !EnterNesting()) return Token::kClose;
      // "} else" reads as one else token.
      closeLookahead_ = true;
      const Token next = ReadToken();
      closeLookahead_ = false;
      LeaveNesting();
      if (next == Token::kElse) return Token::kElse;
      if (next != Token::kNone) PutBack(3);
      return Token::kClose;
    }
    case kTokenElse: {
      if (!EnterNesting()) return Token::kElse;
      // "else if" reads as an if; "else {" as the else alone.
      const Token next = ReadToken();
      LeaveNesting();
      if (next == Token::kIf) return Token::kIf;
      if (next == Token::kOpen || next == Token::kNone) return Token::kElse;
      PutBack(3);
      return Token::kElse;
    }
    default:
      PutBack(3);
      return Token::kNone;
  }
}

int32_t MsgScriptReader::ReadDecimal(uint8_t first) {
  uint64_t value = 0;
  if (IsDigit(first)) value = first - '0';
  for (int i = 0; i < 10; ++i) {
    const uint8_t b = ReadByte();
    if (!IsDigit(b)) {
      PutBack(1);
      break;
    }
    value = value * 10 + (b - '0');
  }
  // At most eleven digits; a number past 32 bits keeps its low 32 bits.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int32_t MsgScriptReader::ReadExpression(char16_t* out, bool skip) {
  if (!EnterNesting()) return 0;
  uint32_t v = static_cast<uint32_t>(ReadOperand(out, skip));
  for (int32_t pass = 0; pass < kMaxPasses && !exhausted_; ++pass) {
    if (ReadByte() != kOperator) {
      PutBack(1);
      break;
    }
    const uint8_t op = ReadByte();
    const auto w = static_cast<uint32_t>(ReadOperand(out, skip));
    switch (op) {
      case '+': v += w; break;
      case '-': v -= w; break;
      case '*': v *= w; break;
      case '/':
        if (w != 0) v /= w;
        break;
      case '%':
        if (w != 0) v %= w;
        break;
      default: break;
    }
  }
  LeaveNesting();
  return static_cast<int32_t>(v);
}

bool MsgScriptReader::ReadCondition() {
  const int32_t a = ReadExpression(nullptr, false);
  if (ReadByte() != kCompare) {
    PutBack(1);
    return a != 0;
  }
  const uint8_t op = ReadByte();
  const int32_t c = ReadExpression(nullptr, false);
  switch (op) {
    case '!': return a != c;
    case '<': return a < c;
    case '=': return a == c;
    case '>': return a > c;
    case '{': return a <= c;
    case '}': return a >= c;
    default: return false;
  }
}

bool MsgScriptReader::ReadConditionChain() {
  bool r = ReadCondition();
  for (int32_t pass = 0; pass < kMaxPasses && !exhausted_; ++pass) {
    if (ReadByte() != kJoin) {
      PutBack(1);
      break;
    }
    const uint8_t joiner = ReadByte();
    if (joiner == '&') {
      if (r) r = ReadCondition();
      else SkipCondition();
    } else if (joiner == '|') {
      if (r) SkipCondition();
      else r = ReadCondition();
    }
  }
  return r;
}

void MsgScriptReader::SkipCondition() {
  ReadExpression(nullptr, true);
  if (ReadByte() == kCompare) {
    ReadByte();
    ReadExpression(nullptr, true);
  } else {
    PutBack(1);
  }
}

void MsgScriptReader::SkipRegion() {
  if (!EnterNesting()) return;
  for (int32_t pass = 0; pass < kMaxPasses && !exhausted_; ++pass) {
    const Token t = ReadToken();
    if (t == Token::kEnd) break;
    if (t == Token::kIf) {
      SkipRegion();
      continue;
    }
    if (ReadByte() != kCommand) continue;
    const uint8_t command = ReadByte();
    if (command == kCall || command == kJump) {
      ReadId();
    } else if (command == kSelect) {
      const uint8_t b = ReadByte();
      if (b == '%') {
        const int32_t m = ReadDecimal(b);
        for (int32_t i = 1; i < m && i < kMaxPasses && !exhausted_; ++i) SkipRegion();
      } else {
        PutBack(1);
      }
    }
  }
  LeaveNesting();
}

void MsgScriptReader::Push(int32_t value) {
  if (depth_ < kStackEntries) stack_[depth_++] = value;
}

bool MsgScriptReader::Pop() {
  if (depth_ == 0) {
    segment_ = 0;
    position_ = 0;
    return false;
  }
  const int32_t top = stack_[--depth_];
  if (top == -1) return true;
  segment_ = top;
  position_ = depth_ != 0 ? static_cast<uint32_t>(stack_[--depth_]) : 0;
  return false;
}

bool MsgScriptReader::HandleCommand() {
  const uint8_t command = ReadByte();
  switch (command) {
    case kCall:
      if (++callCount_ <= kMaxCalls) {
        Push(static_cast<int32_t>(position_ + 4));
        Push(segment_);
        SelectMessage(ReadId());
      } else {
        ReadId();
      }
      return false;
    case kJump:
      if (++jumpCount_ <= kMaxCalls) SelectMessage(ReadId());
      else ReadId();
      return false;
    case kNoOp: OnCommandF(); return false;
    case kSet: SetVariable(); return false;
    case kReturn:
      result_ = ReadExpression(nullptr, false);
      return Pop();
    case kSelect: {
      int32_t m = 0;
      const uint8_t b = ReadByte();
      if (b == '%') m = ReadDecimal(b);
      else PutBack(1);
      auto v = static_cast<uint32_t>(ReadExpression(nullptr, false));
      if (m != 0 && v >= static_cast<uint32_t>(m)) v = static_cast<uint32_t>(m) - 1;
      // Runs on in alternative v; a count without a bound still skips at
      // most as many regions as any loop may pass.
      for (uint32_t i = 0; i < v && i < static_cast<uint32_t>(kMaxPasses) && !exhausted_; ++i) SkipRegion();
      return false;
    }
    default: return false;
  }
}

bool MsgScriptReader::HandleFlowToken() {
  PutBack(1);
  switch (ReadToken()) {
    case Token::kEnd: return Pop();
    case Token::kIf:
      for (int32_t pass = 0; pass < kMaxPasses && !exhausted_; ++pass) {
        if (!ReadConditionChain()) {
          SkipRegion();
          break;
        }
        const Token next = ReadToken();
        if (next == Token::kIf) continue;
        if (next != Token::kNone) PutBack(3);
        break;
      }
      return false;
    case Token::kOpen:
    case Token::kClose:
    case Token::kElse: return false;
    case Token::kNone:
    default:
      stop_ = 1;
      return false;
  }
}

void MsgScriptReader::ValueOutput() {
  PutBack(1);
  char16_t text[64];
  text[0] = 0;
  text[1] = 1;
  const auto value = static_cast<uint32_t>(ReadExpression(text, false));
  if (text[0] != 0) {
    for (int i = 0; i < 64 && text[i] != 0; ++i) Emit(text[i]);
  } else if (text[1] == 1) {
    const std::u16string digits = [value] {
      std::u16string s;
      uint32_t v = value;
      do {
        s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
      } while (v != 0);
      return s;
    }();
    for (char16_t u : digits) Emit(u);
  }
}

bool MsgScriptReader::HandleControl(uint8_t c) {
  switch (c) {
    case kCommand: return HandleCommand();
    case kValue: ValueOutput(); return false;
    case kFlow: return HandleFlowToken();
    case 0x08:
    case 0x09:
    case 0x0A:
      if (outputCount_ + 1 < outputCapacity_) Emit(c);
      else stop_ = 1;
      return false;
    case kEscape: {
      const uint8_t b = ReadByte();
      if (b == 'H' || b == 'K' || b == 'k') return false;
      char16_t units[4] = {};
      EscapeText(b, units);
      for (int i = 0; i < 3 && units[i] != 0; ++i) Emit(units[i]);
      return false;
    }
    default: return false;
  }
}

void MsgScriptReader::RunLoop() {
  outputCount_ = 0;
  // The first 2,048 bytes; every run writes its own terminator.
  std::fill_n(output_, kOutputUnits / 2, u'\0');
  outputCapacity_ = kOutputCapacity;
  textMode_ = false;
  nesting_ = 0;
  closeLookahead_ = false;
  Push(-1);
  for (int32_t pass = 0; pass < kMaxPasses && stop_ == 0; ++pass) {
    const uint8_t c = ReadByte();
    if (exhausted_) break;
    if (c == kSwitch) {
      const uint8_t want = textMode_ ? kTextOff : kTextOn;
      if (ReadByte() == kSwitch) {
        if (ReadByte() == want) {
          textMode_ = !textMode_;
          continue;
        }
        PutBack(2);
      } else {
        PutBack(1);
      }
    }
    if (textMode_) {
      const uint8_t high = ReadByte();
      if (exhausted_) break;
      Emit(static_cast<char16_t>(high << 8 | c));
    } else if (c < 32) {
      if (HandleControl(c)) break;
    }
  }
  Emit(0);
}

const char16_t* MsgScriptReader::Run(uint32_t messageNo) {
  depth_ = 0;
  stop_ = 0;
  exhausted_ = false;
  callCount_ = 0;
  jumpCount_ = 0;
  // A number past the message space selects nothing: the text is empty.
  if (messageNo >= kMaxMessageNumber) stop_ = 1;
  SelectMessage(messageNo);
  RunLoop();
  return output_;
}

int32_t MsgScriptReader::Evaluate(uint32_t messageNo) {
  stop_ = 0;
  exhausted_ = false;
  if (messageNo >= kMaxMessageNumber) stop_ = 1;
  SelectMessage(messageNo);
  depth_ = 0;
  RunLoop();
  return result_;
}

void MsgScriptReader::OnCommandF() {}

void MsgScriptReader::EscapeText(uint8_t /*code*/, char16_t* out) { out[0] = 0; }

void MsgScriptReader::SetVariable() {}

int32_t MsgScriptReader::ReadOperand(char16_t* /*out*/, bool /*skip*/) { return 0; }
