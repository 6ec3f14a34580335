// The base view: which picture its background is, drawn once or as a pattern, and the order its
// initialiser runs the subclass's picture hook in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/BaseView.h"
#include "Common/Extensions/ImageExtensions.h"
#include "ShellTestSupport.h"

namespace {

using shelltest::at;
using shelltest::kBlue;
using shelltest::kClear;
using shelltest::kGreen;
using shelltest::kRed;

// The bundle: "background" red, "tile_canvas" green, "tile_wall_dark" blue, each 10 × 10 points.
class BaseViewBackground : public ::testing::Test {
 protected:
  void SetUp() override {
    shelltest::save(shelltest::solid({10, 10}, gfx::Color(1, 0, 0, 1)), bundle.path() / "background_2x.png");
    shelltest::save(shelltest::solid({10, 10}, gfx::Color(0, 1, 0, 1)), bundle.path() / "tile_canvas_2x.png");
    shelltest::save(shelltest::solid({10, 10}, gfx::Color(0, 0, 1, 1)), bundle.path() / "tile_wall_dark_2x.png");
    scope.use(bundle.path(), "iPhone7,2", 2);
  }
  // The view's look as the screen shows it (30 × 30 points).
  gfx::Image look(BaseView& view) { return view.snapshot(2); }
  shelltest::TempDir bundle;
  shelltest::LoaderScope scope{bundle.path(), "iPhone7,2", 2};
};

TEST_F(BaseViewBackground, PictureAndPlacementFollowTheFileAndTheTileFlag) {
  const struct {
    const char* what;
    std::string file;
    bool tile;
    gfx::Image::RGBA8 inside, beyond;
  } cases[] = {
      // "background" once at the origin, at its own size: nothing right of or below it.
      {"plain", "", false, kRed, kClear},
      // "tile_canvas" as a pattern over the whole view.
      {"tiled", "", true, kGreen, kGreen},
      // A background file follows the tile flag too.
      {"file tiled", "tile_wall_dark.png", true, kBlue, kBlue},
      {"file once", "tile_wall_dark.png", false, kBlue, kClear},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto view = ui::make<BaseView>(gfx::Rect{0, 0, 30, 30});
    view->setBackgroundFile(c.file);
    view->setTile(c.tile);
    gfx::Image out = look(*view);
    EXPECT_EQ(at(out, 7, 7), c.inside);
    // Beyond the 10-point picture.
    EXPECT_EQ(at(out, 20, 12), c.beyond);
    EXPECT_EQ(at(out, 28, 28), c.beyond);
    // A pattern is filled in as the screen is composed: the view keeps no backing for it.
    if (c.tile) {
      EXPECT_TRUE(view->layer().contents().isNull());
    }
  }
}

TEST_F(BaseViewBackground, APictureOfTheViewsSizeIsShownItselfAndTheTileFlagSwitchesBack) {
  shelltest::save(shelltest::solid({30, 30}, gfx::Color(1, 0, 0, 1)), bundle.path() / "big_2x.png");
  auto view = ui::make<BaseView>(gfx::Rect{0, 0, 30, 30});
  view->setBackgroundFile("big.png");
  EXPECT_EQ(at(look(*view), 28, 28), kRed);
  // The loader's own picture, not a copy of it.
  EXPECT_EQ(view->layer().contents().bytes(), loadImageWithName("big.png").bytes());
  view->setTile(true);
  EXPECT_EQ(at(look(*view), 28, 28), kRed);
  EXPECT_FALSE(view->layer().backgroundPattern().isNull());
  view->setBackgroundFile("tile_canvas.png");
  EXPECT_EQ(at(look(*view), 28, 28), kGreen);
  view->setTile(false);
  // Once at its 10 points again, and the pattern gone.
  EXPECT_EQ(at(look(*view), 28, 28), kClear);
  EXPECT_TRUE(view->layer().backgroundPattern().isNull());
}

TEST_F(BaseViewBackground, AMissingPictureLeavesTheBackgroundUndrawn) {
  auto view = ui::make<BaseView>(gfx::Rect{0, 0, 30, 30});
  view->setBackgroundFile("no_such_tile.png");
  view->setTile(true);
  EXPECT_EQ(at(look(*view), 7, 7), kClear);
}

TEST(BaseView, FreshViewState) {
  auto view = ui::make<BaseView>(gfx::Rect{0, 0, 30, 30});
  EXPECT_FALSE(view->getTile());
  EXPECT_TRUE(view->getBackgroundFile().empty());
  EXPECT_EQ(view->orientation(), core::DeviceOrientation::Unknown);
  EXPECT_FALSE(view->isLocked());
  EXPECT_EQ(view->getController(), nullptr);
}

// A subclass whose picture hook reads a field its own initialiser sets only after the base.
class LateFieldView : public BaseView {
 public:
  void initWithFrame(const gfx::Rect& frame) override {
    order.push_back("subclass before base");
    BaseView::initWithFrame(frame);
    order.push_back("subclass after base");
    mSkin = "galaxy";
  }
  void initImages() override {
    order.push_back("initImages");
    skinSeenByInitImages = mSkin;
  }
  std::vector<std::string> order;
  std::string skinSeenByInitImages = "untouched";

 private:
  std::string mSkin;
};

TEST(BaseView, InitImagesRunsInsideTheBaseInitialiser) {
  auto view = ui::make<LateFieldView>(gfx::Rect{0, 0, 10, 10});
  EXPECT_EQ(view->order, (std::vector<std::string>{"subclass before base", "initImages", "subclass after base"}));
  EXPECT_EQ(view->skinSeenByInitImages, "");
}

}  // namespace
