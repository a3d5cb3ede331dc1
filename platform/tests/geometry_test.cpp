#include "platform/geometry.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace varnok {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels PixelsOf(const Rect& r) {
  Pixels p;
  for (int y = r.top; y < r.Bottom(); ++y)
    for (int x = r.left; x < r.Right(); ++x) p.insert({x, y});
  return p;
}

// Every pixel of the region exactly once: the rectangles must not overlap.
Pixels PixelsOf(const Region& region) {
  Pixels p;
  for (const Rect& r : region) {
    EXPECT_FALSE(r.IsEmpty());
    for (const auto& px : PixelsOf(r))
      EXPECT_TRUE(p.insert(px).second) << px.first << "," << px.second;
  }
  return p;
}

TEST(Rect, IntersectionAndContainment) {
  const Rect a{2, 3, 10, 5};
  EXPECT_EQ(a.Intersected({8, 6, 10, 10}), (Rect{8, 6, 4, 2}));
  EXPECT_TRUE(a.Intersected({12, 3, 5, 5}).IsEmpty());  // side by side: no pixel in common
  EXPECT_TRUE(a.Contains(Point{11, 7}));
  EXPECT_FALSE(a.Contains(Point{12, 7}));
  EXPECT_TRUE(a.Contains(Rect{2, 3, 10, 5}));
  EXPECT_FALSE(a.Contains(Rect{2, 3, 11, 5}));
}

// Random unions, differences and intersections give the same pixels as sets of pixels do, with
// no rectangle twice.
TEST(Region, OperationsMatchSetsOfPixels) {
  std::mt19937 rng(7);
  auto n = [&](int limit) { return static_cast<int>(rng() % static_cast<unsigned>(limit)); };
  auto rect = [&] { return Rect{n(30) - 5, n(30) - 5, n(15), n(15)}; };
  for (int round = 0; round < 300; ++round) {
    Region region;
    Pixels expected;
    for (int step = 0; step < 12; ++step) {
      const Rect r = rect();
      const Pixels rp = PixelsOf(r);
      switch (n(3)) {
        case 0:
          region += r;
          expected.insert(rp.begin(), rp.end());
          break;
        case 1:
          region -= r;
          for (const auto& p : rp) expected.erase(p);
          break;
        default: {
          region &= r;
          Pixels kept;
          for (const auto& p : expected)
            if (rp.count(p)) kept.insert(p);
          expected = kept;
        }
      }
      ASSERT_EQ(PixelsOf(region), expected) << "round " << round << " step " << step;
      ASSERT_EQ(region.Area(), static_cast<int64_t>(expected.size()));
    }
    const Region other = Region(rect()) + Region(rect());
    Pixels both;
    const Pixels otherPixels = PixelsOf(other);
    for (const auto& p : expected)
      if (otherPixels.count(p)) both.insert(p);
    ASSERT_EQ(PixelsOf(region & other), both);
  }
}

// Changed rows of a sprite come in as one band after another: they must not stay one rectangle
// per band, since each is a request to the window system.
TEST(Region, BandsThatLineUpBecomeOneRectangle) {
  Region r;
  for (int y = 0; y < 64; y += 16) r += Rect{10, y, 30, 16};
  ASSERT_EQ(r.Rects().size(), 1u);
  EXPECT_EQ(r.Rects()[0], (Rect{10, 0, 30, 64}));
  r += Rect{40, 0, 5, 64};
  EXPECT_EQ(r.Rects().size(), 1u);
  EXPECT_EQ(r.Bounds(), (Rect{10, 0, 35, 64}));
}

TEST(Region, TranslatedAndSamePixels) {
  const Region a = Region(Rect{0, 0, 4, 4}) + Region(Rect{4, 0, 4, 2});
  const Region b = Region(Rect{0, 0, 8, 2}) + Region(Rect{0, 2, 4, 2});
  EXPECT_TRUE(a.SamePixels(b));
  EXPECT_FALSE(a.SamePixels(Rect{0, 0, 8, 4}));
  EXPECT_EQ(a.Translated({3, -1}).Bounds(), (Rect{3, -1, 8, 4}));
}

}  // namespace
}  // namespace varnok
