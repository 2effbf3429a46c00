#pragma once
// The store client's start-up, callbacks and application build id, as a
// local stand-in: initialisation always succeeds offline.

#include <cstdint>

namespace store {

bool SteamAPI_Init();
void SteamAPI_RunCallbacks();
// The interface context: the client interface by its version name (only
// "SteamClient020" is known); null for any other name.
void* SteamInternal_CreateInterface(const char* version);
bool SteamInternal_ContextInit(void* (*creator)(const char* version));
using WarningHook = void (*)(int severity, const char* text);
void SetWarningMessageHook(void* client, WarningHook hook);
// The application's build id (0 in this stand-in).
uint32_t GetAppBuildId();

namespace testing_store {
uint64_t CallbackRuns();
bool Initialised();
}  // namespace testing_store

}  // namespace store
