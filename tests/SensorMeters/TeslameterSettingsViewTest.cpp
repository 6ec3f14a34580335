// The teslameter's settings page: the threshold field's clamps and texts in both units, the
// frequency slider storing the reciprocal, the alert switch's rows and the pickers its rows open.
#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "App/SettingsPageRegistry.h"
#include "Common/UICustomSlider.h"
#include "Common/UICustomSwitch.h"
#include "Common/UICustomTextField.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "SensorMeters/MeterTestSupport.h"
#include "SensorMeters/TeslameterSettingsView.h"

namespace metertest {
namespace {

// Builds the page through the registry and checks it against the shared settings in gGlobalInfo.
// The tests write a setting or work a control, then compare the stored value, the text on the row
// and the notifications posted. A control is fetched from the page only after cell() has asked for
// its row, and the returned cell is kept in held while the control is in use. Rows are addressed
// as section and row: unit at 0,0, frequency at 1,0, and the alert's switch, level and sound at
// 2,0 to 2,2.
class TeslameterSettingsViewTest : public MeterAppTest {
 protected:
  void SetUp() override {
    boot();
    // The cast gives null both when the registry makes nothing and when it makes a page of another
    // class, so the one assertion below covers both. A fatal failure in SetUp keeps the test body
    // from running on a null page.
    page = std::dynamic_pointer_cast<TeslameterSettingsView>(
        SettingsPageRegistry::shared().make("TeslameterSettingsView", gfx::Rect(0, 0, 375, 623)));
    ASSERT_NE(page, nullptr);
  }
  std::shared_ptr<ui::TableViewCell> cell(int section, int row) {
    return page->tableViewCellForRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(row, section));
  }
  // A missing row reads as "<no cell>" and a row without a detail label as an empty string, so a
  // failed comparison tells the two apart.
  std::string detail(int section, int row) {
    auto c = cell(section, row);
    if (!c) return "<no cell>";
    return c->detailTextLabel() ? c->detailTextLabel()->text() : "";
  }
  std::shared_ptr<TeslameterSettingsView> page;
};

TEST_F(TeslameterSettingsViewTest, TheThresholdFieldStoresMicroteslaWithinItsLimits) {
  int changes = 0;
  auto sub = core::NotificationCenter::defaultCenter().addObserver(kNotifyUpdateSettingsChanged,
                                                                    [&](const core::Notification&) { ++changes; });
  // Unit 0 is microtesla and unit 1 is milligauss, with 10 mG to 1 µT; stored is in microtesla
  // whichever unit was typed. For example, "250" in mG is 25 µT, which is raised to 30 and shown
  // again as 300 mG, while "2500 mG" is stored as 250 and shown as 2500.
  struct Case {
    std::int64_t unit;
    const char* typed;
    float stored;
    const char* shown;
  } cases[] = {
      {0, "25", 30, "30"},                 // raised to the minimum
      {1, "250", 30, "300"},               // 250 mG is below 300 mG
      {1, "1234567", 99999.9f, "999999"},  // cut to the largest value typed in mG
      {0, "1234567", 99999, "99999"},
      {0, "45.6", 45.6f, "46"},            // stored as typed, shown rounded
      {0, "abc", 30, "30"},
      {0, "nan", 30, "30"},                // never a NaN that would silence the alarm
      {0, "inf", 30, "30"},
      {0, "0x1p9", 30, "30"},
      {1, "2500 mG", 250, "2500"},         // the leading number
      {0, "", 30, "30"},
  };
  auto held = cell(2, 1);
  auto field = page->thresholdField();
  ASSERT_NE(field, nullptr);
  for (const auto& c : cases) {
    // The unit has to be set before editing ends, because that is when the typed text is converted
    // and written back to the field.
    gGlobalInfo.set(kSettingTeslameterUnit, core::Value(c.unit));
    field->setText(c.typed);
    // Taken after the unit is set, so the difference counts only what ending the edit posts.
    const int before = changes;
    page->textFieldDidEndEditing();
    EXPECT_FLOAT_EQ(gGlobalInfo[kSettingTeslameterAlertThreshold].floatValue(), c.stored) << c.typed;
    EXPECT_EQ(field->text(), c.shown) << c.typed;
    // One notification is expected for each edit, even when the stored value stays the same, as
    // with "abc" followed by "nan", which both leave 30.
    EXPECT_EQ(changes, before + 1) << c.typed;
  }
  // The row's title and number follow the unit when the page refreshes.
  gGlobalInfo.set(kSettingTeslameterUnit, core::Value(0));
  gGlobalInfo.set(kSettingTeslameterAlertThreshold, core::Value::real32(200));
  // The row is asked for again after each change made directly in the settings, and the field is
  // fetched anew with it. 200 µT then reads 200, and 2000 once the unit is mG.
  held = cell(2, 1);
  field = page->thresholdField();
  EXPECT_EQ(held->textLabel().text(), "Level (\xC2\xB5T)");
  EXPECT_EQ(field->text(), "200");
  gGlobalInfo.set(kSettingTeslameterUnit, core::Value(1));
  held = cell(2, 1);
  field = page->thresholdField();
  EXPECT_EQ(held->textLabel().text(), "Level (mG)");
  EXPECT_EQ(field->text(), "2000");
  // Editing lifts the page 155 points over the keyboard; ending it puts the page back.
  page->textFieldDidBeginEditing();
  // A negative ty moves the page up.
  EXPECT_FLOAT_EQ(static_cast<float>(page->transform().ty), -TeslameterSettingsView::kKeyboardLift);
  field->setText("120");
  page->textFieldDidEndEditing();
  EXPECT_FLOAT_EQ(static_cast<float>(page->transform().ty), 0);
  // At most 32 characters by typing; taking some away is always allowed.
  const std::string full(32, '1');
  field->setText(full);
  // The second argument is the whole text as it would become, not just the typed part: 33
  // characters are refused, and 31 are accepted although the field is full at 32.
  EXPECT_FALSE(field->shouldChangeText(*field, full + "2"));
  EXPECT_TRUE(field->shouldChangeText(*field, full.substr(1)));
  field->setText("12");
  EXPECT_TRUE(field->shouldChangeText(*field, "123"));
}

TEST_F(TeslameterSettingsViewTest, TheSliderStoresTheReciprocalOfItsHertz) {
  int stepChanges = 0;
  auto sub = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyTeslameterSensitivityChanged, [&](const core::Notification&) { ++stepChanges; });
  auto held = cell(1, 0);
  auto slider = page->sensitivitySlider();
  ASSERT_NE(slider, nullptr);
  // The slider works in hertz and the setting in seconds, so the stored 0.2 s appears as 1 / 0.2 =
  // 5.
  EXPECT_FLOAT_EQ(slider->value(), 5);  // 0.2 s
  EXPECT_EQ(page->frequencyText(), "5 Hz");
  struct Case {
    float hertz;
    const char* shown;
    // The interval comes from the exact slider value, not from the rounded text: 3.4 shows "3 Hz"
    // but stores 1 / 3.4, about 0.294 s, rather than 1 / 3. The 2.5 case fixes how a tie is shown,
    // as 2 and not 3.
    float seconds;
  } cases[] = {{3.4f, "3 Hz", 1 / 3.4f}, {2.5f, "2 Hz", 0.4f}, {2, "2 Hz", 0.5f}, {10, "10 Hz", 0.1f}};
  for (const auto& c : cases) {
    slider->setValue(c.hertz);
    // The value was set from code, so the test sends the event that a drag would send.
    slider->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
    EXPECT_EQ(page->frequencyText(), c.shown);
    EXPECT_FLOAT_EQ(gGlobalInfo[kSettingTeslameterSensitivity].floatValue(), c.seconds) << c.hertz;
  }
  EXPECT_NEAR(1 / 3.4, 0.294, 1e-3);
  // One notification for each of the four cases.
  EXPECT_EQ(stepChanges, 4);
  // A damaged stored interval shows the default frequency.
  gGlobalInfo.set(kSettingTeslameterSensitivity, core::Value(0));
  // Zero has no reciprocal, so the page must not divide by it when it fills the row.
  held = cell(1, 0);
  EXPECT_FLOAT_EQ(page->sensitivitySlider()->value(), 5);
  EXPECT_EQ(page->frequencyText(), "5 Hz");
}

