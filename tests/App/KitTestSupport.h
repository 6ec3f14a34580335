// Shared pieces of the view kit's tests: a hand-driven clock and run loop, a private bundle with
// pictures made on the spot, and a way to name a view's subviews by their role.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Extensions/ImageExtensions.h"
#include "Core/TempDir.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Support/Pictures.h"

namespace kittest {

// A marked run [from, to) of a marker side, in pixels inside the ring.
struct Run {
  int from;
  int to;
};

// Writes name_2x.png into dir: an opaque grey picture of inner size w x h pixels inside a one-pixel
// marker ring with the given runs on each side (top, left, bottom, right).
inline void writeMarkedPicture(const std::string& dir, const std::string& name, int w, int h,
                               const std::array<std::vector<Run>, 4>& runs) {
  const int W = w + 2, H = h + 2;
  std::vector<std::uint32_t> px(static_cast<size_t>(W) * H, 0);
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) px[static_cast<size_t>(y) * W + x] = 0xff808080u;
  auto mark = [&](int x, int y) { px[static_cast<size_t>(y) * W + x] = 0xff000000u; };
  for (const Run& r : runs[0]) for (int i = r.from; i < r.to; ++i) mark(i + 1, 0);
  for (const Run& r : runs[1]) for (int i = r.from; i < r.to; ++i) mark(0, i + 1);
  for (const Run& r : runs[2]) for (int i = r.from; i < r.to; ++i) mark(i + 1, H - 1);
  for (const Run& r : runs[3]) for (int i = r.from; i < r.to; ++i) mark(W - 1, i + 1);
  gfx::Image image = gfx::Image::fromPremultipliedARGB(W, H, px.data(), W * 4, 2);
  ASSERT_TRUE(image.saveFile(dir + "/" + name + "_2x.png", gfx::ImageFormat::Png));
}

// A nine-patch of w x h points at scale 2 with caps and content insets in points.
inline void writeNinePatch(const std::string& dir, const std::string& name, int w, int h,
                           std::array<int, 4> caps, std::array<int, 4> content) {
  writeMarkedPicture(dir, name, 2 * w, 2 * h,
                     {std::vector<Run>{{2 * caps[0], 2 * (w - caps[2])}},
                      std::vector<Run>{{2 * caps[1], 2 * (h - caps[3])}},
                      std::vector<Run>{{2 * content[0], 2 * (w - content[2])}},
                      std::vector<Run>{{2 * content[1], 2 * (h - content[3])}}});
}

using testsupport::writePicture;

class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    core::NotificationCenter::defaultCenter().reset();
    setImageLoaderConfig({bundle.path(), 2});
  }
  ~KitTest() override {
    setImageLoaderConfig({});
    core::NotificationCenter::defaultCenter().reset();
  }
  // Pictures written after the first load are found too.
  void reloadPictures() { clearImageCache(); }

  void advance(double seconds) { clock.advance(seconds); }

  TempDir bundle;
  core::ManualClock clock;
  core::RunLoop loop{clock};
};

}  // namespace kittest
