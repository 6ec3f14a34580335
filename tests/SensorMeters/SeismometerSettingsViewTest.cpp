// The seismometer's settings page: what each row shows for what is stored, the pickers its rows
// open, and the slider and switch writing the settings.
#include "App/SettingsKeys.h"
#include "App/SettingsPageRegistry.h"
#include "App/EventNames.h"
#include "Common/UICustomSlider.h"
#include "Common/UICustomSwitch.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "SensorMeters/MeterTestSupport.h"
#include "SensorMeters/SeismometerSettingsView.h"

namespace metertest {
namespace {

// Drives the settings page by calling its table methods directly, without tapping through the
// screen. The application is booted first, then the page is made by name through the registry.
// Values travel both ways through gGlobalInfo: a test stores one and reads the text of a newly
// requested cell, or changes a control and reads the stored value back. The slider and the switch
// are fetched from the page after their cells have been requested.
class SeismometerSettingsViewTest : public MeterAppTest {
 protected:
  void SetUp() override {
    boot();
    page = std::dynamic_pointer_cast<SeismometerSettingsView>(
        SettingsPageRegistry::shared().make("SeismometerSettingsView", gfx::Rect(0, 0, 375, 623)));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use page without
    // checking it.
    ASSERT_NE(page, nullptr);
  }
  std::string detail(int section, int row) {
    auto cell = page->tableViewCellForRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(row, section));
    // A missing cell gets its own text, so it can't be mistaken for a cell whose detail is empty.
    if (!cell) return "<no cell>";
    return cell->detailTextLabel() ? cell->detailTextLabel()->text() : "";
  }
  std::shared_ptr<SeismometerSettingsView> page;
};

TEST_F(SeismometerSettingsViewTest, RowsShowWhatIsStored) {
  // An unknown scale falls back to "Linear", but an unknown alarm level shows nothing. A level
  // stored as a float is read like an integer. The sound's name loses its extension and has each
  // word capitalised, so "BIG bell.wav" shows as "Big Bell".
  struct Case {
    const char* key;
    core::Value value;
    int section, row;
    const char* shown;
  } cases[] = {
      {kSettingSeismometerScaleType, core::Value(0), 0, 0, "Linear"},
      {kSettingSeismometerScaleType, core::Value(1), 0, 0, "Logarithmic"},
      {kSettingSeismometerScaleType, core::Value(7), 0, 0, "Linear"},
      {kSettingSeismometerAlarmLevel, core::Value(1.0f), 2, 0, "Medium"},
      {kSettingSeismometerAlarmLevel, core::Value(2), 2, 0, "Low"},
      {kSettingSeismometerAlarmLevel, core::Value(9), 2, 0, ""},
      {kSettingSeismometerAlarmSound, core::Value("alarm 3.wav"), 2, 1, "Alarm 3"},
      {kSettingSeismometerAlarmSound, core::Value("BIG bell.wav"), 2, 1, "Big Bell"},
  };
  for (const auto& c : cases) {
    gGlobalInfo.set(c.key, c.value);
    EXPECT_EQ(detail(c.section, c.row), c.shown) << c.key;
  }
  EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->settingsTable(), 2), 2);
  // Rows count from 0, so row 2 is the first one past the end of a section of two.
  EXPECT_EQ(detail(2, 2), "<no cell>");
}

TEST_F(SeismometerSettingsViewTest, PickerRowsOpenTheirPickers) {
  std::vector<std::pair<long long, std::string>> opened;
  auto sub = core::NotificationCenter::defaultCenter().addObserver(kNotifyOpenUnitPicker, [&](const core::Notification& n) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such a notification is skipped.
    const auto* v = std::any_cast<core::Value>(&n.object);
    if (v) opened.emplace_back((*v)["pickerType"].integerValue(), (*v)["title"].stringValue());
  });
  // Five rows are selected but three pickers are expected: the slider's row in section 1 and the
  // switch's row in section 3 open none. Comparing the whole list checks the order as well.
  for (auto [section, row] : {std::pair{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 0}}) {
    page->tableViewCellForRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(row, section));
    page->tableViewDidSelectRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(row, section));
  }
  const std::vector<std::pair<long long, std::string>> expected = {
      {20, "Graph Scale"}, {21, "Alarm Level"}, {22, "Alarm Sound"}};
  EXPECT_EQ(opened, expected);
}

TEST_F(SeismometerSettingsViewTest, SliderAndSwitchWriteTheSettings) {
  int changes = 0;
  auto sub = core::NotificationCenter::defaultCenter().addObserver(kNotifyUpdateSettingsChanged,
                                                                    [&](const core::Notification&) { ++changes; });
  // Stored before the cell is requested, because the slider's starting value is what is checked
  // below.
  gGlobalInfo.set(kSettingSeismometerFrequency, core::Value(std::nanf("")));
  // Held here as the table holds the cells it shows.
  auto sliderCell = page->tableViewCellForRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(0, 1));
  auto slider = page->frequencySlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->value(), 30);  // a damaged value shows the default
  EXPECT_FLOAT_EQ(slider->frame().minX(), 0);
  slider->setValue(72.5f);
  // The event is sent by hand, as no finger moves the slider here. Setting the value and sending
  // the event must together give exactly one announcement.
  slider->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_FLOAT_EQ(gGlobalInfo[kSettingSeismometerFrequency].floatValue(), 72.5f);
  EXPECT_EQ(changes, 1);

  // Starts from off, so the true read at the end can come from nothing but the switch.
  gGlobalInfo.set(kSettingSeismometerTimelineEnable, core::Value(false));
  auto switchCell = page->tableViewCellForRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(0, 3));
  auto toggle = page->timelineSwitch();
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isOn());
  toggle->setOn(true);
  toggle->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_TRUE(gGlobalInfo[kSettingSeismometerTimelineEnable].boolValue());
  EXPECT_EQ(changes, 1);  // the graph reads it at every drawing; no announcement
}

}  // namespace
}  // namespace metertest
