#include "lib/qwinsys/graphics_error.h"

#include <cstdio>

#include "game/base/buffered_text_log.h"
#include "game/base/log_file.h"
#include "game/base/temp_string_ring.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/codepage.h"

namespace {

const char* const kDisplaySystemNames[13] = {
    "CD3D9System::D3DAPPERR_NODIRECT3D",          "CD3D9System::D3DAPPERR_NOWINDOW",
    "CD3D9System::D3DAPPERR_NOCOMPATIBLEDEVICES", "CD3D9System::D3DAPPERR_NOWINDOWABLEDEVICES",
    "CD3D9System::D3DAPPERR_NOHARDWAREDEVICE",    "CD3D9System::D3DAPPERR_HALNOTCOMPATIBLE",
    "CD3D9System::D3DAPPERR_NOWINDOWEDHAL",       "CD3D9System::D3DAPPERR_NODESKTOPHAL",
    "CD3D9System::D3DAPPERR_NOHALTHISMODE",       "CD3D9System::D3DAPPERR_NONZEROREFCOUNT",
    "CD3D9System::D3DAPPERR_MEDIANOTFOUND",       "CD3D9System::D3DAPPERR_RESIZEFAILED",
    "CD3D9System::D3DAPPERR_NULLREFDEVICE"};

void ReportLine(const char* description, int32_t code, const char* sourcePath, int32_t line) {
  LogHandle log = OpenLogFile();
  WriteLogText(log, "DX_ERROR ");
  WriteLogText(log, sourcePath != nullptr ? sourcePath : "");
  WriteLog(log, ":(%d) ", line);
  WriteLogText(log, description != nullptr ? description : "");
  WriteLogText(log, " : ");
  LogGraphicsErrorCode(code);
  WriteLogText(log, "\n");
  LogBuffer::GetInstance().Flush();
}

}  // namespace

const char* DisplaySystemErrorName(int32_t code) {
  uint32_t c = static_cast<uint32_t>(code);
  if (c < 0x82000001u || c > 0x8200000Du) return nullptr;
  return kDisplaySystemNames[c - 0x82000001u];
}

int32_t ReportGraphicsError(const char* description, int32_t code, const char* sourcePath, int32_t line) {
  if (code < 0) ReportLine(description, code, sourcePath, line);
  return code;
}

int32_t ReportGraphicsError(const char16_t* description, int32_t code, const char* sourcePath, int32_t line) {
  if (code < 0) {
    std::string text = description != nullptr ? win::Utf16ToUtf8(description) : std::string();
    ReportLine(text.c_str(), code, sourcePath, line);
  }
  return code;
}

void LogGraphicsErrorCode(int32_t code) {
  LogHandle log = OpenLogFile();
  WriteLogText(log, "D3D ERROR ");
  char* scratch = TempStringRing::GetInstance().NextNarrow();
  std::snprintf(scratch, TempStringRing::kNarrowBytes, "0x%x ", static_cast<unsigned>(code));
  WriteLogText(log, scratch);
  if (const char* name = DisplaySystemErrorName(code)) {
    WriteLogText(log, name);
    WriteLogText(log, "\n");
  }
  LogBuffer::GetInstance().Flush();
}

CWaitCursor::CWaitCursor(int32_t cursorId, DrawFunction draw) : saved_(0) {
  qd3dapp* app = qd3dapp::GetInstance();
  if (app == nullptr) return;
  saved_ = app->GetCursor();
  app->SetCursor(cursorId, 0, 0);
  for (int i = 0; i < 2; ++i) {
    if (draw != nullptr) {
      draw();
    } else {
      int32_t hr = app->FrameStep();
      if (hr < 0) ReportGraphicsError("CWaitCursor::CWaitCursor", hr, "lib/qwinsys/d3dapp_win", __LINE__);
    }
  }
}

CWaitCursor::~CWaitCursor() {
  if (qd3dapp* app = qd3dapp::GetInstance()) app->SetCursor(saved_, 0, 0);
}
