#pragma once
// The reader and interpreter of the compiled messages of msggame.bin.
//
// The file is an offset-table file whose sub-files are segments; a segment
// starts with a u32 entry count and that many u32 entry offsets (from the
// segment's start), followed by the byte programs of its messages. Message
// number = segment x 10000 + entry, below 2,000,000.
//
// A program starts in byte mode, where bytes below 32 are control bytes and
// the others are ignored; 07 07 01 switches to text mode, where each byte
// pair is one UTF-16 unit (low byte first) that is printed, and 07 07 02
// switches back. Flow tokens are 05 05 x: 04/09 if, 05 end, 06 open,
// 07 close, 08 else. Control bytes: 01 command ("C" call, "J" jump, "M" set,
// "R" return, "S" select, "F"), 02 value output of an expression, 05 a flow
// token, 08/09/0A printed as they are, 1B an escape code. Expressions are
// operands joined by 03 and an operator (+ - * / %), conditions compare two
// expressions after 04 (! < = > { }) and chain with 06 and & or |.
//
// Everything is bounded: 9,999 passes of every loop, 1,000 calls and 1,000
// jumps per run, 128 stack entries, 2,047 output units, and reading stops
// (ending the run) at the end of the segment being read.

#include <cstdint>

#include "game/system/table_file.h"

class MsgScriptReader {
 public:
  static constexpr uint32_t kMaxMessageNumber = 2000000;
  static constexpr uint32_t kMessagesPerSegment = 10000;
  static constexpr uint32_t kStackEntries = 128;
  static constexpr uint32_t kOutputUnits = 2048;
  static constexpr uint16_t kOutputCapacity = 2046;
  static constexpr int32_t kMaxPasses = 9999;
  static constexpr int32_t kMaxCalls = 1000;
  static constexpr int32_t kInlineSegment = 200;
  // How deeply tokens, skipped regions and expressions may nest.
  static constexpr int32_t kMaxNesting = 200;

  enum class Token { kNone, kIf, kEnd, kOpen, kClose, kElse };

  MsgScriptReader();
  virtual ~MsgScriptReader();
  MsgScriptReader(const MsgScriptReader&) = delete;
  MsgScriptReader& operator=(const MsgScriptReader&) = delete;

  // Loads msggame.bin from the running language's message folder beside the
  // executable. True when the file loaded.
  virtual bool Load();
  virtual void Release();
  // Runs a message; the text stays valid until the next run.
  virtual const char16_t* Run(uint32_t messageNo);
  // Runs a message for the value of its last return command.
  virtual int32_t Evaluate(uint32_t messageNo);
  // Command "F".
  virtual void OnCommandF();
  // Escape code b after ESC in byte mode: the units to print into out (four
  // units, terminated).
  virtual void EscapeText(uint8_t code, char16_t* out);
  // Command "M".
  virtual void SetVariable();
  // One operand of an expression; out receives the text of a tag (64 units)
  // or is null.
  virtual int32_t ReadOperand(char16_t* out, bool skip);

  // Loads the message file at path (the work of Load).
  bool LoadFile(const char* path);
  // Reads the segments from an expanded offset-table image the caller keeps
  // (size bytes); false, with nothing bound (an earlier image let go), when
  // there is none or its entry table does not fit.
  bool AttachImage(const uint8_t* image, uint64_t size);
  // Reads the messages another reader has loaded (whose image outlives
  // this use); false when that reader has none.
  bool ShareMessagesOf(const MsgScriptReader& other);
  bool IsLoaded() const { return segmentCount_ != 0; }

  // Byte-code access, used by the run loop and the tag operations.
  uint8_t ReadByte();
  uint32_t ReadId();
  void PutBack(uint32_t n);
  // Selects a message: answers its segment's entry count (0 for a number of
  // 2,000,000 or more).
  uint32_t SelectMessage(uint32_t number);
  Token ReadToken();
  int32_t ReadExpression(char16_t* out, bool skip);
  bool ReadCondition();
  bool ReadConditionChain();
  void SkipCondition();
  void SkipRegion();
  int32_t ReadDecimal(uint8_t first);
  void Emit(char16_t unit);

  const char16_t* Output() const { return output_; }
  uint32_t OutputCount() const { return outputCount_; }
  bool IsStopped() const { return stop_ != 0; }
  int32_t ResultValue() const { return result_; }
  int32_t CurrentSegment() const { return segment_; }
  uint32_t ReadPosition() const { return position_; }

 protected:
  // Counts one more level of nesting; false (and the run stops) beyond the
  // limit. Every successful Enter is paired with Leave.
  bool EnterNesting();
  void LeaveNesting() { --nesting_; }

 private:
  void RunLoop();
  // Handles a control byte in byte mode; true when the run is finished.
  bool HandleControl(uint8_t c);
  bool HandleCommand();
  bool HandleFlowToken();
  void ValueOutput();
  // Pops a return: true when the end sentinel was reached.
  bool Pop();
  void Push(int32_t value);
  // Reading went past the data: nothing more is read in this run.
  void Exhaust();
  void ClearRunState();
  bool BindImage(const uint8_t* image, uint64_t size);
  // Segment s of the image and its size; null outside the image.
  const uint8_t* Segment(uint32_t s, uint32_t* size) const;

  OffsetTableFile file_;
  const uint8_t* image_ = nullptr;
  uint64_t imageSize_ = 0;
  uint32_t segmentCount_ = 0;
  const uint8_t* segment0_ = nullptr;
  uint32_t segment0Size_ = 0;

  int32_t stack_[kStackEntries] = {};
  uint32_t depth_ = 0;
  int32_t segment_ = 0;
  uint32_t position_ = 0;

  char16_t output_[kOutputUnits] = {};
  uint32_t outputCount_ = 0;
  uint16_t outputCapacity_ = kOutputCapacity;

  int32_t stop_ = 0;
  int32_t callCount_ = 0;
  int32_t jumpCount_ = 0;
  int32_t result_ = 0;

  // Nothing sets up the inline data block read in segment 200; reads there
  // find no data.
  const uint8_t* inlineData_ = nullptr;
  uint32_t inlineSize_ = 0;

  bool textMode_ = false;
  bool exhausted_ = false;
  bool closeLookahead_ = false;
  int32_t nesting_ = 0;
};
