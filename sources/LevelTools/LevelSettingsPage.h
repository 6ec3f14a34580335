// The bubble levels' settings page: the LED unit, the bubble's sensitivity (which also sets the
// smoothing), a confirmed reset of the calibration, and the theme; each level names its keys.
#pragma once

#include <cstdint>
#include <memory>

#include "Common/CustomAlertView.h"
#include "Common/UIView_Settings.h"

class UICustomSlider;

// What one level's page reads and writes.
struct LevelSettingsPageKeys {
  const char* unitHeader;
  const char* unitKey;
  const char* skinKey;
  const char* sensitivityKey;
  const char* filteringKey;
  std::int32_t unitPickerType;
  std::int32_t themePickerType;
  // The slider's most sensitive end, in degrees (the least sensitive is 90°).
  float minimumDegrees = 3;
  bool hasTheme = true;
  // Whether tapping the unit row clicks.
  bool unitRowClicks = false;
};

class LevelSettingsPage : public UIView_Settings, public CustomAlertViewDelegate {
 public:
  static constexpr int kSectionUnit = 0;
  static constexpr int kSectionSensitivity = 1;
  static constexpr int kSectionCalibration = 2;
  static constexpr int kSectionTheme = 3;

  // The sensitivity range of the slider, as the angles the slider's ends stand for.
  static float minimumSensitivity();  // rad(3): most sensitive
  static float maximumSensitivity();  // rad(90): least sensitive
  // The slider runs the other way round: its right end is the most sensitive setting.
  static float sliderValueForSensitivity(float sensitivity);
  static float sensitivityForSliderValue(float value);
  // The more sensitive the bubble, the heavier the smoothing: 0.02 at 3°, 0.31 at 90°.
  static float filteringFactorForSensitivity(float sensitivity);

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;
  void refreshData() override;

  int numberOfSectionsInTableView(ui::TableView& tableView) override { return mKeys.hasTheme ? 4 : 3; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  float tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  void onSensitivityFactorChanged(ui::Control& slider);
  void onResetCalibration();
  void alertView(CustomAlertView& alert, std::int32_t didDismissWithButtonIndex) override;
  // Zeroes the level's calibration, then announces the change.
  virtual void resetCalibration() = 0;

  std::shared_ptr<UICustomSlider> sensitivitySlider() const { return mSensitivityCtrl.lock(); }
  // This page's slider ends.
  float sliderMinimum() const;
  float sliderMaximum() const { return maximumSensitivity(); }

 protected:
  explicit LevelSettingsPage(const LevelSettingsPageKeys& keys) : mKeys(keys) {}
  // Runs before a new sensitivity is stored; oldExists tells whether one was stored before.
  virtual void sensitivityWillChange(float oldValue, bool oldExists, float newValue) {}

 private:
  std::shared_ptr<UITableViewCellCustom> makePickerRow(const ui::IndexPath& indexPath, const char* text, bool clicks);
  std::shared_ptr<UITableViewCellCustom> makeResetRow(ui::TableView& tableView, const ui::IndexPath& indexPath);
  void openPicker(std::int32_t type, const char* title);

  // Owned by its table cell; the table may let the cell go.
  std::weak_ptr<UICustomSlider> mSensitivityCtrl;
  LevelSettingsPageKeys mKeys;
};
