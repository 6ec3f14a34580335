// The platform pieces the camera mode stands on: the progress overlay, the page dots, the tagged
// alert, pictures on the pasteboard and zooming a scroll view.
#include <memory>

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

// Checks five pieces of the UI platform by putting each in a small window and comparing its state
// after calls, taps and passing time. The fixture builds a 375 × 667 window with an empty root
// view controller, and the tests that need a host add their views to that root view. The
// application object is a member with its own initialiser, so it exists before the constructor
// body makes the window and is destroyed after it. Time moves when a test calls advance, and
// touches come from a simulated finger. The pasteboard test stands outside the fixture because it
// needs no window.
class CameraKitTest : public uitest::UiTest {
 protected:
  CameraKitTest() {
    window = ui::make<ui::Window>(gfx::Rect(0, 0, 375, 667));
    root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  std::unique_ptr<ui::Application> app{std::make_unique<ui::Application>(std::make_shared<ui::ApplicationDelegate>())};
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> root;
};

TEST_F(CameraKitTest, ProgressOverlayShowsItsLabelAndGoesAfterItsDelay) {
  ui::View& host = *root->view();
  auto hud = ui::ProgressHUD::showHUDAddedTo(host, true);
  hud->setLabelText("Waiting...");
  EXPECT_EQ(ui::ProgressHUD::hudForView(host), hud.get());
  EXPECT_EQ(hud->shownText(), "Waiting...");
  hud->hide(true, 0.25);
  // The delay is 0.25, so at 0.2 the overlay must still be attached. The next step brings the
  // total to 0.31 plus the fade, just past delay and fade together.
  advance(0.2);
  EXPECT_EQ(hud->superview(), &host) << "still there before its delay";
  advance(0.1 + ui::ProgressHUD::kFadeDuration + 0.01);
  EXPECT_EQ(hud->superview(), nullptr);
  EXPECT_EQ(ui::ProgressHUD::hudForView(host), nullptr);
  // With no overlay left to hide, the call answers false.
  EXPECT_FALSE(ui::ProgressHUD::hideHUDForView(host, false));

  // Custom-view mode: only the label shows beside a 1 × 1 view.
  auto done = ui::ProgressHUD::showHUDAddedTo(host, false);
  done->setMode(ui::ProgressHUD::Mode::CustomView);
  done->setCustomView(ui::make<ui::View>(gfx::Rect{0, 0, 1, 1}));
  done->setLabelText("Share successful!");
  // Without animation the overlay is detached before the call returns, so no time has to pass
  // before the next check.
  EXPECT_TRUE(ui::ProgressHUD::hideHUDForView(host, false));
  EXPECT_EQ(done->superview(), nullptr);
}

TEST_F(CameraKitTest, PageDotsFollowThePageAndATapTurnsOne) {
  auto pages = ui::make<ui::PageControl>(gfx::Rect{100, 100, 120, ui::PageControl::kHeight});
  root->view()->addSubview(pages);
  pages->setNumberOfPages(3);
  ASSERT_EQ(pages->dots().size(), 3u);
  EXPECT_EQ(pages->shownText(), "1 of 3");
  // Pages count from 0, so with three pages 7 is clamped to 2, and -1 below is clamped to 0.
  pages->setCurrentPage(7);
  EXPECT_EQ(pages->currentPage(), 2);
  pages->setCurrentPage(-1);
  EXPECT_EQ(pages->currentPage(), 0);
  int changes = 0;
  pages->addAction([&](ui::Control&) { ++changes; }, ui::ControlEvent::ValueChanged);
  window->layoutIfDue();
  auto finger = fingerOn(*window);
  // The control spans x 100 to 220. A tap at 215 steps forward from page 0 to 1; the two taps at
  // 102 step back to 0 and then find nothing to turn, which leaves two changes.
  finger.tap({100 + 115, 100 + 18});  // right of the current dot
  EXPECT_EQ(pages->currentPage(), 1);
  finger.tap({100 + 2, 100 + 18});
  finger.tap({100 + 2, 100 + 18});
  EXPECT_EQ(pages->currentPage(), 0);
  EXPECT_EQ(changes, 2) << "a tap at the first page turns nothing";
  EXPECT_NEAR(pages->sizeForNumberOfPages(3).width, 3 * ui::PageControl::kDotSize + 2 * ui::PageControl::kDotSpacing, 1e-4);
}

TEST_F(CameraKitTest, AlertCarriesItsTagAndReportsTheButton) {
  auto alert = ui::AlertView::make("Warning!", "You must setup Mail account", {"Settings...", "Close"});
  alert->setTag(1);
  int tag = -1, index = -1;
  alert->onClickedButton = [&](ui::AlertView& a, int i) {
    tag = a.tag();
    index = i;
  };
  alert->show();
  ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
  EXPECT_EQ(alert->superview(), window.get());
  window->layoutIfDue();
  // Buttons are numbered from 0 in the order of the list, so 1 is "Close".
  fingerOn(*window).tap(*alert->button(1));
  EXPECT_EQ(tag, 1);
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
  // The alert has already been answered, so this click must not run the callback again: index
  // would become 0 if it did.
  alert->clickButton(0);
  EXPECT_EQ(index, 1) << "an alert answers once";
}

TEST(Pasteboard, AnImageReplacesTheTextAndTextTheImage) {
  ui::Pasteboard& board = ui::Pasteboard::general();
  board.setString("before");
  board.setImage(gfx::Image::blank(3, 2));
  EXPECT_TRUE(board.hasImages());
  EXPECT_EQ(board.string(), "");
  EXPECT_EQ(board.image().pixelWidth(), 3);
  board.setString("after");
  EXPECT_FALSE(board.hasImages());
  EXPECT_EQ(board.string(), "after");
}

TEST_F(CameraKitTest, ZoomHoldsItsRangeAndKeepsThePointUnderTheFinger) {
  auto scroll = ui::make<ui::ScrollView>(gfx::Rect{0, 100, 300, 300});
  auto content = ui::make<ui::ImageView>(gfx::Rect{0, 0, 450, 300});
  scroll->addSubview(content);
  root->view()->addSubview(scroll);
  EXPECT_FALSE(scroll->zoomBy(2, {10, 10})) << "no view to zoom";
  // The callback captures the shared pointer, so the content lives as long as the callback does,
  // while the scroll view gets a plain pointer.
  scroll->viewForZooming = [content](ui::ScrollView&) { return content.get(); };
  scroll->setMinimumZoomScale(1);
  scroll->setMaximumZoomScale(4);
  // No content size is set by hand; at scale 1 it must come out as the width of the zoomed view,
  // 450.
  scroll->setZoomScale(1);
  EXPECT_NEAR(scroll->contentSize().width, 450, 1e-3);
  scroll->setContentOffset({75, 0});

  // Zooming 2× about (150, 150) of the view: the content point (225, 150) stays under it.
  ASSERT_TRUE(scroll->zoomBy(2, {75 + 150, 150}));
  EXPECT_NEAR(scroll->zoomScale(), 2, 1e-5);
  EXPECT_NEAR(scroll->contentSize().width, 900, 1e-3);
  uitest::expectNear(scroll->contentOffset(), {300, 150});
  uitest::expectNear(content->frame(), {0, 0, 900, 600});

  // 2 × 100 is cut to the maximum 4, and 4 × 0.001 below is raised to the minimum 1.
  scroll->zoomBy(100, {0, 0});
  EXPECT_NEAR(scroll->zoomScale(), 4, 1e-5);
  scroll->zoomBy(0.001f, {0, 0});
  EXPECT_NEAR(scroll->zoomScale(), 1, 1e-5);
  EXPECT_FALSE(scroll->zoomBy(NAN, {0, 0}));
  scroll->setMaximumZoomScale(-3);
  EXPECT_NEAR(scroll->maximumZoomScale(), 4, 1e-5) << "a negative maximum is refused";

  // The window finds the zooming view under a point, through the content it holds.
  EXPECT_EQ(ui::ScrollView::zoomingViewAt(*window, {50, 150}), scroll.get());
  EXPECT_EQ(ui::ScrollView::zoomingViewAt(*window, {50, 50}), nullptr);
}

}  // namespace
