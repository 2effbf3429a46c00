#pragma once
// The game's behaviour-tree system: it loads the two tree packs, keeps the
// strategic and the battle tree with one agent each, makes the game's node
// types from their type hashes, and keeps the registries through which the
// game's nodes declare the types of blackboard variables and the lists
// they build.
//
// Registries live for one run of the strategic tree: EndOfRun empties them
// and destroys the lists. A list is reached only through the system, which
// hands out a list only while it is alive and of the kind asked for, so a
// stale blackboard entry is never followed.

#include <array>
#include <cstdint>
#include <map>

#include "game/ai/bt/bt_builder.h"
#include "game/ai/tree/tree_lists.h"

class CBehaviorTreeAgent;
class CBehaviorTreeNode;
class CBehaviorTreeRootNode;

// Type codes of tree variables and lists.
constexpr int32_t kTreeTypeClan = 1;
constexpr int32_t kTreeTypeCorps = 2;
constexpr int32_t kTreeTypeCastle = 3;
constexpr int32_t kTreeTypeDistrict = 4;
constexpr int32_t kTreeTypeNoList = 5;
constexpr int32_t kTreeTypeArmy = 6;
constexpr int32_t kTreeTypeOfficer = 7;
constexpr int32_t kTreeTypeInteger = 8;
constexpr int32_t kTreeTypeTribe = 10;
constexpr int32_t kTreeTypeRefPointer = 11;

// Integers kept per object by the nodes: indexes 0-4.
constexpr int32_t kObjectSlotCount = 5;
constexpr bool IsObjectSlotIndex(int32_t index) { return index >= 0 && index < kObjectSlotCount; }

class GameBehaviorTreeSystem : public CBehaviorTreeSystem {
 public:
  // The one instance becomes the current system while it lives.
  GameBehaviorTreeSystem();
  ~GameBehaviorTreeSystem() override;

  CBehaviorTreeNode* CreateNode(uint32_t typeHash, const int32_t* words, int32_t wordCount) override {
    return CreateNodeByHash(typeHash, words, wordCount);
  }
  // The game's node of a type hash, null for a hash it does not know.
  CBehaviorTreeNode* CreateNodeByHash(uint32_t typeHash, const int32_t* words, int32_t wordCount);
  void DestroyNode(CBehaviorTreeNode*& node) override;

  // The declared type of a variable, 0 when none.
  int32_t GetVariableType(uint32_t key) const;
  // Declares key with type when it has none (0 when it has another one),
  // then writes the value: for type 8 the integer value points to, for
  // others the pointer itself. 1 on success.
  int32_t SetVariable(uint32_t key, int32_t type, const void* value, CBehaviorTreeAgent* agent);
  // Destroys the list under key, makes an empty list of the type, stores
  // it in the agent's blackboard under key and registers key with the type
  // (a key already registered keeps its first type). The list, or null for
  // types that have no list (5, 10, 11, any other) and without memory.
  void* CreateList(uint32_t key, int32_t type, CBehaviorTreeAgent* agent);
  int32_t GetListType(uint32_t key) const;
  bool IsListOfType(uint32_t key, int32_t type) const { return GetListType(key) == type; }
  // Destroys the list under key; the blackboard entry and the registration
  // stay.
  void DestroyList(uint32_t key, CBehaviorTreeAgent* agent);
  void DestroyAllLists(CBehaviorTreeAgent* agent);
  // After a run of the strategic tree: its lists, the registries and the
  // per-object integers go.
  void EndOfRun();

  // The live list that the agent's blackboard holds under key, of the
  // kind asked for; null when there is none.
  TreePtrList* GetPointerList(uint32_t key, CBehaviorTreeAgent* agent) const;
  TreeIntList* GetIntegerList(uint32_t key, CBehaviorTreeAgent* agent) const;

  // Integers 0-4 kept per object for one run (an entry is made zeroed on
  // first use). An index outside 0-4 reads 0 and writes nothing.
  int32_t GetObjectParameter(const void* object, int32_t index);
  bool SetObjectParameter(const void* object, int32_t index, int32_t value);
  int32_t GetObjectEvaluation(const void* object, int32_t index);
  bool SetObjectEvaluation(const void* object, int32_t index, int32_t value);

  CBehaviorTreeRootNode* strategicRoot = nullptr;
  CBehaviorTreeAgent* strategicAgent = nullptr;
  std::map<uint32_t, int32_t> variableTypes;
  std::map<uint32_t, int32_t> listTypes;
  std::map<const void*, std::array<int32_t, kObjectSlotCount>> objectParameters;
  std::map<const void*, std::array<int32_t, kObjectSlotCount>> objectEvaluations;
  int32_t packVersion = 0;
  int32_t packExtra = 0;
  CBehaviorTreeAgent* battleAgent = nullptr;
  CBehaviorTreeRootNode* battleRoot = nullptr;

 private:
  struct LiveList {
    void* handle;
    bool integers;
  };
  void DestroyHandle(const LiveList& list);

  // The lists made by CreateList and not destroyed yet, by key.
  std::map<uint32_t, LiveList> lists_;
};

// The system the game's nodes use, null before one exists.
GameBehaviorTreeSystem* GetGameBehaviorTreeSystem();

// Read the pack at path (a file of the game folder) and build its tree.
// 1 loaded, 0 failed.
int32_t LoadStrategyTreePack(GameBehaviorTreeSystem* system, const char* path);
int32_t LoadBattleTreePack(GameBehaviorTreeSystem* system, const char* path);
// The same from a pack already in memory.
int32_t LoadStrategyTreePackData(GameBehaviorTreeSystem* system, const void* data, uint64_t size);
int32_t LoadBattleTreePackData(GameBehaviorTreeSystem* system, const void* data, uint64_t size);
