#include "game/ai/tree/game_tree_system.h"

#include <cstring>
#include <new>

#include "engine/system/input_stream.h"
#include "game/ai/bt/bt_agent.h"
#include "game/ai/bt/bt_blackboard.h"
#include "game/ai/bt/bt_context.h"
#include "game/ai/bt/bt_node.h"
#include "game/base/log_file.h"
#include "game/system/resource_packages.h"

namespace {

GameBehaviorTreeSystem* g_current = nullptr;

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool HasList(int32_t type) { return (type >= kTreeTypeClan && type <= kTreeTypeOfficer && type != kTreeTypeNoList) || type == kTreeTypeInteger; }

// A list handle in the runtime's general memory (the AI heap in the game);
// one retry when the first request finds no room.
template <typename L>
L* NewHandle() {
  void* memory = BtGeneralAlloc(sizeof(L));
  if (memory == nullptr) memory = BtGeneralAlloc(sizeof(L));
  return memory != nullptr ? ::new (memory) L : nullptr;
}

template <typename L>
void DeleteHandle(void* handle) {
  auto* list = static_cast<L*>(handle);
  list->~L();  // the list goes back to its pool
  BtGeneralFree(list);
}

int32_t ReadSlot(std::map<const void*, std::array<int32_t, kObjectSlotCount>>& map, const void* object,
                 int32_t index) {
  if (!IsObjectSlotIndex(index)) return 0;
  return map.try_emplace(object).first->second[index];
}

bool WriteSlot(std::map<const void*, std::array<int32_t, kObjectSlotCount>>& map, const void* object, int32_t index,
               int32_t value) {
  if (!IsObjectSlotIndex(index)) return false;
  map.try_emplace(object).first->second[index] = value;
  return true;
}

// Reads the pack header and builds the blob's tree.
CBehaviorTreeRootNode* BuildPack(GameBehaviorTreeSystem* system, const void* data, uint64_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (system == nullptr || bytes == nullptr || size < 24 || std::memcmp(bytes, "BTPK", 4) != 0) return nullptr;
  const auto version = static_cast<int32_t>(U32(bytes + 4));
  const uint64_t blobOffset = U32(bytes + 16);
  const uint64_t blobSize = U32(bytes + 20);
  if (version >= 2 && size < 28) return nullptr;
  system->packVersion = version;
  system->packExtra = version >= 2 ? static_cast<int32_t>(U32(bytes + 24)) : 0;
  // The blob must lie inside the file.
  if (blobOffset > size || blobSize > size - blobOffset) return nullptr;
  engine::MemoryStream stream;
  if (!stream.Open(bytes, blobOffset, blobSize)) return nullptr;
  CBehaviorTreeRootNode* root = BuildTreeFromStream(system, &stream, 0);
  stream.Close();
  return root;
}

int32_t LoadPackFile(GameBehaviorTreeSystem* system, const char* path, bool strategic) {
  void* data = nullptr;
  uint32_t size = 0;
  if (path == nullptr || ResourcePackages::ReadFile(path, &data, &size) == 0) {
    WriteLog(OpenLogFile(), "behaviour tree: cannot read %s\n", path != nullptr ? path : "(no path)");
    return 0;
  }
  const int32_t loaded =
      strategic ? LoadStrategyTreePackData(system, data, size) : LoadBattleTreePackData(system, data, size);
  if (loaded == 0) WriteLog(OpenLogFile(), "behaviour tree: %s is not a valid tree pack\n", path);
  return loaded;
}

}  // namespace

GameBehaviorTreeSystem* GetGameBehaviorTreeSystem() { return g_current; }

GameBehaviorTreeSystem::GameBehaviorTreeSystem() { g_current = this; }

GameBehaviorTreeSystem::~GameBehaviorTreeSystem() {
  for (const auto& [key, list] : lists_) DestroyHandle(list);
  lists_.clear();
  DestroyAgent(strategicAgent);
  DestroyAgent(battleAgent);
  if (g_current == this) g_current = nullptr;
}

void GameBehaviorTreeSystem::DestroyNode(CBehaviorTreeNode*& node) {
  DestroyBtNode(node);
  node = nullptr;
}

int32_t GameBehaviorTreeSystem::GetVariableType(uint32_t key) const {
  auto it = variableTypes.find(key);
  return it != variableTypes.end() ? it->second : 0;
}

int32_t GameBehaviorTreeSystem::SetVariable(uint32_t key, int32_t type, const void* value,
                                            CBehaviorTreeAgent* agent) {
  auto [it, added] = variableTypes.try_emplace(key, type);
  if (!added && it->second != type) return 0;
  CBehaviorTreeBlackboard* blackboard = agent != nullptr ? agent->GetBlackboard() : nullptr;
  if (blackboard == nullptr) return 0;
  if (type == kTreeTypeInteger) {
    const int32_t v = value != nullptr ? *static_cast<const int32_t*>(value) : 0;
    return blackboard->SetInt(key, v) ? 1 : 0;
  }
  return blackboard->SetObject(key, value) ? 1 : 0;
}

void GameBehaviorTreeSystem::DestroyHandle(const LiveList& list) {
  if (list.handle == nullptr) return;
  if (list.integers) {
    DeleteHandle<TreeIntList>(list.handle);
  } else {
    DeleteHandle<TreePtrList>(list.handle);
  }
}

