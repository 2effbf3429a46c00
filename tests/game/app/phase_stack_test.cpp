#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/base/save_archive.h"
#include "game/render/draw_thread.h"
#include "game/ui/widget.h"

namespace {

std::vector<std::string> g_events;
class Probe;
Probe* g_b = nullptr;
Probe* g_c = nullptr;

// A phase that records its slots and can queue requests from its update.
class Probe : public GamePhase {
 public:
  Probe(int32_t number, const char* name) : GamePhase(number, 0), name_(name) {}
  void Initialize() override {
    Record("Initialize");
    GamePhase::Initialize();
  }
  void Enter() override { Record("Enter"); }
  void Update() override {
    Record("Update");
    if (onUpdate) {
      auto f = onUpdate;
      onUpdate = nullptr;
      f(this);
    }
  }
  void Leave() override { Record("Leave"); }
  void Finalize() override {
    Record("Finalize");
    GamePhase::Finalize();
  }
  void OnScreenChanged() override { Record("Screen"); }
  void (*onUpdate)(Probe*) = nullptr;

 private:
  void Record(const char* slot) { g_events.push_back(std::string(name_) + " " + slot); }
  const char* name_;
};

class PhaseStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    M().ResetForTesting();
    g_events.clear();
  }
  void TearDown() override {
    M().ResetForTesting();
    CDrawThread::GetInstance().SetThreadForTesting(false);
  }
  static GamePhaseManager& M() { return GamePhaseManager::GetInstance(); }
  // Pushes the probes in order, one step each.
  void Stack(std::initializer_list<Probe*> probes) {
    for (Probe* p : probes) {
      M().RequestPush(p);
      M().Update();
    }
    g_events.clear();
  }
  std::vector<std::string> Only(const char* a, const char* b) {
    std::vector<std::string> out;
    for (auto& e : g_events) {
      if (e.find(a) != std::string::npos || e.find(b) != std::string::npos) out.push_back(e);
    }
    return out;
  }
  Probe a_{20, "a"}, b_{21, "b"}, c_{22, "c"};
};

TEST_F(PhaseStackTest, PushCoversAndPopUncovers) {
  Stack({&a_});
  M().RequestPush(&b_);
  M().Update();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a Update", "b Initialize", "a Leave", "b Enter"}));
  EXPECT_EQ(M().GetCurrentPhase(), &b_);
  g_events.clear();
  EXPECT_EQ(M().RequestPop(), 0) << "the list was created";
  M().Update();
  EXPECT_EQ(g_events, (std::vector<std::string>{"b Update", "b Leave", "b Finalize", "a Enter"}));
  EXPECT_EQ(M().GetCurrentPhase(), &a_);
  EXPECT_EQ(M().FindPhase(21), nullptr);
}

TEST_F(PhaseStackTest, TwoPushesOfOneFrameWaitForTheirPhaseToBeOnTopAgain) {
  Stack({&a_});
  a_.onUpdate = [](Probe*) {
    auto& m = GamePhaseManager::GetInstance();
    m.RequestPush(g_b);
    m.RequestPush(g_c);
  };
  g_b = &b_;
  g_c = &c_;
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), &b_);
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), &b_) << "c waits under a";
  EXPECT_TRUE(M().HasPendingRequests());
  M().RequestPop();
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), &a_);
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), &c_);
  EXPECT_FALSE(M().HasPendingRequests());
}

TEST_F(PhaseStackTest, AChangeDiscardsTheLaterRequestsOfItsPhase) {
  Stack({&a_});
  g_b = &b_;
  g_c = &c_;
  a_.onUpdate = [](Probe*) {
    auto& m = GamePhaseManager::GetInstance();
    m.RequestChange(g_b);
    m.RequestPush(g_c);
    m.RequestPop();
  };
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), &b_);
  EXPECT_EQ(M().StackDepth(), 1u);
  EXPECT_FALSE(M().HasPendingRequests());
}

TEST_F(PhaseStackTest, PopAllLeavesTheTopTwice) {
  Stack({&a_, &b_, &c_});
  M().RequestChange(nullptr);
  M().Update();
  EXPECT_EQ(Only("Leave", "Finalize"),
            (std::vector<std::string>{"c Leave", "c Leave", "c Finalize", "b Leave", "b Finalize", "a Leave",
                                      "a Finalize"}));
  EXPECT_EQ(M().GetCurrentPhase(), nullptr);
  EXPECT_EQ(M().StackDepth(), 0u);
}

