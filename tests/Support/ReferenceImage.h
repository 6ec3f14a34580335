// Screens checked against the reference pictures in tests/reference/: a pixel differs when one of
// its channels is further off than the tolerance, and one such pixel fails the check. On failure
// NAME_actual.png and NAME_diff.png (differing pixels red over a faded copy) are written beside
// the reference. `make references` (ORVANTA_UPDATE_REFERENCES=1) rewrites the references instead.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"

namespace testsupport {

// Small enough to catch a moved line or a changed colour, large enough for rounding in the
// PNG round trip and in anti-aliased edges.
inline constexpr int kReferenceTolerance = 8;

struct ImageComparison {
  bool sameSize = false;
  int differingPixels = 0;
  int worstChannel = 0;  // the largest channel difference seen, 0 to 255
  gfx::Image diff;       // only when the sizes match and some pixel differs
};

// Channels are compared premultiplied, as the compositor draws them.
inline ImageComparison compareImages(const gfx::Image& actual, const gfx::Image& expected, int tolerance) {
  ImageComparison c;
  const int w = actual.pixelWidth(), h = actual.pixelHeight();
  c.sameSize = w == expected.pixelWidth() && h == expected.pixelHeight();
  if (!c.sameSize || actual.isNull()) return c;
  std::vector<std::uint32_t> diff(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = actual.premultipliedPixel(x, y), e = expected.premultipliedPixel(x, y);
      int worst = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((e >> shift) & 0xff));
        worst = std::max(worst, d);
      }
      c.worstChannel = std::max(c.worstChannel, worst);
      std::uint32_t& out = diff[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      if (worst > tolerance) {
        ++c.differingPixels;
        out = 0xffff0000u;
      } else {
        // A faded grey copy, so the red stands out where it is.
        const std::uint32_t grey = (((a >> 16) & 0xff) + ((a >> 8) & 0xff) + (a & 0xff)) / 3 / 4 + 160;
        out = 0xff000000u | (grey << 16) | (grey << 8) | grey;
      }
    }
  }
  if (c.differingPixels > 0) c.diff = gfx::Image::fromPremultipliedARGB(w, h, diff.data(), w * 4, actual.scale());
  return c;
}

inline std::string referenceFolder() { return std::string(ORVANTA_SOURCE_DIR) + "/tests/reference"; }

// Checks `actual` against NAME.png in `folder` (tests/reference/ unless given).
inline ::testing::AssertionResult matchesReference(const gfx::Image& actual, const std::string& name,
                                                   int tolerance = kReferenceTolerance,
                                                   const std::string& folder = referenceFolder()) {
  namespace fs = std::filesystem;
  const fs::path dir = folder;
  const fs::path reference = dir / (name + ".png");
  const fs::path actualPath = dir / (name + "_actual.png");
  const fs::path diffPath = dir / (name + "_diff.png");
  if (actual.isNull()) return ::testing::AssertionFailure() << name << ": nothing was drawn";
  std::error_code ec;
  if (const char* update = std::getenv("ORVANTA_UPDATE_REFERENCES"); update && *update) {
    fs::create_directories(dir, ec);
    fs::remove(actualPath, ec);
    fs::remove(diffPath, ec);
    if (!actual.saveFile(reference.string(), gfx::ImageFormat::Png)) {
      return ::testing::AssertionFailure() << name << ": cannot write " << reference;
    }
    return ::testing::AssertionSuccess();
  }
  const gfx::Image expected = gfx::Image::loadFile(reference.string(), actual.scale());
  const ImageComparison c = compareImages(actual, expected, tolerance);
  if (c.sameSize && c.differingPixels == 0) {
    fs::remove(actualPath, ec);
    fs::remove(diffPath, ec);
    return ::testing::AssertionSuccess();
  }
  actual.saveFile(actualPath.string(), gfx::ImageFormat::Png);
  if (!c.diff.isNull()) c.diff.saveFile(diffPath.string(), gfx::ImageFormat::Png);
  auto failure = ::testing::AssertionFailure() << name << ": ";
  if (expected.isNull()) {
    failure << "no reference at " << reference << " (after a deliberate change: make references)";
  } else if (!c.sameSize) {
    failure << "size " << actual.pixelWidth() << "x" << actual.pixelHeight() << " against the reference's "
            << expected.pixelWidth() << "x" << expected.pixelHeight();
  } else {
    failure << c.differingPixels << " pixels differ by more than " << tolerance << " (worst " << c.worstChannel
            << "); see " << diffPath;
  }
  return failure << "; the picture drawn is " << actualPath;
}

}  // namespace testsupport
