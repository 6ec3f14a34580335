// Frame setters: setPos keeps a view's own size, also when the view is turned.
#include <gtest/gtest.h>

#include <numbers>

#include "Common/Extensions/ViewExtensions.h"
#include "Platform/Graphics/Geometry.h"

namespace {

void expectRect(const gfx::Rect& got, const gfx::Rect& want, const char* what) {
  EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3) << what;
  EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3) << what;
  EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << what;
  EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << what;
}

TEST(ViewExtensions, SetPosOnAQuarterTurnedViewKeepsItsBoundsSize) {
  auto view = ui::make<ui::View>(gfx::Rect{0, 0, 40, 20});
  view->setTransform(gfx::AffineTransform::makeRotation(static_cast<float>(std::numbers::pi / 2)));
  expectRect(view->frame(), {10, -10, 20, 40}, "turned frame");
  setPos(*view, {100, 50});
  EXPECT_EQ(view->bounds().size, gfx::Size(40, 20));
  // The untransformed rectangle (100, 50, 40, 20), turned about its centre.
  EXPECT_NEAR(view->center().x, 120, 1e-3);
  EXPECT_NEAR(view->center().y, 60, 1e-3);
  expectRect(view->frame(), {110, 40, 20, 40}, "frame after setPos");
}

TEST(ViewExtensions, SetPosOnAPlainViewMovesItsFrame) {
  auto view = ui::make<ui::View>(gfx::Rect{3, 4, 40, 20});
  setPos(*view, {-7.5f, 12});
  expectRect(view->frame(), {-7.5f, 12, 40, 20}, "plain");
  // A scaled view keeps its bounds too, and its unscaled rectangle starts at the point.
  view->setTransform(gfx::AffineTransform::makeScale(2, 2));
  setPos(*view, {0, 0});
  EXPECT_EQ(view->bounds().size, gfx::Size(40, 20));
  expectRect(view->frame(), {-20, -10, 80, 40}, "scaled");
}

}  // namespace
