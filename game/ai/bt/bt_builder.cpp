#include "game/ai/bt/bt_builder.h"

#include <cstring>
#include <new>

#include "engine/system/input_stream.h"
#include "engine/system/qvgl_system.h"
#include "game/ai/bt/bt_blackboard.h"
#include "game/ai/bt/bt_context.h"
#include "game/ai/bt/bt_decorators.h"
#include "game/ai/bt/bt_node.h"

namespace {

// The most node records a tree chunk and entries a blackboard chunk may
// announce.
constexpr uint32_t kMostNodes = 1u << 22;
constexpr uint32_t kMostBlackboardEntries = 1u << 16;

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool ReadExact(engine::InputStream* s, void* out, uint64_t n) { return s->Read(out, 0, n) == n; }

bool ReadWord(engine::InputStream* s, uint32_t* out) {
  uint8_t b[4];
  if (!ReadExact(s, b, 4)) return false;
  *out = U32(b);
  return true;
}

// K words: the first 128 into words (the rest of the buffer zero), the
// others skipped.
bool ReadWordList(engine::InputStream* s, uint32_t k, int32_t* words, int32_t* kept) {
  std::memset(words, 0, sizeof(int32_t) * kBtMaxRecordWords);
  const uint32_t n = k < kBtMaxRecordWords ? k : kBtMaxRecordWords;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t w = 0;
    if (!ReadWord(s, &w)) return false;
    words[i] = static_cast<int32_t>(w);
  }
  *kept = static_cast<int32_t>(n);
  const uint64_t rest = (static_cast<uint64_t>(k) - n) * 4;
  return rest == 0 || s->Skip(rest) == rest;
}

class ContextLock {
 public:
  ContextLock() : lock_(GetBehaviorTreeContext()->lock) {
    if (lock_ != nullptr) lock_->Enter();
  }
  ~ContextLock() {
    if (lock_ != nullptr) lock_->Leave();
  }

 private:
  engine::QvglLock* lock_;
};

struct Work {
  CBehaviorTreeNode* node;
  int32_t parent;
  int32_t depth;
  uint8_t shared;
  uint8_t user;
};

TreeGroup* NewGroup(int32_t treeId) {
  void* memory = BtGeneralAlloc(sizeof(TreeGroup));
  if (memory == nullptr) return nullptr;
  auto* group = ::new (memory) TreeGroup;
  group->treeId = treeId;
  if (!group->roots.Reserve(8)) {
    group->~TreeGroup();
    BtGeneralFree(memory);
    return nullptr;
  }
  return group;
}

void FreeGroup(TreeGroup* group) {
  if (group == nullptr) return;
  group->roots.Release();
  group->~TreeGroup();
  BtGeneralFree(group);
}

void DestroyAnyNode(CBehaviorTreeSystem* system, CBehaviorTreeNode* node) {
  if (node == nullptr) return;
  if (node->IsUserNode() && !node->IsRoot()) {
    system->DestroyNode(node);
  } else {
    DestroyBtNode(node);
  }
}

// Sets a runtime node's fields from its record.
bool SetRuntimeFields(CBehaviorTreeNode* node, const int32_t* words, int32_t kept, const int32_t* second,
                      int32_t secondKept, bool hasSecond) {
  switch (node->typeHash) {
    case kBtSequentialHash: {
      auto* n = static_cast<CBehaviorTreeSequentialNode*>(node);
      n->orderMode = words[0];
      n->resultPolicy = words[1];
      n->sameStep = words[2];
      return !hasSecond || n->weights.Assign(second, secondKept);
    }
    case kBtOneSelectorHash: {
      auto* n = static_cast<CBehaviorTreeOneSelectorNode*>(node);
      n->choiceMode = words[0];
      return !hasSecond || n->weights.Assign(second, secondKept);
    }
    case kBtParallelHash:
      static_cast<CBehaviorTreeParallelNode*>(node)->policy = words[0];
      // Its children all run in one step, which the running stack cannot
      // resume; it is usable only when states come from node indexes.
      return GetBehaviorTreeContext()->indexOnly != 0;
    case kBtStaticLinkHash:
      static_cast<CBehaviorTreeStaticLinkNode*>(node)->linkId = words[0];
      return true;
    case kBtLoopDecoratorHash: {
      auto* n = static_cast<CBehaviorTreeLoopDecoratorNode*>(node);
      n->limit = words[0];
      n->loopMode = words[1];
      return true;
    }
    case kBtConditionDecoratorHash: {
      auto* n = static_cast<CBehaviorTreeConditionDecoratorNode*>(node);
      n->invert = words[0] != 0 ? 1 : 0;
      n->combineAll = words[1] != 0 ? 1 : 0;
      n->conditionMode = static_cast<uint8_t>(words[2]);
      return kept <= 3 || n->SetItems(words + 3, kept - 3);
    }
    case kBtIntervalDecoratorHash: {
      auto* n = static_cast<CBehaviorIntervalDecoratorNode*>(node);
      std::memcpy(&n->interval, &words[0], 4);
      return true;
    }
    default:
      return true;
  }
}

