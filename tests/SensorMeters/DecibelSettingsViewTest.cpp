// The sound-level meter's settings page: what its two sliders show for what is stored, and what
// they store and announce as they move.
#include <cmath>

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "App/SettingsPageRegistry.h"
#include "Common/UICustomSlider.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "SensorMeters/DecibelSettingsView.h"
#include "SensorMeters/MeterTestSupport.h"

namespace metertest {
namespace {

// Builds the settings page through the registry, as the app does by name, and checks both
// directions between its two sliders and the stored settings. Stored values reach a slider when
// its row is built, so shownFor() has to run before a slider is read or moved. In the other
// direction a slider's change event stores a float, updates the label in the row already built and
// posts an announcement. The first setting is kept as seconds between polls but shown as polls a
// second, so the page converts with 1 / value both ways.
class DecibelSettingsViewTest : public MeterAppTest {
 protected:
  void SetUp() override {
    boot();
    page = std::dynamic_pointer_cast<DecibelSettingsView>(
        SettingsPageRegistry::shared().make("DecibelSettingsView", gfx::Rect(0, 0, 375, 623)));
    ASSERT_NE(page, nullptr);
  }
  // The row as the table shows it, kept alive as the table keeps the cells it shows.
  std::string shownFor(int section) {
    // Asks for row 0 of the section, and each call replaces the kept cell with the newly returned
    // one.
    cells[section] = page->tableViewCellForRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(0, section));
    if (!cells[section]) return "<no cell>";
    auto* label = dynamic_cast<ui::Label*>(cells[section]->viewWithTag(DecibelSettingsView::kValueLabelTag));
    return label ? label->text() : "<no label>";
  }
  std::shared_ptr<DecibelSettingsView> page;
  std::shared_ptr<ui::TableViewCell> cells[2];
};

TEST_F(DecibelSettingsViewTest, SlidersShowWhatIsStoredHeldToTheirRanges) {
  EXPECT_EQ(page->numberOfSectionsInTableView(*page->settingsTable()), 2);
  struct Case {
    core::Value sensitivity, calibration;
    float frequency, offset;
    const char *frequencyText, *calibrationText;
  } cases[] = {
      {core::Value(0.1f), core::Value(0.0f), 10, 0, "10 Hz", "0.0 dB"},
      {core::Value(0.5f), core::Value(-10.0f), 2, -10, "2 Hz", "-10.0 dB"},
      {core::Value(0.25f), core::Value(2.36f), 4, 2.36f, "4 Hz", "2.4 dB"},
      // Damaged values show as the nearest end or the default, never a division by zero.
      {core::Value(0.0f), core::Value(std::nanf("")), 10, 0, "10 Hz", "0.0 dB"},
      {core::Value(30.0f), core::Value(1e9f), 2, 10, "2 Hz", "10.0 dB"},
      {core::Value("fast"), core::Value(-1e9f), 10, -10, "10 Hz", "-10.0 dB"},
  };
  // The stored interval is inverted and then held to 2 to 10: 0.25 s gives 4 Hz, while 30 s would
  // give 0.03 and shows as 2. Calibration is held to -10 to 10, and only its label is rounded:
  // 2.36 reads "2.4 dB" but the slider stays at 2.36.
  for (const auto& c : cases) {
    gGlobalInfo.set(kSettingDecibelSensitivity, c.sensitivity);
    gGlobalInfo.set(kSettingDecibelCalibration, c.calibration);
    EXPECT_EQ(shownFor(0), c.frequencyText);
    EXPECT_EQ(shownFor(1), c.calibrationText);
    EXPECT_NEAR(page->sensitivitySlider()->value(), c.frequency, 1e-4);
    EXPECT_NEAR(page->calibrationSlider()->value(), c.offset, 1e-4);
  }
  EXPECT_EQ(shownFor(0), "10 Hz");
  EXPECT_EQ(page->sensitivitySlider()->minimumValue(), 2);
  EXPECT_EQ(page->sensitivitySlider()->maximumValue(), 10);
  EXPECT_EQ(page->calibrationSlider()->minimumValue(), -10);
  EXPECT_EQ(page->calibrationSlider()->maximumValue(), 10);
}

TEST_F(DecibelSettingsViewTest, MovingASliderStoresAFloatAndAnnouncesIt) {
  int sensitivity = 0, calibration = 0;
  auto& center = core::NotificationCenter::defaultCenter();
  auto a = center.addObserver(kNotifyDecibelSensitivityChanged, [&](const core::Notification&) { ++sensitivity; });
  auto b = center.addObserver(kNotifyDecibelCalibrationChanged, [&](const core::Notification&) { ++calibration; });
  // Called for their effect: building the rows creates the sliders and cells that the loop below
  // uses.
  shownFor(0);
  shownFor(1);
  struct Case {
    int section;
    float value;
    const char* key;
    double stored;
    const char* shown;
  } cases[] = {
      {0, 7.3f, kSettingDecibelSensitivity, 1 / 7.3, "7 Hz"},
      {0, 2, kSettingDecibelSensitivity, 0.5, "2 Hz"},
      {0, 10, kSettingDecibelSensitivity, 0.1, "10 Hz"},
      {1, -10, kSettingDecibelCalibration, -10, "-10.0 dB"},
      {1, 3.26f, kSettingDecibelCalibration, 3.26, "3.3 dB"},
  };
  for (const auto& c : cases) {
    auto slider = c.section == 0 ? page->sensitivitySlider() : page->calibrationSlider();
    slider->setValue(c.value);
    // Setting the value from code does not send the event a finger would, so the test sends it.
    // Storing and announcing hang on this event.
    slider->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
    const core::Value stored = gGlobalInfo[c.key];
    EXPECT_TRUE(stored.is32Bit()) << c.shown;  // a float, not rounded to the label
    // A slider at 7.3 stores 1 / 7.3, about 0.137, although its label reads "7 Hz". Storing the
    // rounded 7 would give about 0.143 and fail here.
    EXPECT_NEAR(stored.doubleValue(), c.stored, 1e-6) << c.shown;
    // Reads the cell built before the loop, so the label must have been changed in place, without
    // the table asking for the row again.
    auto* label = dynamic_cast<ui::Label*>(cells[c.section]->viewWithTag(DecibelSettingsView::kValueLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.shown);
  }
  // Three moves of the first slider and two of the second: each is announced once, and under its
  // own name only.
  EXPECT_EQ(sensitivity, 3);
  EXPECT_EQ(calibration, 2);
}

}  // namespace
}  // namespace metertest
