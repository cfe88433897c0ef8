// The invalid region: overlapping parts merge, far-apart parts stay apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "forms/region.hpp"

namespace forms {
namespace {

std::vector<Rect> sorted(std::vector<Rect> v) {
  std::sort(v.begin(), v.end(), [](const Rect& a, const Rect& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return v;
}

TEST(Region, KeepsDisjointPartsApartAndMergesOverlappingOnes) {
  Region r;
  r.add({0, 0, 10, 10});
  r.add({100, 0, 10, 10});
  EXPECT_EQ(sorted(r.rects()), (std::vector<Rect>{{0, 0, 10, 10}, {100, 0, 10, 10}}));
  r.add({2, 2, 3, 3});  // inside the first: nothing new
  EXPECT_EQ(r.rects().size(), 2u);
  r.add({8, 8, 4, 4});  // overlaps the first: their bounding box
  EXPECT_EQ(sorted(r.rects()), (std::vector<Rect>{{0, 0, 12, 12}, {100, 0, 10, 10}}));
  r.add({11, 5, 90, 2});  // bridges both: one rectangle
  EXPECT_EQ(r.rects(), (std::vector<Rect>{{0, 0, 110, 12}}));
  r.add({});
  EXPECT_EQ(r.rects().size(), 1u);
  r.clear();
  EXPECT_TRUE(r.empty());
}

TEST(Region, ManyScatteredPartsCollapseIntoTheirBoundingBox) {
  Region r;
  for (int i = 0; i < 17; ++i) r.add({i * 10, 0, 5, 5});
  EXPECT_EQ(r.rects(), (std::vector<Rect>{{0, 0, 165, 5}}));
}

}  // namespace
}  // namespace forms
