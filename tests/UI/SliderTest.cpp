// The slider: its value within the range, the thumb's place on the track, dragging the thumb, and
// an empty or broken range.
#include <cmath>
#include <memory>

#include "Platform/UI/Slider.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

class SliderTest : public uitest::UiTest {
 protected:
  SliderTest() {
    window = ui::make<ui::Window>(gfx::Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    slider = ui::make<ui::Slider>(gfx::Rect(10, 100, 300, 40));
    window->addSubview(slider);
    slider->setMaximumValue(100);
    slider->addTarget(std::weak_ptr<const void>(), [this](ui::Control&) { values.push_back(slider->value()); },
                      ui::ControlEvent::ValueChanged);
  }
  gfx::Rect thumb() {
    const gfx::Rect b = slider->bounds();
    return slider->convertRectToView(slider->thumbRectForBounds(b, slider->trackRectForBounds(b), slider->value()), nullptr);
  }
  void drag(gfx::Point from, gfx::Point to) { fingerOn(*window).drag(from, to); }
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::Slider> slider;
  std::vector<float> values;
};

TEST_F(SliderTest, TheValueStaysInTheRangeAndSendsNothingWhenSet) {
  slider->setValue(150);
  EXPECT_EQ(slider->value(), 100);
  slider->setValue(-5);
  EXPECT_EQ(slider->value(), 0);
  slider->setValue(NAN);
  EXPECT_EQ(slider->value(), 0);
  slider->setValue(25);
  EXPECT_FLOAT_EQ(slider->fraction(), 0.25f);
  slider->setMaximumValue(10);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_TRUE(values.empty());
}

TEST_F(SliderTest, TheThumbTravelsTheTrackAndFollowsTheFinger) {
  const gfx::Rect track = slider->trackRectForBounds(slider->bounds());
  EXPECT_EQ(thumb().minX(), 10 + track.minX());
  slider->setValue(100);
  EXPECT_EQ(thumb().maxX(), 10 + track.maxX());
  slider->setValue(0);
  // A touch on the track away from the thumb does not move it.
  drag({250, 120}, {260, 120});
  EXPECT_TRUE(values.empty());
  // The thumb taken at its middle and moved to the track's middle.
  const gfx::Rect t = thumb();
  drag(t.center(), {10 + track.midX(), 120});
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(slider->value(), 50, 0.5);
  // Beyond the end the value stops at the maximum.
  drag(thumb().center(), {1000, 120});
  EXPECT_EQ(slider->value(), 100);
}

TEST_F(SliderTest, AnEmptyRangeGivesAFiniteThumbAndNoChanges) {
  slider->setMinimumValue(5);
  slider->setMaximumValue(5);
  EXPECT_EQ(slider->value(), 5);
  EXPECT_EQ(slider->fraction(), 0);
  const gfx::Rect t = thumb();
  EXPECT_TRUE(std::isfinite(t.origin.x) && std::isfinite(t.size.width));
  drag(t.center(), {300, 120});
  EXPECT_EQ(slider->value(), 5);
  EXPECT_TRUE(values.empty());
  // A minimum above the maximum pulls the maximum along.
  slider->setMinimumValue(8);
  EXPECT_EQ(slider->maximumValue(), 8);
  slider->setMinimumValue(INFINITY);
  EXPECT_EQ(slider->minimumValue(), 8);
}

}  // namespace
