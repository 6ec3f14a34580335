// The settings controls: the switch's strip and delayed report, the slider's drawn track (also
// with an empty range), and the text inputs that offer no edit menu.
#include <cmath>

#include "Common/UICustomSlider.h"
#include "Common/UICustomSwitch.h"
#include "Common/UICustomTextField.h"
#include "Common/UICustomTextView.h"
#include "Common/UISliderTrackView.h"
#include "Platform/UI/Pasteboard.h"
#include "SettingsTestSupport.h"

namespace settingstest {
namespace {

// Tests for NaN and infinity in all four numbers and also refuses a negative width. The height
// only has to be finite.
bool finite(const gfx::Rect& r) {
  return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
         std::isfinite(r.size.height) && r.size.width >= 0;
}

TEST(UISliderTrackViewTest, TheTrackFillsUpToTheValue) {
  // A track 200 wide with 9-point ends: A = 182, L = 164.
  struct Case {
    float f, minBodyW, maxBodyX;
  };
  // The two bodies share the 200 - 4 * 9 = 164 points between the ends. At 0.5 the filled one
  // takes 82 and the other starts at 18 + 82 = 100. The heads stay in place at any value.
  for (Case c : {Case{0, 0, 18}, Case{0.5f, 82, 100}, Case{1, 164, 182}}) {
    const auto p = UISliderTrackView::layout(200, 9, 9, c.f);
    EXPECT_EQ(p.minHead.origin.x, 9);
    EXPECT_EQ(p.minBody.origin.x, 18);
    EXPECT_FLOAT_EQ(p.minBody.size.width, c.minBodyW) << c.f;
    EXPECT_FLOAT_EQ(p.maxBody.origin.x, c.maxBodyX) << c.f;
    EXPECT_FLOAT_EQ(p.maxBody.size.width, 164 - c.minBodyW) << c.f;
    EXPECT_EQ(p.maxHead.origin.x, 182);
  }
}

TEST(UISliderTrackViewTest, AnEmptyOrBrokenRangeDrawsNoNaN) {
  // The arguments are value, minimum and maximum. With equal limits a plain division would be 0 /
  // 0, so the fraction is set to 0, as it is for reversed limits and a NaN value. A value above
  // the maximum gives 1.
  EXPECT_EQ(UISliderTrackView::valueFraction(3, 3, 3), 0);
  EXPECT_EQ(UISliderTrackView::valueFraction(1, 5, 2), 0);
  EXPECT_EQ(UISliderTrackView::valueFraction(NAN, 0, 1), 0);
  EXPECT_EQ(UISliderTrackView::valueFraction(2, 0, 1), 1);
  // The layout is also given bad fractions directly, so it must guard itself and cannot count on
  // valueFraction having run first.
  for (float f : {NAN, INFINITY, -1.0f, 2.0f}) {
    const auto p = UISliderTrackView::layout(200, 9, 9, f);
    for (const gfx::Rect& r : {p.minHead, p.minBody, p.maxBody, p.maxHead}) EXPECT_TRUE(finite(r)) << f;
  }
  // Narrower than its ends: no negative body.
  const auto narrow = UISliderTrackView::layout(20, 9, 9, 0.5f);
  EXPECT_GE(narrow.minBody.size.width, 0);
  EXPECT_GE(narrow.maxBody.size.width, 0);
}

class SettingsControlsTest : public SettingsTest {};

TEST_F(SettingsControlsTest, TheSliderSitsItsTrackOnThePlatformsTrack) {
  // The last argument leaves out the icons at the ends when it is true. They take room from the
  // track, which is why the plain slider below has a longer one.
  auto slider = ui::make<UICustomSlider>(gfx::Rect(20, 2, 300, 40), false);
  ASSERT_NE(slider->track(), nullptr);
  const gfx::Rect track = slider->trackRectForBounds(slider->bounds());
  EXPECT_EQ(slider->track()->frame().origin.x, track.origin.x);
  EXPECT_EQ(slider->track()->frame().size.width, track.size.width);
  const float h = loadImageWithName("settings_slider.png").size().height;
  // The drawn track is centred in the 40-point height and rounded to a whole point.
  EXPECT_EQ(slider->track()->frame().origin.y, std::round((40 - h) / 2));
  EXPECT_FALSE(slider->minimumValueImage().isNull());
  // Without the icons the track is longer.
  auto plain = ui::make<UICustomSlider>(gfx::Rect(20, 2, 300, 40), true);
  EXPECT_TRUE(plain->minimumValueImage().isNull());
  EXPECT_GT(plain->trackRectForBounds(plain->bounds()).size.width, track.size.width);
  // A value set by the page redraws the track; an empty range draws (without NaN).
  slider->setMaximumValue(10);
  // Draws first to clear the mark, so that the mark seen after setValue is due to that call.
  slider->track()->displayIfNeeded(2);
  slider->setValue(5);
  EXPECT_TRUE(slider->track()->needsDisplay());
  slider->setMinimumValue(2);
  slider->setMaximumValue(2);
  // The range is now just 2 to 2, so the 7 is clamped to 2.
  slider->setValue(7);
  EXPECT_EQ(slider->value(), 2);
  slider->track()->displayIfNeeded(2);
  const gfx::Rect thumb = slider->thumbRectForBounds(slider->bounds(), track, slider->value());
  EXPECT_TRUE(finite(thumb));
}

TEST_F(SettingsControlsTest, DraggingTheThumbReportsTheValue) {
  auto slider = ui::make<UICustomSlider>(gfx::Rect(20, 100, 300, 40), true);
  window->addSubview(slider);
  slider->setMinimumValue(0);
  slider->setMaximumValue(10);
  int changes = 0;
  slider->addTarget(std::weak_ptr<const void>(), [&](ui::Control&) { ++changes; }, ui::ControlEvent::ValueChanged);
  settle();
  // Finds the thumb at value 0 and converts it to window coordinates, since the touches are sent
  // to the window.
  const gfx::Rect thumb = slider->convertRectToView(
      slider->thumbRectForBounds(slider->bounds(), slider->trackRectForBounds(slider->bounds()), 0), nullptr);
  touch(ui::TouchPhase::Began, thumb.center());
  // 500 points is more than the slider's whole width, so the value has to stop at the maximum. The
  // touch ends at the same point and must not report a second change.
  touch(ui::TouchPhase::Moved, {thumb.midX() + 500, thumb.midY()});
  touch(ui::TouchPhase::Ended, {thumb.midX() + 500, thumb.midY()});
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(changes, 1);
}

TEST_F(SettingsControlsTest, TheSwitchSlidesItsStripAndReportsAfterTheSlide) {
  // The size passed in is ignored: the switch takes the size of its mask and keeps only the
  // position.
  auto sw = ui::make<UICustomSwitch>(gfx::Rect(40, 200, 999, 999));
  window->addSubview(sw);
  const gfx::Size mask = loadImageWithName("settings_switch_mask.png").size();
  EXPECT_EQ(sw->frame(), gfx::Rect(40, 200, mask.width, mask.height));
  // The strip is wider than the mask that shows it. Off puts it overhang points to the left, and
  // on puts it at 0.
  const float overhang = sw->stripView()->frame().size.width - mask.width;
  EXPECT_EQ(sw->stripView()->frame().origin.x, -overhang);
  int reports = 0;
  sw->addTarget(std::weak_ptr<const void>(), [&](ui::Control&) { ++reports; }, ui::ControlEvent::ValueChanged);
  // Setting the state from code moves the strip at once, without a report or a click, so a page
  // can fill in its switches without triggering its own handlers.
  sw->setOn(true);
  EXPECT_EQ(sw->stripView()->frame().origin.x, 0);
  settle();
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(clicks(), 0);
  tapView(*sw);
  EXPECT_FALSE(sw->isOn());
  // The state has already changed, but the report waits for the slide. Code that reads isOn in
  // between sees the new value early.
  EXPECT_EQ(reports, 0);
  advance(0.21);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(clicks(), 1);  // sound effects are on by default
  EXPECT_EQ(sw->stripView()->frame().origin.x, -overhang);
}

TEST_F(SettingsControlsTest, SettingsTextInputsShowNoEditMenu) {
  // With text on the pasteboard there is something to paste, so an absent menu is not just due to
  // an empty one.
  ui::Pasteboard::general().setString("pasted");
  auto plain = ui::make<ui::TextField>(gfx::Rect(20, 100, 300, 30));
  auto field = ui::make<UICustomTextField>(gfx::Rect(20, 200, 300, 30));
  auto view = ui::make<UICustomTextView>(gfx::Rect(20, 300, 300, 80));
  for (auto* f : {plain.get(), static_cast<ui::TextField*>(field.get())}) f->setText("Timer 1");
  view->setText("Timer done!");
  window->addSubview(plain);
  window->addSubview(field);
  window->addSubview(view);
  settle();
  auto longPress = [&](ui::View& v) {
    const gfx::Point p = v.convertRectToView(v.bounds(), nullptr).center();
    touch(ui::TouchPhase::Began, p);
    advance(0.6);
    touch(ui::TouchPhase::Ended, p);
  };
  // The plain field is the control: it proves that this long press does open a menu, which gives
  // the null results below their meaning.
  longPress(*plain);
  EXPECT_NE(plain->editMenu(), nullptr);  // the platform's own field offers its menu
  longPress(*field);
  EXPECT_EQ(field->editMenu(), nullptr);
  // Only the menu is suppressed. The same press still starts editing.
  EXPECT_TRUE(field->isEditing());
  longPress(*view);
  EXPECT_EQ(view->editMenu(), nullptr);
  // Refusing the actions one by one also covers ways of triggering them other than the menu.
  for (ui::EditAction a : ui::EditMenu::allActions()) {
    EXPECT_FALSE(field->canPerformAction(a, nullptr));
    EXPECT_FALSE(view->canPerformAction(a, nullptr));
  }
}

}  // namespace
}  // namespace settingstest
