// The spirit level's settings page: the slider's inverted range and what it stores, the rows'
// texts and what tapping them does, and the confirmed reset of the calibration.
#include <any>
#include <cmath>
#include <numbers>

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "Common/CustomAlertView.h"
#include "Common/UICustomSlider.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "LevelTestSupport.h"
#include "LevelTools/SpiritLevelCalibration.h"
#include "LevelTools/SpiritLevelSettingsView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kClick = "soundfx/menu_item_rotated.wav";

// The tests rely on the base class for the open page, the helpers that slide, select and answer,
// and the running counts in changes and pickers.
class SpiritLevelSettingsViewTest : public leveltest::LevelSettingsPageTest<SpiritLevelSettingsView> {
 protected:
  void SetUp() override { bootOn(kToolSpiritLevel); }
};

// Slider and stored angle mirror each other: stored = 90° + 3° − slider value. The right end at
// 90° therefore stores 3°, and the left end at 3° stores 90°. One slide writes the smoothing
// factor along with the sensitivity.
TEST_F(SpiritLevelSettingsViewTest, SliderEndsStoreSensitivityAndSmoothing) {
  struct Case {
    float sliderValue;
    double sensitivity;
    double factor;
  } cases[] = {
      {SpiritLevelSettingsView::maximumSensitivity(), 3 * kPi / 180, 0.02},  // right end: most sensitive
      {SpiritLevelSettingsView::minimumSensitivity(), kPi / 2, 0.31},       // left end: least
  };
  for (const auto& c : cases) {
    // The count carries over from one case to the next, so each slide is measured against its own
    // starting value and must add exactly one.
    const int before = changes;
    slideTo(c.sliderValue);
    EXPECT_NEAR(gGlobalInfo[kSettingSpiritLevelSensitivityFactor].floatValue(), c.sensitivity, 1e-6);
    EXPECT_NEAR(gGlobalInfo[kSettingSpiritLevelFilteringFactor].floatValue(), c.factor, 1e-6);
    EXPECT_TRUE(gGlobalInfo[kSettingSpiritLevelSensitivityFactor].is32Bit());
    EXPECT_TRUE(gGlobalInfo[kSettingSpiritLevelFilteringFactor].is32Bit());
    EXPECT_EQ(changes, before + 1);
    // The live level takes the new smoothing at once.
    EXPECT_NEAR(level()->filter().filteringFactor(), c.factor, 1e-6);
  }
}

TEST_F(SpiritLevelSettingsViewTest, SliderShowsTheStoredSensitivityTheOtherWayRound) {
  // The default π/2 is the least sensitive: the slider's left end.
  ASSERT_NE(page->sensitivitySlider(), nullptr);
  EXPECT_NEAR(page->sensitivitySlider()->value(), page->sensitivitySlider()->minimumValue(), 1e-6);
  gGlobalInfo.set(kSettingSpiritLevelSensitivityFactor, core::Value(0.5f));
  // Opening the page again makes the slider take up the new setting. For a stored 0.5 rad it
  // should stand at 1.5708 + 0.0524 − 0.5 = 1.1232.
  openPage();
  const float expected = static_cast<float>(kPi / 2) + static_cast<float>(3 * kPi / 180) - 0.5f;
  ASSERT_NE(page->sensitivitySlider(), nullptr);
  EXPECT_NEAR(page->sensitivitySlider()->value(), expected, 1e-6);
}

