#include "platform/store/store_client.h"

#include <atomic>
#include <cstring>

namespace store {

namespace {
std::atomic<bool> g_initialised{false};
std::atomic<uint64_t> g_callbacks{0};
std::atomic<WarningHook> g_hook{nullptr};
int g_client = 0;  // the client interface's identity
}  // namespace

bool SteamAPI_Init() {
  g_initialised.store(true);
  return true;
}

void SteamAPI_RunCallbacks() { g_callbacks.fetch_add(1); }

void* SteamInternal_CreateInterface(const char* version) {
  if (version == nullptr || std::strcmp(version, "SteamClient020") != 0) return nullptr;
  return &g_client;
}

bool SteamInternal_ContextInit(void* (*creator)(const char* version)) {
  return creator != nullptr && creator("SteamClient020") != nullptr;
}

void SetWarningMessageHook(void* client, WarningHook hook) {
  if (client == &g_client) g_hook.store(hook);
}

uint32_t GetAppBuildId() { return 0; }

namespace testing_store {
uint64_t CallbackRuns() { return g_callbacks.load(); }
bool Initialised() { return g_initialised.load(); }
}  // namespace testing_store

}  // namespace store
