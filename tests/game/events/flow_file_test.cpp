// Flow files: the compiler's bytes, the whole-file check that refuses a bad
// file before anything of it is used, and the load into the slots and
// event lists.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/events/event_manager.h"
#include "game/events/flow_file.h"
#include "tests/game/events/events_fixture.h"
#include "tools/flowc/flow_compiler.h"

namespace {

using events_test::Compile;
using events_test::EventsTest;

std::vector<uint8_t> Le32(std::initializer_list<int32_t> words) {
  std::vector<uint8_t> out;
  for (int32_t w : words) {
    const auto u = static_cast<uint32_t>(w);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  return out;
}

void Append(std::vector<uint8_t>& a, const std::vector<uint8_t>& b) { a.insert(a.end(), b.begin(), b.end()); }

void Poke32(std::vector<uint8_t>& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
void Poke64(std::vector<uint8_t>& bytes, size_t at, int64_t v) { std::memcpy(bytes.data() + at, &v, 8); }

const char* const kOneEvent = R"({
  "slot": 3, "revision": 7,
  "events": [{
    "flag": 5, "kind": 2, "priority": 300,
    "when": {"any": [{"op": 310, "args": [1561, 4, 3]}, {"op": "TestProgressFlag", "args": [9], "not": true}]},
    "then": [{"op": 30, "args": [1, 1]}, {"op": 1860}],
    "else": [{"op": 40, "args": [0]}]
  }]
})";

TEST(FlowCompiler, WritesTheHeaderTheTableTheEventAndItsBlocksLittleEndian) {
  const std::vector<uint8_t> bytes = Compile(kOneEvent);
  std::vector<uint8_t> want = {'Z', '2', '6', '0'};
  Append(want, Le32({7, 3, 0, 1}));
  Append(want, Le32({28, 0}));  // the one event at byte 28
  // The event: slot, flag, kind, -, priority, -, block 1 at 100, no block
  // 2, two statements at 148, one statement at 164.
  Append(want, Le32({3, 5, 2, 0, 300, 0, 100, 0, 0, 0, 2, 0, 148, 0, 1, 0, 164, 0}));
  // Block 1: an OR of two members, eight words long.
  Append(want, Le32({99999, 0, 2, 8, 310, 0, 1561, 4, 3, 30, 1, 9}));
  Append(want, Le32({30, 1, 1, 1860}));
  Append(want, Le32({40, 0}));
  EXPECT_EQ(bytes, want);
  std::string why;
  EXPECT_TRUE(CheckFlowFile(bytes.data(), bytes.size(), &why)) << why;
}

TEST(FlowCompiler, DumpsAFileBackToASourceThatCompilesToTheSameBytes) {
  const std::vector<uint8_t> bytes = Compile(kOneEvent);
  std::string text, error;
  ASSERT_TRUE(flowc::DumpFlow(bytes.data(), bytes.size(), &text, &error)) << error;
  EXPECT_EQ(Compile(text), bytes);
}

TEST(FlowCompiler, RefusesWhatTheLanguageLacks) {
  struct Case {
    const char* name;
    const char* source;
  } cases[] = {
      {"unknown condition", R"({"events": [{"when": {"op": 12345}}]})"},
      {"wrong operand count", R"({"events": [{"when": {"op": 310, "args": [1560]}}]})"},
      {"unknown statement", R"({"events": [{"then": [{"op": 9}]}]})"},
      {"slot 31", R"({"slot": 31, "events": []})"},
      {"unknown key", R"({"events": [{"kind": 0, "trigger": 1}]})"},
      {"flag 512", R"({"events": [{"flag": 512}]})"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(flowc::CompileSource(c.source, &out, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// Every way a damaged file is refused before anything of it is used.
TEST(FlowFileCheck, RefusesEveryRecordOutsideItsPlace) {
  const std::vector<uint8_t> good = Compile(kOneEvent);
  struct Case {
    const char* name;
    void (*damage)(std::vector<uint8_t>&);
  } cases[] = {
      {"wrong magic", [](std::vector<uint8_t>& b) { b[3] = '1'; }},
      {"short header", [](std::vector<uint8_t>& b) { b.resize(12); }},
      {"negative event count", [](std::vector<uint8_t>& b) { Poke32(b, 16, -1); }},
      {"event table past the end", [](std::vector<uint8_t>& b) { Poke32(b, 16, 100000); }},
      {"event past the end", [](std::vector<uint8_t>& b) { Poke64(b, 20, static_cast<int64_t>(b.size()) - 8); }},
      {"negative event offset", [](std::vector<uint8_t>& b) { Poke64(b, 20, -72); }},
      {"event over the header", [](std::vector<uint8_t>& b) { Poke64(b, 20, 4); }},
      {"own flag 512", [](std::vector<uint8_t>& b) { Poke32(b, 28 + 4, 512); }},
      {"block past the end", [](std::vector<uint8_t>& b) { Poke64(b, 28 + 24, static_cast<int64_t>(b.size()) + 4); }},
      {"block inside the event", [](std::vector<uint8_t>& b) { Poke64(b, 28 + 32, 28 + 8); }},
      {"group longer than the file", [](std::vector<uint8_t>& b) { Poke32(b, 100 + 12, 1000); }},
      {"members beyond their group", [](std::vector<uint8_t>& b) { Poke32(b, 100 + 8, 3); }},
      {"negative statement count", [](std::vector<uint8_t>& b) { Poke32(b, 28 + 40, -2); }},
      {"statements past the end", [](std::vector<uint8_t>& b) { Poke32(b, 28 + 56, 9); }},
      {"statements counted in no list", [](std::vector<uint8_t>& b) { Poke64(b, 28 + 64, 0); }},
      {"statement list in the event", [](std::vector<uint8_t>& b) { Poke64(b, 28 + 48, 28 + 16); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    c.damage(bad);
    std::string why;
    EXPECT_FALSE(CheckFlowFile(bad.data(), bad.size(), &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
}

TEST(FlowFileCheck, RefusesTwoTableEntriesForOneEvent) {
  std::vector<uint8_t> bytes = Compile(R"({"events": [{"kind": 0}, {"kind": 1}]})");
  Poke64(bytes, 28, 20 + 16);  // the second entry names the first event
  EXPECT_FALSE(CheckFlowFile(bytes.data(), bytes.size()));
}

TEST(FlowFileCheck, RefusesGroupsNestedDeeperThanTheEvaluatorGoes) {
  std::string deep = R"({"op": 30, "args": [0]})";
  for (int i = 0; i <= kFlowMaxGroupDepth; ++i) deep = R"({"all": [)" + deep + "]}";
  std::string source = R"({"events": [{"when": )" + deep + "}]}";
  // The compiler refuses such a file itself; a file made by hand is
  // refused by the check.
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(flowc::CompileSource(source, &out, &error));
  std::vector<uint8_t> bytes = {'Z', '2', '6', '0'};
  Append(bytes, Le32({1, 0, 0, 1}));
  Append(bytes, Le32({28, 0}));
  Append(bytes, Le32({0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const int32_t depth = kFlowMaxGroupDepth + 1;
  for (int32_t i = 0; i < depth; ++i) Append(bytes, Le32({99998, 0, 1, 4 * (depth - 1 - i) + 3}));
  Append(bytes, Le32({30, 0, 0}));
  EXPECT_FALSE(CheckFlowFile(bytes.data(), bytes.size()));
  // One level less is read.
  std::vector<uint8_t> ok = {'Z', '2', '6', '0'};
  Append(ok, Le32({1, 0, 0, 1}));
  Append(ok, Le32({28, 0}));
  Append(ok, Le32({0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  for (int32_t i = 0; i < depth - 1; ++i) Append(ok, Le32({99998, 0, 1, 4 * (depth - 2 - i) + 3}));
  Append(ok, Le32({30, 0, 0}));
  std::string why;
  EXPECT_TRUE(CheckFlowFile(ok.data(), ok.size(), &why)) << why;
}

TEST(FlowFileCheck, AcceptsAnUnknownOpcodeThatOnlyRepeats) {
  // A statement list whose first statement the language lacks: the rest
  // only repeats it, so only its opcode word must lie in the file.
  std::vector<uint8_t> bytes = {'Z', '2', '6', '0'};
  Append(bytes, Le32({1, 0, 0, 1}));
  Append(bytes, Le32({28, 0}));
  Append(bytes, Le32({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000000, 0, 100, 0, 0, 0, 0, 0}));
  Append(bytes, Le32({77777}));
  std::string why;
  EXPECT_TRUE(CheckFlowFile(bytes.data(), bytes.size(), &why)) << why;
}

// ---- Loading ----

class FlowLoad : public EventsTest {};

std::string SlotFile(int32_t slot, int32_t revision, int32_t kind, int32_t flag) {
  return R"({"slot": )" + std::to_string(slot) + R"(, "revision": )" + std::to_string(revision) +
         R"(, "events": [{"kind": )" + std::to_string(kind) + R"(, "flag": )" + std::to_string(flag) + "}]}";
}

TEST_F(FlowLoad, KeepsTheGreatestRevisionOfASlotWhateverTheOrder) {
  Load({{"a.bsf", Compile(SlotFile(3, 5, 0, 0))}, {"b.bsf", Compile(SlotFile(3, 2, 0, 1))}});
  ASSERT_NE(m().flowFiles[3], nullptr);
  EXPECT_EQ(m().flowFiles[3]->revision(), 5);
  EXPECT_EQ(m().loadedFileCount, 1);
  Load({{"a.bsf", Compile(SlotFile(3, 2, 0, 0))}, {"b.bsf", Compile(SlotFile(3, 5, 0, 1))}});
  EXPECT_EQ(m().flowFiles[3]->revision(), 5);
  // Equal revisions: the first one (by name) stays.
  Load({{"a.bsf", Compile(SlotFile(3, 5, 0, 0))}, {"b.bsf", Compile(SlotFile(3, 5, 0, 1))}});
  EXPECT_EQ(m().flowFiles[3]->Event(0)->ownFlag(), 0);
}

TEST_F(FlowLoad, RefusesRevisionMinusOneDisabledSlotsAndTutorialSlotsWithoutTutorials) {
  Load({{"a.bsf", Compile(SlotFile(4, 0, 0, 0))}});
  EXPECT_NE(m().flowFiles[4], nullptr) << "revision 0 beats the start value -1";
  std::vector<uint8_t> minus = Compile(SlotFile(4, 0, 0, 0));
  Poke32(minus, 4, -1);
  Load({{"a.bsf", minus}});
  EXPECT_EQ(m().flowFiles[4], nullptr);

  data().value_after_player = ~(1 << 6);
  Load({{"a.bsf", Compile(SlotFile(6, 1, 0, 0))}});
  EXPECT_EQ(m().flowFiles[6], nullptr) << "slot 6 disabled by the play data's flow mask";
  data().value_after_player = -1;

  SetOption(10, 0);
  m().progressFlags = 0;
  Load({{"a.bsf", Compile(SlotFile(16, 1, 3, 0))}});
  EXPECT_EQ(m().flowFiles[16], nullptr);
  EXPECT_EQ(EventManager::TestFlag(0), 1) << "tutorials off set progress bit 0";
  SetOption(10, 1);
  Load({{"a.bsf", Compile(SlotFile(16, 1, 3, 0))}});
  EXPECT_NE(m().flowFiles[16], nullptr);
}

TEST_F(FlowLoad, RefusesADamagedFileWholeAndLogsIt) {
  std::vector<uint8_t> bad = Compile(SlotFile(2, 1, 0, 0));
  Poke32(bad, 16, 2);  // a second event whose table entry lies past the end
  Load({{"bad.bsf", bad}});
  EXPECT_EQ(m().flowFiles[2], nullptr);
  EXPECT_EQ(m().allEvents.count, 0);
}

TEST_F(FlowLoad, FilesEventsByKindAndPriorityAndRelocatesTheirBlocks) {
  LoadSource(R"({"slot": 1, "events": [
    {"kind": 0, "priority": 5, "then": [{"op": 30, "args": [1, 1]}]},
    {"kind": 0, "priority": 4294967295},
    {"kind": 0, "priority": 5},
    {"kind": 2, "priority": 9, "when": {"op": 350}}]})");
  const FlowFile* file = m().flowFiles[1];
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(m().kindEvents[0].count, 3);
  EXPECT_EQ(m().kindEvents[2].count, 1);
  EXPECT_EQ(m().allEvents.count, 4);
  // Unsigned priorities, highest first, equal ones in load order.
  std::vector<const FlowEvent*> order;
  for (auto* n = m().kindEvents[0].First(); n != nullptr; n = m().kindEvents[0].Next(n)) order.push_back(n->event);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], file->Event(1));
  EXPECT_EQ(order[1], file->Event(0));
  EXPECT_EQ(order[2], file->Event(2));
  // Relocated: the pointers lead into the buffer.
  EXPECT_EQ(file->Event(0)->listA()->Opcode(), 30);
  EXPECT_EQ(file->Event(0)->block1(), nullptr);
  EXPECT_EQ(file->Event(1)->listA(), nullptr) << "no statements, no list";
  EXPECT_EQ(file->Event(3)->block1()->Opcode(), 350);
  EXPECT_EQ(file->Event(0)->slot(), 1);
}

TEST_F(FlowLoad, LeavesFiredEventsInTheListOfAllEventsOnly) {
  m().slots[1].SetFired(1, true);
  LoadSource(R"({"slot": 1, "events": [{"kind": 0}, {"kind": 0}]})");
  EXPECT_EQ(m().kindEvents[0].count, 1);
  EXPECT_EQ(m().allEvents.count, 2);
}

}  // namespace