// Gives every node a depth by its parent chain; false for a chain that
// does not reach the root within the deepest allowed tree (too deep, or a
// loop of parents).
bool CheckDepths(Work* work, int32_t m) {
  work[0].depth = 0;
  for (int32_t i = 1; i < m; ++i) work[i].depth = -1;
  for (int32_t i = 1; i < m; ++i) {
    int32_t j = i;
    int32_t steps = 0;
    while (work[j].depth < 0) {
      j = work[j].parent;
      if (++steps > kBtMaxTreeDepth) return false;
    }
    int32_t d = work[j].depth + steps;
    if (d > kBtMaxTreeDepth) return false;
    for (j = i; work[j].depth < 0; j = work[j].parent) work[j].depth = d--;
  }
  return true;
}

struct Built {
  CBehaviorTreeRootNode* root = nullptr;
  bool created = false;  // its nodes were made by this build
};

Built BuildTree(CBehaviorTreeSystem* system, engine::InputStream* stream) {
  Built result;
  uint8_t header[16];
  uint32_t m = 0;
  if (!ReadExact(stream, header, 16) || std::memcmp(header, "QVBT", 4) != 0 || !ReadWord(stream, &m)) return result;
  const int32_t treeId = static_cast<int32_t>(U32(header + 8));
  if (m == 0 || m > kMostNodes) return result;
  const auto count = static_cast<int32_t>(m);

  TreeGroup* group = system->FindGroup(treeId);
  CBehaviorTreeRootNode* first = group != nullptr && group->roots.count > 0 ? group->roots[0] : nullptr;
  const bool shared = first != nullptr;
  // A repeated load must describe the tree it shares.
  if (shared && (first->nodeCount != count || first->nodeTable == nullptr)) return result;

  auto* work = static_cast<Work*>(BtGeneralAlloc(sizeof(Work) * m));
  CBehaviorTreeNode** table = nullptr;
  bool ok = work != nullptr;
  if (ok) std::memset(static_cast<void*>(work), 0, sizeof(Work) * m);
  if (ok && !shared) {
    table = static_cast<CBehaviorTreeNode**>(BtGeneralAlloc(sizeof(CBehaviorTreeNode*) * m));
    ok = table != nullptr;
    if (ok && group == nullptr) {
      group = NewGroup(treeId);
      ok = group != nullptr && system->AddGroup(group);
      if (group != nullptr && !ok) FreeGroup(group);
      if (!ok) group = nullptr;
    }
  }

  int32_t words[kBtMaxRecordWords];
  int32_t second[kBtMaxRecordWords];
  char name[256];
  int32_t built = 0;
  for (int32_t i = 0; ok && i < count; ++i) {
    uint32_t flags = 0, hash = 0, nodeId = 0, ignored = 0, parent = 0, capacity = 0, k = 0, k2 = 0, nameLength = 0;
    int32_t kept = 0, secondKept = 0;
    ok = ReadWord(stream, &flags) && ReadWord(stream, &hash) && (!(flags & 4) || ReadWord(stream, &nodeId)) &&
         (!(flags & 16) || ReadWord(stream, &ignored)) && ReadWord(stream, &parent) && ReadWord(stream, &capacity) &&
         ReadWord(stream, &k) && ReadWordList(stream, k, words, &kept);
    if (ok && (flags & 2)) {
      ok = ReadWord(stream, &nameLength) && nameLength <= 255 && ReadExact(stream, name, nameLength);
      if (ok) name[nameLength] = '\0';
    }
    if (ok && (flags & 8)) ok = ReadWord(stream, &k2) && ReadWordList(stream, k2, second, &secondKept);
    if (!ok) break;

    const bool user = (flags & 1) != 0;
    const auto parentIndex = static_cast<int32_t>(parent);
    // Record 0 is the root and only it; every other record names a parent
    // among the records.
    if (i == 0) {
      ok = !user && hash == kBtRootHash && parentIndex == -1;
    } else {
      ok = parentIndex >= 0 && parentIndex < count && (user || hash != kBtRootHash);
    }
    if (!ok) break;

    CBehaviorTreeNode* node = nullptr;
    if (shared) {
      node = first->nodeTable[i];
      ok = node != nullptr && node->typeHash == hash;
      if (!ok) break;
      if (user) node->flags |= 1;
    } else {
      if (user) {
        node = (flags & 2) ? system->CreateNodeWithName(hash, words, kept, name) : system->CreateNode(hash, words, kept);
        if (node != nullptr) node->flags |= 1;
      } else {
        node = CreateRuntimeNode(hash);
      }
      if (node == nullptr) {
        ok = false;
        break;
      }
      work[i].node = node;
      work[i].user = user ? 1 : 0;
      built = i + 1;
      node->typeHash = hash;
      if (flags & 4) node->nodeId = static_cast<int32_t>(nodeId);
      if (!user) ok = SetRuntimeFields(node, words, kept, second, secondKept, (flags & 8) != 0);
      if (ok && (node->IsComposite() || node->IsDecorator())) {
        ok = static_cast<int32_t>(capacity) >= 0 &&
             static_cast<CBehaviorTreeCompositeNode*>(node)->AllocChildren(static_cast<int32_t>(capacity));
      }
      if (ok && i == 0) {
        auto* root = static_cast<CBehaviorTreeRootNode*>(node);
        root->treeId = treeId;
        root->nodeCount = count;
        root->group = group;
      }
    }
    if (!ok) break;
    work[i].node = node;
    work[i].parent = parentIndex;
    work[i].shared = shared ? 1 : 0;
  }

  if (ok && !shared) {
    for (int32_t i = 1; ok && i < count; ++i) ok = work[work[i].parent].node->IsComposite();
    ok = ok && CheckDepths(work, count);
    if (ok) {
      for (int32_t i = 0; i < count; ++i) {
        table[i] = work[i].node;
        if (work[i].parent >= 0) {
          // A full child array leaves the child out.
          static_cast<CBehaviorTreeCompositeNode*>(work[work[i].parent].node)->AddChild(work[i].node);
        }
      }
      auto* root = static_cast<CBehaviorTreeRootNode*>(work[0].node);
      ok = root->SetNodeTable(table, count);
      table = nullptr;  // the root owns it now
    }
  }
  CBehaviorTreeRootNode* root = ok ? static_cast<CBehaviorTreeRootNode*>(shared ? first : work[0].node) : nullptr;
  if (root != nullptr && !group->roots.PushBack(root)) root = nullptr;

  if (root == nullptr) {
    if (!shared && work != nullptr) {
      // Children first, so that no destroyed node is reached again; the
      // root (which may own the node table by now) last.
      for (int32_t i = built - 1; i >= 1; --i) DestroyAnyNode(system, work[i].node);
      if (built > 0) DestroyBtNode(work[0].node);
    }
    if (!shared && group != nullptr && group->roots.count == 0) {
      system->RemoveGroup(group);
      FreeGroup(group);
    }
  } else {
    result.root = root;
    result.created = !shared;
  }
  BtGeneralFree(table);
  BtGeneralFree(work);
  return result;
}

