// The surface level's settings page: its headers and pickers, the slider that also rescales the
// stored bubble offsets, and the confirmed reset of both sides' calibration.
#include <cmath>
#include <numbers>

#include "App/SettingsKeys.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "LevelTestSupport.h"
#include "LevelTools/SurfaceLevelCalibration.h"
#include "LevelTools/SurfaceLevelSettingsView.h"
#include "LevelTools/SurfaceLevelView.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kClick = "soundfx/menu_item_rotated.wav";

// Every test starts with the app booted on the surface level, so `level()` reaches the live tool
// screen while `page` is its settings page. That lets a test compare what the slider stores with
// what the running level uses.
class SurfaceLevelSettingsViewTest : public leveltest::LevelSettingsPageTest<SurfaceLevelSettingsView> {
 protected:
  void SetUp() override { bootOn(kToolSurfaceLevel); }
  SurfaceLevelView* level() const { return toolView<SurfaceLevelView>(kToolSurfaceLevel); }
  // The slider position that stands for a sensitivity.
  static float sliderFor(float sensitivity) { return SurfaceLevelSettingsView::sliderValueForSensitivity(sensitivity); }
  // Writes the offsets straight into the global settings, past the calibration code, so that a
  // test can start from known numbers.
  void setBubbleOffsets(float lx, float ly, float rx, float ry) {
    gGlobalInfo.set(SurfaceLevelCalibration::kLeftX, core::Value(lx));
    gGlobalInfo.set(SurfaceLevelCalibration::kLeftY, core::Value(ly));
    gGlobalInfo.set(SurfaceLevelCalibration::kRightX, core::Value(rx));
    gGlobalInfo.set(SurfaceLevelCalibration::kRightY, core::Value(ry));
  }
  float stored(const char* key) const { return gGlobalInfo[key].floatValue(); }
};

TEST_F(SurfaceLevelSettingsViewTest, HeadersAndPickers) {
  const char* headers[] = {"Unit display", "Sensitivity", "Calibration", "Theme"};
  for (int section = 0; section < 4; ++section) {
    auto header = std::dynamic_pointer_cast<ui::Label>(
        page->tableViewViewForHeaderInSection(*page->settingsTable(), section));
    ASSERT_NE(header, nullptr) << section;
    EXPECT_EQ(header->text(), headers[section]);
  }
  struct Case {
    int section;
    int pickerType;
    const char* title;
  } cases[] = {{0, 15, "Unit"}, {3, 16, "Theme"}};
  for (const auto& c : cases) {
    // Emptied on each pass, so a size of 1 below means this row asked for exactly one picker.
    pickers.clear();
    audio().clearEvents();
    select(c.section);
    ASSERT_EQ(pickers.size(), 1u) << c.section;
    EXPECT_EQ(pickers[0]["pickerType"].intValue(), c.pickerType);
    EXPECT_EQ(pickers[0]["title"].stringValue(), c.title);
    // The picker rows play no click of their own, unlike the calibration row, which is expected to
    // give two.
    EXPECT_TRUE(effects(kClick).empty()) << c.section;
  }
  // The row's detail text follows the stored index: unit 2 reads "Gradian" and skin 0 reads
  // "Bubble".
  gGlobalInfo.set(kSettingSurfaceLevelUnit, core::Value(2));
  gGlobalInfo.set(kSettingSurfaceLevelSkin, core::Value(0));
  EXPECT_EQ(detail(0), "Gradian");
  EXPECT_EQ(detail(3), "Bubble");
}

