// The speech bubble: reading the picture's marks, the pieces it draws and where it places itself.
#include <gtest/gtest.h>

#include <string>

#include "Common/BorderCaps.h"
#include "Common/BorderGeometry.h"

namespace {

// A marker row from a picture of the row: '#' marked, '.' clear; corners included.
std::vector<bool> row(const std::string& pattern) {
  std::vector<bool> out;
  for (char ch : pattern) out.push_back(ch == '#');
  return out;
}

TEST(BorderCaps, ScansCornerFillerArrowAndContent) {
  struct Case {
    const char* top;
    const char* bottom;
    float scale;
    BorderCaps expected;
  };
  const Case cases[] = {
      // Inside the ring: corner 2, filler 5, arrow 4, filler 2, then clear again.
      {"...#####....##..", "....#######.....", 1, {2, 7, 11, 13, 3}},
      {"...#####....##..", "....#######.....", 2, {1, 3.5f, 5.5f, 6.5f, 1.5f}},
      // The last run reaching the far corner: c3 is never reached and stays 0.
      {"..###...#####", "..#########..", 1, {1, 4, 7, 0, 1}},
      // No marks at all.
      {"........", "........", 2, {0, 0, 0, 0, 0}},
      // A mark in a corner pixel is not part of the scan.
      {"#......#", "#......#", 1, {0, 0, 0, 0, 0}},
      // Too narrow to scan.
      {"#", "#", 1, {0, 0, 0, 0, 0}},
      {"", "", 1, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    BorderCaps caps = BorderCaps::scan(row(c.top), row(c.bottom), c.scale);
    EXPECT_FLOAT_EQ(caps.c0, c.expected.c0) << c.top;
    EXPECT_FLOAT_EQ(caps.c1, c.expected.c1) << c.top;
    EXPECT_FLOAT_EQ(caps.c2, c.expected.c2) << c.top;
    EXPECT_FLOAT_EQ(caps.c3, c.expected.c3) << c.top;
    EXPECT_FLOAT_EQ(caps.content, c.expected.content) << c.bottom;
  }
}

TEST(BorderCaps, ReadsTheRowsOfAPicture) {
  // 8 x 3 pixels at scale 2: top row marks pixels 2-3 and 6, bottom row pixel 3.
  std::vector<std::uint32_t> px(8 * 3, 0x00000000u);
  for (int x : {2, 3, 6}) px[static_cast<size_t>(x)] = 0xff000000u;
  px[2 * 8 + 3] = 0xff000000u;
  px[8 + 4] = 0xff336699u;  // picture pixels in between are not marks
  gfx::Image image = gfx::Image::fromPremultipliedARGB(8, 3, px.data(), 8 * 4, 2);
  BorderCaps caps = BorderCaps::read(image);
  EXPECT_FLOAT_EQ(caps.c0, 0.5f);
  EXPECT_FLOAT_EQ(caps.c1, 1.5f);
  EXPECT_FLOAT_EQ(caps.c2, 2.5f);
  EXPECT_FLOAT_EQ(caps.c3, 0);  // the run ends at the corner pixel, which is not scanned
  EXPECT_FLOAT_EQ(caps.content, 1.0f);
  EXPECT_FLOAT_EQ(BorderCaps::read(gfx::Image()).c0, 0);
}

// c0 = 10, filler 6, arrow 16: c1 = 16, c2 = 32, on a 60 x 60 frame picture.
BorderCaps testCaps() { return {10, 16, 32, 50, 12}; }
const gfx::Size kFrame{60, 60};

const BorderPiece* findTarget(const std::vector<BorderPiece>& pieces, gfx::Rect source) {
  for (const auto& p : pieces) {
    if (p.source == source) return &p;
  }
  return nullptr;
}

TEST(BorderGeometry, WithoutArrowEverySideIsFiller) {
  BorderGeometry g(testCaps(), 0, 0);
  const std::vector<BorderPiece> expected = {
      {{0, 0, 10, 10}, {0, 0, 10, 10}},
      {{50, 0, 10, 10}, {190, 0, 10, 10}},
      {{0, 50, 10, 10}, {0, 70, 10, 10}},
      {{50, 50, 10, 10}, {190, 70, 10, 10}},
      {{10, 0, 6, 10}, {10, 0, 180, 10}},
      {{10, 50, 6, 10}, {10, 70, 180, 10}},
      {{0, 10, 10, 6}, {0, 10, 10, 60}},
      {{50, 10, 10, 6}, {190, 10, 10, 60}},
      {{10, 10, 10, 10}, {10, 10, 180, 60}},
  };
  EXPECT_EQ(g.pieces({200, 80}, kFrame), expected);
}

TEST(BorderGeometry, ArrowPositionAlongEachSide) {
  struct Case {
    std::int32_t type;
    float pos;
    gfx::Size size;
    gfx::Rect arrowSource;
    gfx::Rect arrowTarget;
  };
  const Case cases[] = {
      // 200 wide: free length 200 - 20 - 16 = 164; half of it is 82.
      {kBorderAnchorTop, 0.5f, {200, 80}, {16, 0, 16, 10}, {92, 0, 16, 10}},
      {kBorderAnchorTop, 0, {200, 80}, {16, 0, 16, 10}, {10, 0, 16, 10}},
      {kBorderAnchorTop, 1, {200, 80}, {16, 0, 16, 10}, {174, 0, 16, 10}},
      {kBorderAnchorBottom, 0.25f, {200, 80}, {16, 50, 16, 10}, {51, 70, 16, 10}},
      // 80 high: free 44; 0.3 of it is 13.2, drawn at a whole point.
      {kBorderAnchorLeft, 0.3f, {200, 80}, {0, 16, 10, 16}, {0, 23, 10, 16}},
      {kBorderAnchorRight, 0.5f, {200, 80}, {50, 16, 10, 16}, {190, 32, 10, 16}},
  };
  for (const auto& c : cases) {
    auto pieces = BorderGeometry(testCaps(), c.type, c.pos).pieces(c.size, kFrame);
    const BorderPiece* arrow = findTarget(pieces, c.arrowSource);
    ASSERT_NE(arrow, nullptr) << c.type << " " << c.pos;
    EXPECT_EQ(arrow->target, c.arrowTarget) << c.type << " " << c.pos;
  }
}

TEST(BorderGeometry, FillersMeetTheArrowOnBothSides) {
  auto pieces = BorderGeometry(testCaps(), kBorderAnchorTop, 0.5f).pieces({200, 80}, kFrame);
  std::vector<gfx::Rect> topFillers;
  for (const auto& p : pieces) {
    if (p.source == gfx::Rect(10, 0, 6, 10)) topFillers.push_back(p.target);
  }
  ASSERT_EQ(topFillers.size(), 2u);
  EXPECT_EQ(topFillers[0], gfx::Rect(10, 0, 82, 10));
  EXPECT_EQ(topFillers[1], gfx::Rect(108, 0, 82, 10));
  // At fraction 0 the left filler has no width and is left out.
  auto atStart = BorderGeometry(testCaps(), kBorderAnchorTop, 0).pieces({200, 80}, kFrame);
  int fillers = 0;
  for (const auto& p : atStart) fillers += p.source == gfx::Rect(10, 0, 6, 10);
  EXPECT_EQ(fillers, 1);
}

TEST(BorderGeometry, TooSmallBubbleDrawsNoInsideOutPieces) {
  struct Case {
    std::int32_t type;
    float pos;
    gfx::Size size;
  };
  const Case cases[] = {
      {kBorderAnchorTop, 0.5f, {30, 80}},   // narrower than corners and arrow
      {kBorderAnchorTop, 1, {30, 80}},
      {kBorderAnchorLeft, 0.5f, {200, 20}},
      {kBorderAnchorRight, 1, {12, 12}},     // smaller than two corners
      {0, 0, {5, 5}},
      {kBorderAnchorBottom, 1.7f, {200, 80}},  // a fraction past the end
      {kBorderAnchorBottom, -3, {200, 80}},
      // Rounding must not push the arrow past the free length: 164.6 rounds to 165.
      {kBorderAnchorTop, 1, {200.6f, 80}},
  };
  for (const auto& c : cases) {
    auto pieces = BorderGeometry(testCaps(), c.type, c.pos).pieces(c.size, kFrame);
    for (const auto& p : pieces) {
      EXPECT_GT(p.target.width(), 0) << c.type << " " << c.size.width << "x" << c.size.height;
      EXPECT_GT(p.target.height(), 0) << c.type << " " << c.size.width << "x" << c.size.height;
    }
    // The arrow starts no earlier than the end of the first corner.
    for (const auto& p : pieces) {
      if (p.source.width() == 16 && p.source.height() == 10) {
        EXPECT_GE(p.target.x(), 10);
      }
      if (p.source.width() == 10 && p.source.height() == 16) {
        EXPECT_GE(p.target.y(), 10);
      }
    }
  }
}

TEST(BorderGeometry, OriginPutsTheArrowTipOnThePoint) {
  struct Case {
    std::int32_t type;
    float pos;
    gfx::Point p;
    gfx::Point origin;
  };
  const gfx::Size size{200, 80};
  const Case cases[] = {
      // 150 - 82 - 10 - 8 = 50: the arrow's middle, 50 + 92 + 8, is 150.
      {kBorderAnchorTop, 0.5f, {150, 40}, {50, 40}},
      {kBorderAnchorBottom, 0.5f, {150, 140}, {50, 60}},
      // Sides: free length 80 - 36 = 44.
      {kBorderAnchorLeft, 0.5f, {20, 100}, {20, 100 - 22 - 18}},
      {kBorderAnchorRight, 0.25f, {300, 100}, {100, 100 - 11 - 18}},
      {0, 0.5f, {7, 9}, {7, 9}},
      {9, 0.5f, {7, 9}, {7, 9}},
  };
  for (const auto& c : cases) {
    gfx::Point o = BorderGeometry(testCaps(), c.type, c.pos).originForAnchor(c.p, size);
    EXPECT_FLOAT_EQ(o.x, c.origin.x) << c.type;
    EXPECT_FLOAT_EQ(o.y, c.origin.y) << c.type;
  }
}

}  // namespace