// Undoes a tree this blob built or shared, when a later part of the blob
// is refused.
void Undo(CBehaviorTreeSystem* system, const Built& b) {
  TreeGroup* group = b.root->group;
  if (group == nullptr) return;
  for (int32_t i = group->roots.count - 1; i >= 0; --i) {
    if (group->roots[i] == b.root) {
      group->roots.EraseAt(i);
      break;
    }
  }
  if (!b.created) return;
  CBehaviorTreeRootNode* root = b.root;
  for (int32_t i = root->nodeCount - 1; i >= 1; --i) DestroyAnyNode(system, root->nodeTable[i]);
  DestroyBtNode(root);
  if (group->roots.count == 0) {
    system->RemoveGroup(group);
    FreeGroup(group);
  }
}

}  // namespace

// ---- CBehaviorTreeSystem ----

CBehaviorTreeSystem::~CBehaviorTreeSystem() { Shutdown(); }

bool CBehaviorTreeSystem::Init() {
  groups.Clear();
  return groups.Reserve(128);
}

void CBehaviorTreeSystem::Shutdown() {
  for (int32_t i = 0; i < groups.count; ++i) FreeGroup(groups[i]);
  groups.Release();
}

CBehaviorTreeNode* CBehaviorTreeSystem::CreateNodeWithName(uint32_t typeHash, const int32_t* words, int32_t wordCount,
                                                           const char*) {
  return CreateNode(typeHash, words, wordCount);
}

void CBehaviorTreeSystem::DestroyTrees() {
  for (int32_t g = 0; g < groups.count; ++g) {
    TreeGroup* group = groups[g];
    if (group->roots.count == 0) continue;
    CBehaviorTreeRootNode* root = group->roots[0];
    for (int32_t i = root->nodeCount - 1; i >= 1; --i) DestroyAnyNode(this, root->nodeTable[i]);
    DestroyBtNode(root);
    group->roots.Clear();
  }
  Shutdown();
}

