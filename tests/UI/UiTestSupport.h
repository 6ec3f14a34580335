// Shared fixture of the view kit's tests: a run loop on a hand-driven clock.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/Graphics/Geometry.h"
#include "Support/Touches.h"

namespace uitest {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    core::NotificationCenter::defaultCenter().reset();
    // The project's own font files, so text measures the same on every machine.
    auto& fonts = gfx::FontRegistry::shared();
    if (!fonts.isLoaded()) fonts.loadFromSources(std::string(ORVANTA_SOURCE_DIR) + "/resources/fonts.plist");
  }
  ~UiTest() override { core::NotificationCenter::defaultCenter().reset(); }

  void advance(double seconds) { clock.advance(seconds); }
  void settle() { loop.runUntilIdle(); }
  double now() const { return clock.now(); }
  // A finger on `window` whose touches are stamped with this clock and settle the loop.
  testsupport::Finger fingerOn(ui::Window& window) {
    return testsupport::Finger(window, [this] { return clock.now(); }, [this] { settle(); });
  }

  core::ManualClock clock;
  core::RunLoop loop{clock};
};

inline void expectNear(gfx::Point a, gfx::Point b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

inline void expectNear(const gfx::Rect& a, const gfx::Rect& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.origin.x, b.origin.x, eps);
  EXPECT_NEAR(a.origin.y, b.origin.y, eps);
  EXPECT_NEAR(a.size.width, b.size.width, eps);
  EXPECT_NEAR(a.size.height, b.size.height, eps);
}

}  // namespace uitest