TEST_F(TeslameterSettingsViewTest, TheAlertSwitchShowsThreeRowsOrOne) {
  int changes = 0;
  auto sub = core::NotificationCenter::defaultCenter().addObserver(kNotifyUpdateSettingsChanged,
                                                                    [&](const core::Notification&) { ++changes; });
  EXPECT_EQ(page->alertRows(), 3);
  EXPECT_EQ(detail(2, 2), "Sound 4");
  // The stored text and the shown text differ in case: "No sound" is the setting, "No Sound" the
  // label.
  gGlobalInfo.set(kSettingTeslameterAlertSound, core::Value("No sound"));
  EXPECT_EQ(detail(2, 2), "No Sound");
  auto held = cell(2, 0);
  auto toggle = page->alertSwitch();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn());
  toggle->setOn(false);
  // The setting, the row count and the notification are checked after this event, which stands for
  // the user's tap.
  toggle->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_FALSE(gGlobalInfo[kSettingTeslameterAlertEnable].boolValue());
  EXPECT_EQ(page->alertRows(), 1);
  // The table's own answer must agree with alertRows(), or the table would ask for rows that are
  // hidden.
  EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->settingsTable(), 2), 1);
  EXPECT_EQ(changes, 1);
  toggle->setOn(true);
  toggle->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_EQ(page->alertRows(), 3);
  EXPECT_EQ(changes, 2);
}

TEST_F(TeslameterSettingsViewTest, RowsShowTheUnitAndOpenTheirPickers) {
  EXPECT_EQ(detail(0, 0), "Micro Tesla (\xC2\xB5T)");
  gGlobalInfo.set(kSettingTeslameterUnit, core::Value(1));
  EXPECT_EQ(detail(0, 0), "Mili Gauss (mG)");
  std::vector<std::pair<long long, std::string>> opened;
  auto sub = core::NotificationCenter::defaultCenter().addObserver(kNotifyOpenUnitPicker, [&](const core::Notification& n) {
    // The pointer form of any_cast gives null for another payload type instead of throwing; such a
    // notification is left out of the list and the comparison at the end fails.
    const auto* v = std::any_cast<core::Value>(&n.object);
    if (v) opened.emplace_back((*v)["pickerType"].integerValue(), (*v)["title"].stringValue());
  });
  // All five rows are tapped, yet only the unit and sound rows may open a picker. The slider,
  // switch and level rows carry their own controls.
  for (auto [section, row] : {std::pair{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}) {
    cell(section, row);
    page->tableViewDidSelectRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(row, section));
  }
  const std::vector<std::pair<long long, std::string>> expected = {{29, "Unit"}, {30, "Alert Sound"}};
  // Comparing the whole list checks the order and also that the other three taps posted nothing.
  EXPECT_EQ(opened, expected);
}

}  // namespace
}  // namespace metertest