TreeGroup* CBehaviorTreeSystem::FindGroup(int32_t treeId) const {
  for (int32_t i = 0; i < groups.count; ++i) {
    if (groups[i]->treeId == treeId) return groups[i];
  }
  return nullptr;
}

bool CBehaviorTreeSystem::AddGroup(TreeGroup* group) { return groups.PushBack(group); }

void CBehaviorTreeSystem::RemoveGroup(TreeGroup* group) {
  for (int32_t i = 0; i < groups.count; ++i) {
    if (groups[i] == group) {
      groups.EraseAt(i);
      return;
    }
  }
}

// ---- Builders ----

bool ReadBlackboardChunk(CBehaviorTreeBlackboard* blackboard, engine::InputStream* stream) {
  if (blackboard == nullptr || blackboard->HasStorage() || blackboard->lock != nullptr) return false;
  uint8_t skip[32];
  uint8_t block[24];
  if (!ReadExact(stream, skip, 32) || !ReadExact(stream, skip, 20) || U32(skip + 16) != 1) return false;
  if (!ReadExact(stream, block, 24)) return false;
  BlackboardConfig config;
  config.replace = block[16];
  config.initialCapacity = static_cast<int8_t>(block[17]);
  config.growthPolicy = static_cast<int8_t>(block[18]);
  config.flags = 0;
  const uint32_t n = U32(block + 20);
  if (config.initialCapacity < 0 || n > kMostBlackboardEntries) return false;
  if (!blackboard->InitBlackboard(&config)) return false;
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t raw[32];
    if (!ReadExact(stream, raw, 32)) return false;
    BlackboardEntry e;
    e.key = U32(raw + 16);
    e.type = static_cast<int32_t>(U32(raw + 20));
    e.extra = U32(raw + 24);
    switch (e.type) {
      case kBbVector:
        std::memcpy(e.value, raw, 16);
        break;
      case kBbObject:
        // An address cannot come from a file: the variable starts as none.
        break;
      case kBbInt:
      case kBbFloat:
        std::memcpy(e.value, raw, 4);
        break;
      default:
        e.type = kBbNoValue;
        break;
    }
    if (!blackboard->AddEntry(e, 0, true)) return false;
  }
  return true;
}

CBehaviorTreeRootNode* BuildBehaviorTree(CBehaviorTreeSystem* system, engine::InputStream* stream) {
  if (system == nullptr || stream == nullptr) return nullptr;
  ContextLock lock;
  return BuildTree(system, stream).root;
}

CBehaviorTreeRootNode* BuildTreeFromStream(CBehaviorTreeSystem* system, engine::InputStream* stream, int32_t mode) {
  if (system == nullptr || stream == nullptr) return nullptr;
  if (mode == 1) return BuildBehaviorTree(system, stream);
  if (mode != 0) return nullptr;
  ContextLock lock;
  uint8_t header[32];
  uint8_t second[24];
  if (!ReadExact(stream, header, 32) || std::memcmp(header, "TB1Y", 4) != 0) return nullptr;
  if (!ReadExact(stream, second, 24) || std::memcmp(second, "IZSY", 4) != 0 || U32(second + 4) < 0x30303030u) {
    return nullptr;
  }
  const uint32_t chunks = U32(header + 16);
  if (chunks == 0) return nullptr;

  CBehaviorTreeBlackboard defaults;
  // Trees built or shared by this blob, so that a refused blob leaves none.
  BtArray<Built> trees;
  bool ok = true;
  CBehaviorTreeRootNode* result = nullptr;
  for (uint32_t c = 1; ok && c < chunks; ++c) {
    uint8_t chunk[16];
    if (!ReadExact(stream, chunk, 16)) {
      ok = false;
      break;
    }
    if (std::memcmp(chunk, "IBBY", 4) == 0) {
      ok = ReadBlackboardChunk(&defaults, stream);
    } else if (std::memcmp(chunk, "ITBY", 4) == 0) {
      const Built b = BuildTree(system, stream);
      ok = b.root != nullptr && trees.PushBack(b);
      if (b.root != nullptr && !ok) Undo(system, b);
      if (ok) result = b.root;
    }
    // Any other tag: its body is not read and not skipped.
  }
  if (ok && result == nullptr) ok = false;  // a blob without a tree
  if (!ok) {
    for (int32_t i = trees.count - 1; i >= 0; --i) Undo(system, trees[i]);
    result = nullptr;
  } else if (defaults.HasStorage()) {
    result->blackboardTemplate.CopyFrom(defaults);
  }
  trees.Release();
  defaults.Release();
  return result;
}
