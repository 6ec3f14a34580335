// The reference-picture check the screen tests rely on: within the tolerance a screen passes, one
// pixel beyond it fails and leaves the picture drawn and a difference picture for the developer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Core/TempDir.h"
#include "Support/ReferenceImage.h"

namespace {

gfx::Image solid(int w, int h, std::uint32_t argb, int changedX = -1, std::uint32_t changed = 0) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), argb);
  if (changedX >= 0) px[static_cast<std::size_t>(changedX)] = changed;
  return gfx::Image::fromPremultipliedARGB(w, h, px.data(), w * 4, 2);
}

TEST(ReferenceImage, OnePixelBeyondTheToleranceIsADifference) {
  const int t = testsupport::kReferenceTolerance;
  const gfx::Image base = solid(8, 4, 0xff404040u);
  const struct {
    const char* what;
    gfx::Image other;
    bool sameSize;
    int differing;
  } cases[] = {
      {"the same picture", solid(8, 4, 0xff404040u), true, 0},
      {"one channel off by the tolerance", solid(8, 4, 0xff404040u, 5, 0xff404040u + static_cast<std::uint32_t>(t)), true, 0},
      {"one channel one beyond it", solid(8, 4, 0xff404040u, 5, 0xff404040u + static_cast<std::uint32_t>(t + 1)), true, 1},
      {"alpha counts too", solid(8, 4, 0xff404040u, 0, 0x00404040u), true, 1},
      {"another size", solid(4, 8, 0xff404040u), false, 0},
  };
  for (const auto& c : cases) {
    const testsupport::ImageComparison r = testsupport::compareImages(c.other, base, t);
    EXPECT_EQ(r.sameSize, c.sameSize) << c.what;
    EXPECT_EQ(r.differingPixels, c.differing) << c.what;
    EXPECT_EQ(r.diff.isNull(), c.differing == 0) << c.what;
  }
}

TEST(ReferenceImage, AFailureLeavesTheActualAndDiffPicturesAndAnUpdateRewritesTheReference) {
  // Runs the same under `make references`, which sets the variable for every test.
  const char* given = std::getenv("ORVANTA_UPDATE_REFERENCES");
  const std::string before = given ? given : "";
  unsetenv("ORVANTA_UPDATE_REFERENCES");
  TempDir dir;
  const std::string folder = dir.path();
  const auto file = [&](const char* name) { return std::filesystem::path(folder) / name; };
  const gfx::Image screen = solid(6, 6, 0xff102030u);
  const gfx::Image moved = solid(6, 6, 0xff102030u, 7, 0xffffffffu);

  // No reference yet: a failure that says how to make one, with the picture drawn beside it.
  EXPECT_FALSE(testsupport::matchesReference(screen, "screen", testsupport::kReferenceTolerance, folder));
  EXPECT_TRUE(std::filesystem::exists(file("screen_actual.png")));

  ASSERT_EQ(setenv("ORVANTA_UPDATE_REFERENCES", "1", 1), 0);
  EXPECT_TRUE(testsupport::matchesReference(screen, "screen", testsupport::kReferenceTolerance, folder));
  unsetenv("ORVANTA_UPDATE_REFERENCES");
  EXPECT_TRUE(std::filesystem::exists(file("screen.png")));
  EXPECT_FALSE(std::filesystem::exists(file("screen_actual.png")));

  // The same screen passes; one changed pixel fails and leaves both pictures.
  EXPECT_TRUE(testsupport::matchesReference(screen, "screen", testsupport::kReferenceTolerance, folder));
  const ::testing::AssertionResult r = testsupport::matchesReference(moved, "screen", testsupport::kReferenceTolerance, folder);
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("1 pixels differ"), std::string::npos) << r.message();
  ASSERT_TRUE(std::filesystem::exists(file("screen_diff.png")));
  const gfx::Image diff = gfx::Image::loadFile(file("screen_diff.png").string(), 2);
  EXPECT_EQ(diff.pixel(1, 1), (gfx::Image::RGBA8{255, 0, 0, 255}));  // the changed pixel, in red
  EXPECT_NE(diff.pixel(0, 0), (gfx::Image::RGBA8{255, 0, 0, 255}));
  // Mended again: the leftovers go.
  EXPECT_TRUE(testsupport::matchesReference(screen, "screen", testsupport::kReferenceTolerance, folder));
  EXPECT_FALSE(std::filesystem::exists(file("screen_diff.png")));
  if (given) setenv("ORVANTA_UPDATE_REFERENCES", before.c_str(), 1);
}

}  // namespace
