// Where every point of a manifest entry lands in the pixels of one density's file.
#pragma once

#include "ArtManifest.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace artwork {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct PointRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// A marked run of border pixels, [from, to) counted inside the marker ring.
struct PixelRun {
  int from = 0;
  int to = 0;
  bool operator==(const PixelRun&) const = default;
};

using SideRuns = std::array<std::vector<PixelRun>, 4>;

// One linear piece of the mapping: a rectangle of the entry in points drawn into pixels. Caps and
// sheet cells snap to whole points of the device class, so each piece has its own scale.
struct RenderPiece {
  PointRect source;   // in the entry's points (a sheet's coordinates for sheets)
  PixelRect target;   // in the picture's pixels, marker ring excluded
  int cell = -1;      // sheet cell drawn from its own source, -1 for the entry's source
};

class PixelLayout {
 public:
  static constexpr int kMaxPixels = 16384;

  static std::optional<PixelLayout> make(const ArtEntry& entry, const Density& density, std::string& error);

  int innerWidth() const { return mInnerWidth; }
  int innerHeight() const { return mInnerHeight; }
  int border() const { return mBorder; }
  int width() const { return mInnerWidth + 2 * mBorder; }
  int height() const { return mInnerHeight + 2 * mBorder; }
  const std::vector<RenderPiece>& pieces() const { return mPieces; }
  const SideRuns& marks() const { return mMarks; }

  // What the image loader reads back from the marks, [left, top, right, bottom] in points.
  std::array<double, 4> expectedCapSizes() const;
  std::array<double, 4> expectedContentSizes() const;

  // Whole points of the class times the scale: every edge lands on a whole point of the screen.
  static int snap(double points, const Density& density);

 private:
  int mInnerWidth = 0;
  int mInnerHeight = 0;
  int mBorder = 0;
  int mScale = 1;
  std::vector<RenderPiece> mPieces;
  SideRuns mMarks;
};

}  // namespace artwork
