#include "game/data/database/topic_table.h"

#include <array>

namespace {

// The first topics are the five of the opening guide (category 6); the
// rows after them are empty until topics are written for them.
constexpr TopicRow kEmptyRow{-1, 0, 0, {0, 0, 0}, {0, 0, 0, 0}, 0};
constexpr int32_t kGuideTopics = 5;
constexpr int16_t kGuideCategory = 6;
constexpr int32_t kFirstGuideMessage = 80399;

constexpr std::array<TopicRow, kTopicRows> MakeTopics() {
  std::array<TopicRow, kTopicRows> rows{};
  for (TopicRow& row : rows) row = kEmptyRow;
  for (int32_t i = 0; i < kGuideTopics; ++i) {
    rows[i] = TopicRow{kGuideCategory, 0, kFirstGuideMessage + i, {0, 0, 0}, {0, 0, 0, 0}, 0};
  }
  return rows;
}

constexpr std::array<TopicRow, kTopicRows> kTopics = MakeTopics();

}  // namespace

const TopicRow& GetTopicRow(int32_t n) { return kTopics[n >= 0 && n < kTopicRows ? n : 0]; }
