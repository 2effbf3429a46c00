#include "game/base/rect.h"

#include <gtest/gtest.h>

namespace {

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(RectTest, PackedPointsKeepSigns) {
  uint64_t p = PackPoint(-5, 7);
  EXPECT_EQ(PointX(p), -5);
  EXPECT_EQ(PointY(p), 7);
  EXPECT_EQ(PackPoint(1, 2), 0x0000000200000001ull);
}

TEST(RectTest, SetPosSizeAndSize) {
  Rect r{};
  r.SetPosSize(PackPoint(10, 20), PackPoint(30, 40));
  EXPECT_TRUE(Same(r, Rect{10, 20, 40, 60}));
  EXPECT_EQ(r.Width(), 30);
  EXPECT_EQ(r.Height(), 40);
  uint64_t size = 0;
  r.GetSize(&size);
  EXPECT_EQ(size, PackPoint(30, 40));
}

TEST(RectTest, EmptyAndInvalid) {
  struct Case {
    Rect r;
    bool empty;
    bool emptyOrInvalid;
  } cases[] = {
      {{0, 0, 0, 0}, true, true},     {{0, 0, 10, 10}, false, false},
      {{5, 0, 5, 10}, false, true},   {{0, 10, 10, 5}, false, true},
      {{10, 0, 0, 10}, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.r.IsEmpty(), c.empty);
    EXPECT_EQ(c.r.IsEmptyOrInvalid(), c.emptyOrInvalid);
    EXPECT_EQ(Rect::IsEmptyOrInvalid(&c.r), c.emptyOrInvalid);
  }
  EXPECT_TRUE(Rect::IsEmptyOrInvalid(nullptr));
}

TEST(RectTest, ContainsExcludesRightAndBottom) {
  Rect r{0, 0, 10, 10};
  struct Case {
    int32_t x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {9, 9, true}, {10, 5, false}, {5, 10, false}, {-1, 5, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(r.Contains(PackPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(Rect::Contains(&r, PackPoint(c.x, c.y)), c.inside);
  }
  Rect reversed{10, 10, 0, 0};
  EXPECT_FALSE(reversed.Contains(PackPoint(5, 5)));
  EXPECT_FALSE(Rect::Contains(nullptr, PackPoint(0, 0)));
}

TEST(RectTest, Intersect) {
  struct Case {
    Rect a, b, expected;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}},  // only touching
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{0, 0, 10, 10}, {0, 20, 10, 30}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Rect out{-1, -1, -1, -1};
    EXPECT_EQ(c.a.Intersect(&out, c.b), &out);
    EXPECT_TRUE(Same(out, c.expected));
    Rect inPlace = c.a;
    inPlace.IntersectWith(c.b);
    EXPECT_TRUE(Same(inPlace, c.expected));
  }
  Rect a{0, 0, 1, 1};
  EXPECT_EQ(a.Intersect(nullptr, a), nullptr);
  Rect::IntersectWith(nullptr, a);
}

TEST(RectTest, NormalizeSetAndCopy) {
  Rect r{10, 20, 0, 5};
  r.Normalize();
  EXPECT_TRUE(Same(r, Rect{0, 5, 10, 20}));
  Rect::Set(&r, 1, 2, 3, 4);
  EXPECT_TRUE(Same(r, Rect{1, 2, 3, 4}));
  Rect::Set(nullptr, 1, 2, 3, 4);
  Rect copy{};
  Rect::Copy(&copy, &r);
  EXPECT_TRUE(Same(copy, r));
  Rect::Copy(nullptr, &r);
  Rect::Copy(&copy, nullptr);
  EXPECT_TRUE(Same(copy, r));
}

}  // namespace
