// The balloon of a timer that is done, on the real screen: its message, the alternating mirror,
// taps that silence and remove it, balloons that pile up under repeat, and a hide that crosses a
// newer time-up.
#include <gmock/gmock.h>

#include "App/SettingsKeys.h"
#include "Platform/UI/Label.h"
#include "TimersTestSupport.h"

namespace {

using ::testing::ElementsAre;

class TimerAlertTest : public timetest::TimersScreenTest {
 protected:
  void SetUp() override { openTimers(); }
  // Starts row i and lets its 5 or 10 seconds pass.
  void ringRow(int i) {
    startStop(i);
    wait(cell(i).timer().timeInterval() + 0.05);
  }
  float scaleOf(const ui::View& v) const { return v.layer().presentationState().transform.a; }
};

TEST_F(TimerAlertTest, TheMessageOrItsStandInFitsFiveLines) {
  struct Case {
    const char* what;
    core::Value message;
    std::string shows;
  };
  const std::string longMessage(200, 'w');
  const Case cases[] = {
      {"a message of its own", core::Value("Tea is ready"), "Tea is ready"},
      {"empty", core::Value(""), "Timer done!"},
      {"missing", core::Value(), "Timer done!"},
      {"200 characters", core::Value(longMessage), longMessage},
  };
  for (const Case& c : cases) {
    if (c.message.isNull()) {
      info(0).remove(kSettingTimerMessage);
    } else {
      info(0).set(kSettingTimerMessage, c.message);
    }
    ringRow(0);
    ASSERT_NE(cell(0).alertView(), nullptr) << c.what;
    TimerAlertView& balloon = *cell(0).alertView();
    balloon.layoutIfNeeded();
    const ui::Label& label = balloon.messageLabel();
    EXPECT_EQ(label.text(), c.shows) << c.what;
    EXPECT_EQ(label.numberOfLines(), 5) << c.what;
    const float lineHeight = label.font().metrics().lineHeight;
    EXPECT_LE(label.textRectForBounds(label.bounds(), label.numberOfLines()).size.height, 5 * lineHeight + 1) << c.what;
    tap(balloon);
    wait(0.5);
    EXPECT_TRUE(balloons().empty()) << c.what;
  }
}

TEST_F(TimerAlertTest, NeighbouringBalloonsAreMirrorImages) {
  ringRow(0);
  ringRow(1);
  ASSERT_EQ(balloons().size(), 2u);
  TimerAlertView& first = *cell(0).alertView();
  TimerAlertView& second = *cell(1).alertView();
  EXPECT_TRUE(first.isMirrored());
  EXPECT_FALSE(second.isMirrored());
  EXPECT_EQ(first.tag(), 4006);
  EXPECT_EQ(second.tag(), 4007);
  // The tail sits at the lower left of the picture: at the right of the first balloon.
  const gfx::Image a = first.snapshot(1), b = second.snapshot(1);
  const int w = a.pixelWidth(), h = a.pixelHeight();
  auto alphaAt = [](const gfx::Image& img, int x, int y) { return img.pixel(x, y).a / 255.0f; };
  EXPECT_GT(alphaAt(b, 5, h - 10), 0.5f);
  EXPECT_LT(alphaAt(b, w - 2, h - 10), 0.1f);
  EXPECT_GT(alphaAt(a, w - 6, h - 10), 0.5f);
  EXPECT_LT(alphaAt(a, 1, h - 10), 0.1f);
}

TEST_F(TimerAlertTest, EachTimeUpHasItsBalloonAndEachNeedsItsTouch) {
  info(0).set(kSettingTimerRepeat, core::Value(true));
  ringRow(0);
  wait(5);
  ASSERT_EQ(balloons().size(), 2u);
  // The first touch silences the timer and takes the top balloon.
  tap(*balloons().back());
  wait(0.4);
  EXPECT_EQ(balloons().size(), 1u);
  EXPECT_THAT(alarmEvents("Timer alarm 1.wav"), ElementsAre("play -1", "stop"));
  EXPECT_EQ(cell(0).alertView(), nullptr);
  startStop(0);  // pause the repeating timer before the next end
  tap(*balloons().back());
  wait(0.4);
  EXPECT_TRUE(balloons().empty());
}

TEST_F(TimerAlertTest, AHideAcrossARepeatedEndKeepsTheNewBalloon) {
  info(0).set(kSettingTimerRepeat, core::Value(true));
  ringRow(0);
  TimerAlertView* old = cell(0).alertView();
  ASSERT_NE(old, nullptr);
  wait(4.8);
  tap(*old);  // its 0.3 s hide runs across the next end at 10 s
  wait(0.35);
  ASSERT_EQ(balloons().size(), 1u);
  TimerAlertView* fresh = balloons().back();
  EXPECT_NE(fresh, old);
  EXPECT_EQ(cell(0).alertView(), fresh);
  wait(0.5);
  EXPECT_NEAR(scaleOf(*fresh), 1.0f, 1e-3);
  EXPECT_FALSE(fresh->isHidden());
  // The new end rings again after the touch stopped the old one.
  EXPECT_THAT(alarmEvents("Timer alarm 1.wav"), ElementsAre("play -1", "stop", "play -1"));
}

TEST_F(TimerAlertTest, PopsInWithABounceAndATouchMidwayShrinksItAway) {
  ringRow(0);
  TimerAlertView& balloon = *cell(0).alertView();
  wait(0.08);
  EXPECT_GT(scaleOf(balloon), 1.0f);
  tap(balloon);
  wait(0.15);
  EXPECT_LT(scaleOf(balloon), 1.0f);
  wait(0.3);
  EXPECT_TRUE(balloons().empty());
  EXPECT_EQ(cell(0).alertView(), nullptr);
}

}  // namespace
