// The paging scroll view: a drag settles on the page under the middle with did-scroll reports on
// the way, a short pull comes back, content that grows or shrinks mid-drag, the scroll switch, and
// drags under a half-turn transform.
#include <numbers>
#include <vector>

#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

using gfx::Point;
using gfx::Rect;
using ui::TouchPhase;

class ScrollViewPagingTest : public uitest::UiTest {
 protected:
  ScrollViewPagingTest() {
    window = ui::make<ui::Window>(Rect(0, 0, 400, 300));
    window->makeKeyAndVisible();
    strip = ui::make<ui::ScrollView>(Rect(0, 100, 400, 100));
    strip->setPagingEnabled(true);
    strip->setContentSize({1200, 100});
    strip->onScroll = [this](ui::ScrollView& s) { offsets.push_back(s.contentOffset().x); };
    window->addSubview(strip);
  }
  void touch(TouchPhase phase, Point p) {
    window->sendTouches(phase, {{0, p}}, clock.now());
    settle();
  }
  void drag(float fromX, float toX) {
    touch(TouchPhase::Began, {fromX, 150});
    for (int i = 1; i <= 10; ++i) touch(TouchPhase::Moved, {fromX + (toX - fromX) * static_cast<float>(i) / 10, 150});
    touch(TouchPhase::Ended, {toX, 150});
  }
  void glide() {
    for (int i = 0; i < 30; ++i) {
      advance(1.0 / 60);
      settle();
    }
  }

  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ScrollView> strip;
  std::vector<float> offsets;
};

TEST_F(ScrollViewPagingTest, SettlesOnThePageUnderTheMiddleReportingEveryStep) {
  // 230 points in steps of 23: the drag counts from the first step past the threshold, 207 in all,
  // past half a page.
  drag(350, 120);
  EXPECT_FLOAT_EQ(strip->contentOffset().x, 207);
  offsets.clear();
  EXPECT_TRUE(strip->isSettling());
  glide();
  EXPECT_FALSE(strip->isSettling());
  EXPECT_FLOAT_EQ(strip->contentOffset().x, 400);
  ASSERT_GT(offsets.size(), 5u);
  for (std::size_t i = 1; i < offsets.size(); ++i) EXPECT_GE(offsets[i], offsets[i - 1]);
  // Less than half a page comes back.
  drag(350, 250);
  glide();
  EXPECT_FLOAT_EQ(strip->contentOffset().x, 400);
}

TEST_F(ScrollViewPagingTest, ContentChangesMidDragAndTheScrollSwitch) {
  touch(TouchPhase::Began, {350, 150});
  touch(TouchPhase::Moved, {330, 150});
  touch(TouchPhase::Moved, {100, 150});
  // The page behind is dropped while the finger is down: the offset stays inside.
  strip->setContentSize({400, 100});
  EXPECT_FLOAT_EQ(strip->contentOffset().x, 0);
  strip->setContentSize({1200, 100});
  touch(TouchPhase::Moved, {50, 150});
  touch(TouchPhase::Ended, {50, 150});
  glide();
  EXPECT_FLOAT_EQ(strip->contentOffset().x, 400);
  strip->setScrollEnabled(false);
  drag(350, 50);
  glide();
  EXPECT_FLOAT_EQ(strip->contentOffset().x, 400);
  // Unanimated, straight to a page.
  strip->setScrollEnabled(true);
  strip->scrollRectToVisible(Rect(800, 0, 400, 100), false);
  EXPECT_FLOAT_EQ(strip->contentOffset().x, 800);
}

TEST_F(ScrollViewPagingTest, UnderAHalfTurnTheContentStillFollowsTheFinger) {
  strip->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi));
  // Turned, the content runs right to left: a finger moving right pages forward.
  drag(50, 280);
  glide();
  EXPECT_FLOAT_EQ(strip->contentOffset().x, 400);
}

}  // namespace
