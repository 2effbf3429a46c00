#include <cstdio>

#include "lib/qwinsys/game_services.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/dialog.h"
#include "platform/win/named_mutex.h"
#include "platform/win/window.h"

namespace {
constexpr const char* kReadyMutexName = "Global\\QV_ZORAVELA26_READY_MUTEX";
}

int32_t qd3dapp::IsAnotherInstanceRunning() {
  char name[256];
  std::snprintf(name, sizeof name, "Global\\%s", GetMutexName());
  instanceMutex_ = win::CreateNamedMutex(name);
  if (instanceMutex_ != nullptr && win::GetLastError() == win::ERROR_ALREADY_EXISTS) {
    win::CloseNamedMutex(instanceMutex_);
    instanceMutex_ = nullptr;
  }
  if (instanceMutex_ != nullptr) return 0;
  win::HWND other = win::FindWindow(GetWindowClassName(), GetTitle());
  if (other != nullptr) {
    if (win::IsIconic(other)) win::ShowWindow(other, win::SW_RESTORE);
    win::SetForegroundWindow(win::GetLastActivePopup(other));
    return 1;
  }
  // The running copy belongs to another user session.
  win::MessageBox(nullptr, AppGame().SystemMessage(1), GetTitle(), win::MB_OK);
  return 1;
}

void qd3dapp::CreateReadyMutex() {
  // A failure is ignored: the launcher then keeps waiting.
  readyMutex_ = win::CreateNamedMutex(kReadyMutexName);
}