TEST_F(PhaseStackTest, NothingHappensForDuplicatesEmptyPopsAndNullPhases) {
  Stack({&a_});
  M().RequestPush(&a_);
  M().Update();
  EXPECT_EQ(M().StackDepth(), 1u);
  Probe twin(20, "twin");
  M().RequestPush(&twin);
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), &a_) << "a number is never stacked twice";
  M().RequestPush(nullptr);
  M().Update();
  EXPECT_EQ(M().StackDepth(), 1u);

  M().ResetForTesting();
  EXPECT_EQ(M().RequestPop(), 0);
  M().Update();
  EXPECT_EQ(M().StackDepth(), 0u);
  EXPECT_FALSE(M().HasPendingRequests());
}

TEST_F(PhaseStackTest, UpdatesCountStepsNotFramesAndModalWindowsFreeze) {
  Stack({&a_});
  int32_t counted = a_.UpdateCount();
  widget modal(1);
  PushModalWindow(&modal);
  M().RequestPush(&b_);
  M().Update();
  EXPECT_EQ(a_.UpdateCount(), counted);
  EXPECT_EQ(M().GetCurrentPhase(), &a_) << "the request waits for the window";
  RemoveModalWindow(&modal);
  // A frame the render thread has not taken yet is no step either.
  CDrawThread& draw = CDrawThread::GetInstance();
  draw.SetThreadForTesting(true);
  draw.frameReady = 1;
  M().Update();
  EXPECT_EQ(a_.UpdateCount(), counted);
  draw.frameReady = 0;
  M().Update();
  EXPECT_EQ(a_.UpdateCount(), counted + 1);
  EXPECT_EQ(M().GetCurrentPhase(), &b_);
}

// A step run again from inside a phase slot (a message pump in an update)
// must neither update the phase a second time nor carry out a request: the
// outer step does that once.
TEST_F(PhaseStackTest, AStepEnteredAgainFromAnUpdateDoesNothing) {
  Stack({&a_});
  g_b = &b_;
  M().RequestPush(&b_);
  const int32_t counted = a_.UpdateCount();
  a_.onUpdate = [](Probe*) { GamePhaseManager::GetInstance().Update(); };
  M().Update();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a Update", "b Initialize", "a Leave", "b Enter"}));
  EXPECT_EQ(a_.UpdateCount(), counted + 1);
  EXPECT_EQ(M().GetCurrentPhase(), &b_);
  EXPECT_EQ(M().StackDepth(), 2u);
}

// A close (a change to the shutdown phase) is never lost, whenever it
// comes: behind a pending change of the same phase, behind a push that
// would cover the phase it was asked under, or while a modal window runs.
TEST_F(PhaseStackTest, AShutdownIsCarriedOutWhateverElseIsPending) {
  Probe shutdown(GamePhaseManager::kShutdownPhase, "s");
  struct Case {
    const char* what;
    void (*before)(GamePhaseManager&, Probe* other);
  } cases[] = {
      {"behind a pending change", [](GamePhaseManager& m, Probe* other) { m.RequestChange(other); }},
      {"behind a pending push", [](GamePhaseManager& m, Probe* other) { m.RequestPush(other); }},
      {"behind a push and a pop", [](GamePhaseManager& m, Probe* other) {
         m.RequestPush(other);
         m.RequestPop();
       }},
  };
  for (const Case& c : cases) {
    M().ResetForTesting();
    Stack({&a_});
    c.before(M(), &b_);
    M().RequestChange(&shutdown);
    EXPECT_TRUE(M().HasPendingRequests());
    EXPECT_EQ(M().PeekRequest(GamePhaseManager::kChange, 0), &shutdown) << c.what;
    M().Update();
    EXPECT_EQ(M().GetCurrentPhase(), &shutdown) << c.what;
    EXPECT_EQ(M().StackDepth(), 1u) << c.what;
    EXPECT_FALSE(M().HasPendingRequests()) << c.what;
    M().Update();
    EXPECT_EQ(M().GetCurrentPhase(), &shutdown) << c.what << ": nothing asked before the close follows it";
  }

  M().ResetForTesting();
  Stack({&a_});
  widget modal(1);
  PushModalWindow(&modal);
  M().RequestChange(&shutdown);
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), &a_) << "the close waits for the window";
  RemoveModalWindow(&modal);
  M().Update();
  EXPECT_EQ(M().GetCurrentPhase(), &shutdown);
  M().ResetForTesting();
}

