#include "lib/qwinsys/graphics_error.h"

#include <cstdio>

#include "lib/qwinsys/game_services.h"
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
  AppLogOpen();
  AppLogText("DX_ERROR ");
  AppLogText(sourcePath != nullptr ? sourcePath : "");
  AppLog(":(%d) ", line);
  AppLogText(description != nullptr ? description : "");
  AppLogText(" : ");
  LogGraphicsErrorCode(code);
  AppLogText("\n");
  AppLogFlush();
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
  AppLogOpen();
  AppLogText("D3D ERROR ");
  char scratch[32];
  std::snprintf(scratch, sizeof scratch, "0x%x ", static_cast<unsigned>(code));
  AppLogText(scratch);
  if (const char* name = DisplaySystemErrorName(code)) {
    AppLogText(name);
    AppLogText("\n");
  }
  AppLogFlush();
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