void* GameBehaviorTreeSystem::CreateList(uint32_t key, int32_t type, CBehaviorTreeAgent* agent) {
  CBehaviorTreeBlackboard* blackboard = agent != nullptr ? agent->GetBlackboard() : nullptr;
  if (blackboard == nullptr) return nullptr;
  DestroyList(key, agent);
  void* handle = nullptr;
  if (HasList(type)) {
    handle = type == kTreeTypeInteger ? static_cast<void*>(NewHandle<TreeIntList>())
                                      : static_cast<void*>(NewHandle<TreePtrList>());
    if (handle != nullptr) lists_[key] = LiveList{handle, type == kTreeTypeInteger};
  }
  blackboard->SetObject(key, handle);
  listTypes.try_emplace(key, type);
  return handle;
}

int32_t GameBehaviorTreeSystem::GetListType(uint32_t key) const {
  auto it = listTypes.find(key);
  return it != listTypes.end() ? it->second : 0;
}

void GameBehaviorTreeSystem::DestroyList(uint32_t key, CBehaviorTreeAgent*) {
  auto it = lists_.find(key);
  if (it == lists_.end()) return;
  DestroyHandle(it->second);
  lists_.erase(it);
}

void GameBehaviorTreeSystem::DestroyAllLists(CBehaviorTreeAgent* agent) {
  for (const auto& [key, type] : listTypes) DestroyList(key, agent);
  // Lists whose key lost its registration go as well.
  for (const auto& [key, list] : lists_) DestroyHandle(list);
  lists_.clear();
  listTypes.clear();
}

void GameBehaviorTreeSystem::EndOfRun() {
  DestroyAllLists(strategicAgent);
  listTypes.clear();
  variableTypes.clear();
  objectParameters.clear();
  objectEvaluations.clear();
}

TreePtrList* GameBehaviorTreeSystem::GetPointerList(uint32_t key, CBehaviorTreeAgent* agent) const {
  auto it = lists_.find(key);
  CBehaviorTreeBlackboard* blackboard = agent != nullptr ? agent->GetBlackboard() : nullptr;
  void* held = nullptr;
  if (it == lists_.end() || it->second.integers || blackboard == nullptr || !blackboard->GetObject(key, &held) ||
      held != it->second.handle) {
    return nullptr;
  }
  return static_cast<TreePtrList*>(held);
}

TreeIntList* GameBehaviorTreeSystem::GetIntegerList(uint32_t key, CBehaviorTreeAgent* agent) const {
  auto it = lists_.find(key);
  CBehaviorTreeBlackboard* blackboard = agent != nullptr ? agent->GetBlackboard() : nullptr;
  void* held = nullptr;
  if (it == lists_.end() || !it->second.integers || blackboard == nullptr || !blackboard->GetObject(key, &held) ||
      held != it->second.handle) {
    return nullptr;
  }
  return static_cast<TreeIntList*>(held);
}

int32_t GameBehaviorTreeSystem::GetObjectParameter(const void* object, int32_t index) {
  return ReadSlot(objectParameters, object, index);
}

bool GameBehaviorTreeSystem::SetObjectParameter(const void* object, int32_t index, int32_t value) {
  return WriteSlot(objectParameters, object, index, value);
}

int32_t GameBehaviorTreeSystem::GetObjectEvaluation(const void* object, int32_t index) {
  return ReadSlot(objectEvaluations, object, index);
}

bool GameBehaviorTreeSystem::SetObjectEvaluation(const void* object, int32_t index, int32_t value) {
  return WriteSlot(objectEvaluations, object, index, value);
}

// ---- Loaders ----

int32_t LoadStrategyTreePackData(GameBehaviorTreeSystem* system, const void* data, uint64_t size) {
  CBehaviorTreeRootNode* root = BuildPack(system, data, size);
  if (root == nullptr) return 0;
  CBehaviorTreeAgent* agent = CreateAgent(root);
  if (agent == nullptr) return 0;
  // The strategic agent starts without the tree's defaults: a blackboard
  // of its own, unlocked (only the game thread runs it).
  BlackboardConfig config;
  config.replace = 1;
  config.initialCapacity = 32;
  config.growthPolicy = 0;
  config.flags = 1;
  if (!ResetAgentBlackboard(agent, &config)) {
    DestroyAgent(agent);
    return 0;
  }
  agent->GetBlackboard()->SetIntByName("AgentType", 2);
  system->DestroyAllLists(system->strategicAgent);
  DestroyAgent(system->strategicAgent);
  system->strategicRoot = root;
  system->strategicAgent = agent;
  system->listTypes.clear();
  system->variableTypes.clear();
  return 1;
}

int32_t LoadBattleTreePackData(GameBehaviorTreeSystem* system, const void* data, uint64_t size) {
  CBehaviorTreeRootNode* root = BuildPack(system, data, size);
  if (root == nullptr) return 0;
  CBehaviorTreeAgent* agent = CreateAgent(root);
  if (agent == nullptr) return 0;
  DestroyAgent(system->battleAgent);
  system->battleRoot = root;
  system->battleAgent = agent;
  return 1;
}

int32_t LoadStrategyTreePack(GameBehaviorTreeSystem* system, const char* path) {
  return LoadPackFile(system, path, true);
}

int32_t LoadBattleTreePack(GameBehaviorTreeSystem* system, const char* path) {
  return LoadPackFile(system, path, false);
}