class Root : public widget {
 public:
  explicit Root(bool* deleted) : widget(487), deleted_(deleted) {}
  ~Root() override { *deleted_ = true; }
  bool* deleted_;
};

TEST_F(PhaseStackTest, ANewScreenRootIsAppliedAtTheNextStep) {
  Stack({&a_});
  bool firstDeleted = false, secondDeleted = false;
  auto* first = new Root(&firstDeleted);
  M().RequestScreenRoot(first);
  EXPECT_EQ(GetScreenRoot(), nullptr);
  M().Update();
  EXPECT_EQ(GetScreenRoot(), first);
  EXPECT_EQ(M().ScreenRootChanged(), 1);
  EXPECT_EQ(g_events.front(), "a Screen") << "applied before the phase's update";
  M().ClearScreenRootChanged();
  auto* second = new Root(&secondDeleted);
  M().RequestScreenRoot(second);
  M().Update();
  EXPECT_TRUE(firstDeleted);
  EXPECT_EQ(GetScreenRoot(), second);
  M().RequestScreenRoot(nullptr);
  M().Update();
  EXPECT_TRUE(secondDeleted);
  EXPECT_EQ(GetScreenRoot(), nullptr);
}

// ---- the stored form ----

std::vector<int32_t> Words(const std::vector<unsigned char>& bytes, uint32_t size) {
  std::vector<int32_t> out;
  for (uint32_t i = 0; i + 4 <= size; i += 4) {
    out.push_back(static_cast<int32_t>(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                                       (static_cast<uint32_t>(bytes[i + 3]) << 24)));
  }
  return out;
}

TEST_F(PhaseStackTest, StoredFormIsCountThenEachPhaseFromTheTop) {
  CreateGamePhases();
  GamePhase* nine = GetGamePhase(9);
  GamePhase* fourteen = GetGamePhase(14);
  M().RequestPush(nine);
  M().Update();
  M().Update();
  M().RequestPush(fourteen);
  M().Update();
  std::vector<unsigned char> buffer(256, 0);
  {
    SaveArchive out(1);
    out.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
    ASSERT_TRUE(M().Serialize(out));
    EXPECT_EQ(Words(buffer, out.GetSize()),
              (std::vector<int32_t>{2, 14, 14, 0, 0, 9, 9, nine->UpdateCount(), 0}));
  }
  int32_t count = nine->UpdateCount();
  M().ResetForTesting();
  nine->Finalize();
  {
    SaveArchive in(1);
    in.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveRead, false);
    ASSERT_TRUE(M().Serialize(in));
  }
  EXPECT_EQ(nine->UpdateCount(), count);
  EXPECT_EQ(nine->Restored(), 1);
  EXPECT_EQ(M().StackDepth(), 0u) << "reading pushes nothing";
}

TEST_F(PhaseStackTest, AStoredPhaseNumberWithoutAPhaseIsAnArchiveError) {
  CreateGamePhases();
  struct Case {
    std::vector<int32_t> words;
  } cases[] = {{{1, 16, 16, 0, 0}}, {{1, -1, -1, 0, 0}}, {{17}}, {{-3}}, {{1, 9, 8, 0, 0}}};
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes;
    for (int32_t w : c.words) {
      for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>((static_cast<uint32_t>(w) >> (8 * k)) & 0xFF));
    }
    bytes.resize(64, 0);
    SaveArchive in(1);
    in.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveRead, false);
    EXPECT_FALSE(M().Serialize(in)) << c.words[0];
    EXPECT_GT(in.ErrorCount(), 0);
  }
  EXPECT_EQ(GetGamePhase(9)->Number(), 9) << "a damaged number never renumbers a phase";
}

}  // namespace