TEST_F(SpiritLevelSettingsViewTest, RowsNameTheStoredChoices) {
  ASSERT_NE(cell(0), nullptr);
  ASSERT_NE(cell(3), nullptr);
  EXPECT_EQ(cell(0)->textLabel().text(), "Unit");
  EXPECT_EQ(cell(3)->textLabel().text(), "Background");
  struct Case {
    int unit, skin;
    const char *unitName, *skinName;
  } cases[] = {{0, 0, "Degree", "Bubble"}, {1, 1, "Radian", "Galaxy"}, {2, 1, "Gradian", "Galaxy"},
               {3, 0, "Slope", "Bubble"}, {9, -4, "", ""}};
  // The settings are written with the page left open, so the details must follow the stored values
  // without a reopening. The last case, unit 9 with skin −4, lies outside both lists and must give
  // empty texts.
  for (const auto& c : cases) {
    gGlobalInfo.set(kSettingSpiritLevelUnit, core::Value(c.unit));
    gGlobalInfo.set(kSettingSpiritLevelSkin, core::Value(c.skin));
    EXPECT_EQ(detail(0), c.unitName) << c.unit;
    EXPECT_EQ(detail(3), c.skinName) << c.skin;
  }
}

TEST_F(SpiritLevelSettingsViewTest, UnitAndThemeRowsOpenThePickerWithoutAClick) {
  struct Case {
    int section;
    int pickerType;
    const char* title;
  } cases[] = {{0, 17, "Unit"}, {3, 18, "Theme"}};
  for (const auto& c : cases) {
    // Both records are emptied for each row, so the single picker and the missing click belong to
    // this tap alone.
    pickers.clear();
    audio().clearEvents();
    select(c.section);
    ASSERT_EQ(pickers.size(), 1u) << c.section;
    EXPECT_EQ(pickers[0]["pickerType"].intValue(), c.pickerType);
    EXPECT_TRUE(pickers[0]["pickerType"].isInteger());
    EXPECT_EQ(pickers[0]["title"].stringValue(), c.title);
    EXPECT_TRUE(effects(kClick).empty()) << c.section;
  }
  // The slider's row does nothing.
  pickers.clear();
  select(1);
  EXPECT_TRUE(pickers.empty());
  // This covers the picker rows too: opening a picker does not count as a settings change.
  EXPECT_EQ(changes, 0);
}

TEST_F(SpiritLevelSettingsViewTest, ResetAsksFirstAndCancelChangesNothing) {
  // A value other than zero makes an unwanted reset visible, and 0.25 is exact in binary, so it
  // can be compared for equality below.
  for (const char* key : SpiritLevelCalibration::keys()) gGlobalInfo.set(key, core::Value(0.25f));
  audio().clearEvents();
  select(2);
  EXPECT_EQ(effects(kClick).size(), 2u);  // the row's click and the reset button's own
  answer(1);  // "Cancel"
  for (const char* key : SpiritLevelCalibration::keys()) EXPECT_EQ(gGlobalInfo[key].floatValue(), 0.25f) << key;
  EXPECT_EQ(changes, 0);
}

TEST_F(SpiritLevelSettingsViewTest, ResetOkZeroesAllEightSlotsAndTheLevelReadsUncalibrated) {
  run("tilt 4 0\nwait 6");
  level()->onCalibrate();
  wait(0.2);
  EXPECT_EQ(level()->valueLabel()->text(), "0.0");
  // Slots the calibration left at zero are filled by hand. Otherwise the zero check after the
  // reset would pass for a slot that the reset never touched.
  for (const char* key : SpiritLevelCalibration::keys()) {
    if (gGlobalInfo[key].floatValue() == 0) gGlobalInfo.set(key, core::Value(0.125f));
  }
  select(2);
  answer(0);  // "OK"
  for (const char* key : SpiritLevelCalibration::keys()) {
    EXPECT_TRUE(gGlobalInfo[key].is32Bit()) << key;
    EXPECT_EQ(gGlobalInfo[key].floatValue(), 0) << key;
  }
  // The whole reset counts as one change, not one for each slot, and the calibration before it
  // added none.
  EXPECT_EQ(changes, 1);
  wait(0.1);
  // The device is still tilted by 4°, so the reading goes from the calibrated 0.0 back to −4.0
  // once the offsets are gone.
  EXPECT_EQ(level()->valueLabel()->text(), "-4.0");
}

}  // namespace
