#pragma once
// The topics the start-up screen offers: a constant table of 575 rows,
// each a category (0-8, -1 for an empty row), a value, a message id and the
// values and flag the screen reads with it.

#include <cstddef>
#include <cstdint>

struct TopicRow {
  int16_t category;   // -1: an empty row
  int16_t value;
  int32_t id;         // the topic's message
  int32_t values[3];
  uint8_t bytes[4];   // the last one is a flag
  int32_t extra;
};
static_assert(sizeof(TopicRow) == 28);
static_assert(offsetof(TopicRow, id) == 4 && offsetof(TopicRow, bytes) == 20 && offsetof(TopicRow, extra) == 24);

constexpr int32_t kTopicRows = 575;

// Row n (0-574); row 0 for any other n.
const TopicRow& GetTopicRow(int32_t n);