TEST_F(SurfaceLevelSettingsViewTest, SliderStoresSensitivitySmoothingAndRescaledOffsets) {
  // The first move writes the four bubble offsets, as 0 where there were none.
  for (const char* key : {"LeftX", "LeftY", "RightX", "RightY"}) EXPECT_FALSE(gGlobalInfo.contains(key)) << key;
  slideTo(sliderFor(kPi / 2));
  for (const char* key : {"LeftX", "LeftY", "RightX", "RightY"}) {
    EXPECT_TRUE(gGlobalInfo.contains(key)) << key;
    EXPECT_EQ(stored(key), 0) << key;
    // The offsets have to be stored as 32-bit values, a property the equality with 0 above would
    // not reveal.
    EXPECT_TRUE(gGlobalInfo[key].is32Bit()) << key;
  }

  // π/2 → π/4 grows an offset by sin(π/2) / sin(π/4) = √2; back again gives it back.
  setBubbleOffsets(3, -4, 1.5f, 0.5f);
  // The slide above may already have been counted, so the single change expected below is measured
  // from here.
  const int before = changes;
  slideTo(sliderFor(kPi / 4));
  EXPECT_NEAR(stored(kSettingSurfaceLevelSensitivityFactor), kPi / 4, 1e-6);
  // The angle is taken as a share of the 87° between the slider's ends, then scaled by 0.29 and
  // raised by 0.01. For 45° that is 45 / 87 · 0.29 + 0.01 = 0.16.
  EXPECT_NEAR(stored(kSettingSurfaceLevelFilteringFactor), (kPi / 4) / (kPi / 2 - 3 * kPi / 180) * 0.29 + 0.01, 1e-6);
  // 3 becomes about 4.243 and -4 about -5.657: the sign is kept and only the size grows.
  EXPECT_NEAR(stored("LeftX"), 3 * std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(stored("LeftY"), -4 * std::sqrt(2.0f), 1e-4);
  EXPECT_EQ(changes, before + 1);
  // The new factor must also reach the filter of the level already on screen, not just the
  // settings.
  EXPECT_NEAR(level()->filter().filteringFactor(), stored(kSettingSurfaceLevelFilteringFactor), 1e-6);
  // The way back multiplies by sin(π/4) / sin(π/2), about 0.707, which cancels the growth up to
  // 32-bit rounding, hence the tolerance.
  slideTo(sliderFor(kPi / 2));
  const float expected[] = {3, -4, 1.5f, 0.5f};
  int i = 0;
  for (const char* key : {"LeftX", "LeftY", "RightX", "RightY"}) EXPECT_NEAR(stored(key), expected[i++], 1e-4) << key;

  // The slider's ends.
  slideTo(page->sensitivitySlider()->maximumValue());
  // The slider runs against the angle: its maximum is the smallest one, 3°, where the filter
  // factor is 3 / 87 · 0.29 + 0.01 = 0.02.
  EXPECT_NEAR(stored(kSettingSurfaceLevelSensitivityFactor), 3 * kPi / 180, 1e-6);
  EXPECT_NEAR(stored(kSettingSurfaceLevelFilteringFactor), 0.02, 1e-6);
  slideTo(page->sensitivitySlider()->minimumValue());
  // The minimum is the widest angle, 90°, and 90 / 87 · 0.29 + 0.01 gives 0.31.
  EXPECT_NEAR(stored(kSettingSurfaceLevelSensitivityFactor), kPi / 2, 1e-6);
  EXPECT_NEAR(stored(kSettingSurfaceLevelFilteringFactor), 0.31, 1e-6);
}

// Shows why the offsets are rescaled at all: the tilt stays put while the angle changes, so an
// offset left at its old size would no longer cancel it and the bubble would drift off the middle.
TEST_F(SurfaceLevelSettingsViewTest, ACalibratedBubbleStaysInTheMiddleAcrossASensitivityChange) {
  run("tilt 6 -4\nwait 6");
  level()->onCalibrate();
  wait(0.5);
  slideTo(sliderFor(20 * kPi / 180));
  wait(0.5);
  const gfx::Rect strip = level()->tiledBackgroundView()->bounds();
  EXPECT_NEAR(level()->bubbleView()->center().x, strip.midX(), 0.05);
  EXPECT_NEAR(level()->bubbleView()->center().y, strip.midY(), 0.05);
}

TEST_F(SurfaceLevelSettingsViewTest, AnUnusableStoredSensitivityLeavesTheOffsetsAlone) {
  setBubbleOffsets(3, -4, 1.5f, 0.5f);
  // The rescaling multiplies by the sine of the old angle. An old value of 0 would wipe the
  // offsets to 0 and NaN would turn them into NaN, so in both cases they must stay as they are.
  for (float old : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // Planted again on each pass, because a slide stores a new sensitivity over it.
    gGlobalInfo.set(kSettingSurfaceLevelSensitivityFactor, core::Value(old));
    slideTo(sliderFor(kPi / 4));
    EXPECT_EQ(stored("LeftX"), 3) << old;
    EXPECT_EQ(stored("RightY"), 0.5f) << old;
  }
}

TEST_F(SurfaceLevelSettingsViewTest, ResetAsksFirstThenZeroesBothSides) {
  // 0.25 is not zero and is exact in a float, so the checks can tell an untouched key from a reset
  // one by plain equality.
  for (const char* key : SurfaceLevelCalibration::resetKeys()) gGlobalInfo.set(key, core::Value(0.25f));
  audio().clearEvents();
  select(2);
  EXPECT_EQ(effects(kClick).size(), 2u);  // the row's click and the reset button's own
  answer(1);                               // "Cancel"
  for (const char* key : SurfaceLevelCalibration::resetKeys()) EXPECT_EQ(stored(key), 0.25f) << key;
  // Cancelling must not announce a change either; only the confirmed reset below counts as one.
  EXPECT_EQ(changes, 0);

  select(2);
  answer(0);  // "OK"
  for (const char* key : SurfaceLevelCalibration::resetKeys()) {
    EXPECT_EQ(stored(key), 0) << key;
    EXPECT_TRUE(gGlobalInfo[key].is32Bit()) << key;
  }
  EXPECT_EQ(changes, 1);
  // The level reads uncalibrated from its next sample.
  run("tilt 10 5\nwait 6");
  // With the offsets at zero the readout is the bare tilt with its sign turned, 10 giving "-10.0";
  // a leftover offset would shift it.
  EXPECT_EQ(level()->label(0, SurfaceLevelView::kValue)->text(), "-10.0");
}

}  // namespace
