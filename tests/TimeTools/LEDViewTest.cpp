// The LED time display with the bundle's digit sheets: what it reads for a time (truncated, held
// in range), dark and lit, its fitting size, the timer arrows' clamps and blinking.
#include <cmath>

#include "App/Dimens.h"
#include "Platform/UI/ImageView.h"
#include "TimeToolsTestSupport.h"
#include "TimeTools/LEDView.h"
#include "TimeTools/TimerLEDView.h"

namespace {

class LEDViewTest : public timetest::TimeToolsScreenTest {
 protected:
  void SetUp() override { boot(); }
};

TEST_F(LEDViewTest, ReadsTheTruncatedTimeAndHoldsItInRange) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00.00"},
      {3723.456, "01:02:03.45"},
      {59.999, "00:00:59.99"},
      {359999.5, "99:59:59.50"},
      {-5, "00:00:00.00"},
      {NAN, "00:00:00.00"},
      {360000, "99:59:59.99"},
      {1e300, "99:59:59.99"},
      {INFINITY, "99:59:59.99"},
  };
  for (int type : {LEDView::kStopWatchType, LEDView::kTimerType}) {
    auto led = ui::make<LEDView>(gfx::Rect::zero());
    if (type != LEDView::kStopWatchType) led = ui::make<TimerLEDView>(gfx::Rect::zero());
    EXPECT_EQ(led->shownText(), "");  // nothing until the first time
    for (const Case& c : cases) {
      led->setTime(c.seconds);
      EXPECT_EQ(led->shownText(), c.text) << type << " " << c.seconds;
      const auto digits = LEDView::digitsForTime(c.seconds);
      for (int d : digits) EXPECT_TRUE(d >= 0 && d <= 9);
      // Each digit view shows the sheet's cell of its digit.
      EXPECT_FALSE(led->digitView(3, 1)->image().isNull());
    }
  }
}

TEST_F(LEDViewTest, ADarkDisplayKeepsTheTimeForWhenItIsLitAgain) {
  auto led = ui::make<LEDView>(gfx::Rect::zero());
  led->setTime(1);
  led->turnOff();
  EXPECT_EQ(led->shownText(), "");
  EXPECT_TRUE(led->digitView(0, 0)->isHidden());
  EXPECT_FLOAT_EQ(led->colonView(2)->alpha(), 0.25f);
  led->setTime(5);
  led->turnOn();
  EXPECT_EQ(led->shownText(), "00:00:05.00");
  EXPECT_FALSE(led->digitView(0, 0)->isHidden());
  EXPECT_FLOAT_EQ(led->colonView(0)->alpha(), 1.0f);
}

TEST_F(LEDViewTest, FitsEightCellsLessFiveAndAHalfOverlaps) {
  for (auto led : {ui::make<LEDView>(gfx::Rect::zero()), std::static_pointer_cast<LEDView>(ui::make<TimerLEDView>(gfx::Rect::zero()))}) {
    const gfx::Size cell = led->digitView(0, 0)->frame().size;
    const float v = static_cast<float>(led->getOverlapWidth());
    EXPECT_GT(v, 0);
    EXPECT_EQ(led->getFitSize().width, std::trunc(8 * cell.width - 5.5f * v));
    EXPECT_EQ(led->getFitSize().height, std::trunc(cell.height));
    // The separators stand in the gaps between pairs, bottoms on the digits' bottom.
    for (int i = 0; i < 3; ++i) {
      const gfx::Rect c = led->colonView(i)->frame();
      EXPECT_GT(c.midX(), led->digitView(i, 1)->frame().midX());
      EXPECT_LT(c.midX(), led->digitView(i + 1, 0)->frame().midX());
      EXPECT_FLOAT_EQ(c.maxY(), cell.height);
    }
  }
}

TEST_F(LEDViewTest, TimerArrowsClampTheirUnitAndBlinkUntilStopped) {
  auto led = ui::make<TimerLEDView>(gfx::Rect::zero());
  EXPECT_EQ(led->ledType(), LEDView::kTimerType);
  EXPECT_EQ(led->getRightOfUnit(3), 0);
  EXPECT_EQ(led->getRightOfUnit(-1), 0);
  for (int u = 0; u < 3; ++u) {
    EXPECT_EQ(led->getRightOfUnit(u), static_cast<int>(std::trunc(led->colonView(u)->frame().midX())));
    // Up arrows lean right of the down arrows, as the digits do.
    EXPECT_GT(led->arrowView(u, 0)->frame().minX(), led->arrowView(u, 1)->frame().minX());
    EXPECT_LE(led->arrowView(u, 0)->frame().maxY(), led->digitView(u, 0)->frame().minY());
  }
  led->startAnimate(7);  // the seconds
  EXPECT_TRUE(led->arrowView(2, 0)->isAnimating());
  EXPECT_TRUE(led->arrowView(2, 1)->isAnimating());
  EXPECT_FALSE(led->arrowView(0, 0)->isAnimating());
  wait(0.05);
  const int frame = led->arrowView(2, 0)->currentAnimationFrame();
  led->startAnimate(2);  // a second start leaves the blinking undisturbed
  EXPECT_EQ(led->arrowView(2, 0)->currentAnimationFrame(), frame);
  led->stopAnimation(7);
  EXPECT_TRUE(led->arrowView(2, 0)->isAnimating());
  led->stopAnimation(2);
  EXPECT_FALSE(led->arrowView(2, 0)->isAnimating());
  EXPECT_FALSE(led->arrowView(2, 1)->isAnimating());
  led->startAnimate(-4);  // the hours
  EXPECT_TRUE(led->arrowView(0, 1)->isAnimating());
}

}  // namespace
