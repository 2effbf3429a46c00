#include "lib/qwinsys/game_services.h"

#include <atomic>

namespace {

AppGameServices g_none;
std::atomic<AppGameServices*> g_services{nullptr};

}  // namespace

AppGameServices& AppGame() {
  AppGameServices* services = g_services.load();
  return services != nullptr ? *services : g_none;
}

void SetAppGameServices(AppGameServices* services) { g_services.store(services); }

void AppLogOpen() { AppGame().OpenLog(); }

void AppLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppGame().LogV(format, args);
  va_end(args);
}

void AppLogText(const char* text) { AppGame().LogText(text); }
void AppLogWide(const char16_t* text) { AppGame().LogWide(text); }
void AppLogFlush() { AppGame().FlushLog(); }

void AppDebugPrint(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppGame().DebugV(format, args);
  va_end(args);
}
