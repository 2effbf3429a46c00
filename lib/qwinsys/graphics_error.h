#pragma once
// Reports of failed graphics and engine calls, and the wait cursor.

#include <cstdint>

// When code is negative: one "DX_ERROR " line with the source position, the
// description and the code with its name; then the buffered log is
// flushed. Returns code unchanged.
int32_t ReportGraphicsError(const char* description, int32_t code, const char* sourcePath, int32_t line);
int32_t ReportGraphicsError(const char16_t* description, int32_t code, const char* sourcePath, int32_t line);
// "D3D ERROR ", the code as "0x%x ", and for a display-system code its name
// and a line end; then the buffered log is flushed.
void LogGraphicsErrorCode(int32_t code);
// The name of a display-system code 0x82000001..0x8200000D, else null.
const char* DisplaySystemErrorName(int32_t code);

// Selects a cursor for the life of the object and draws two frames so that
// it shows before the long operation starts.
class CWaitCursor {
 public:
  using DrawFunction = void (*)();
  explicit CWaitCursor(int32_t cursorId, DrawFunction draw = nullptr);
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  int32_t saved_;
};
