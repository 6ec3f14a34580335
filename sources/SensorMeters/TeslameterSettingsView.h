// The teslameter's settings page: the display unit, the update frequency (2 to 10 Hz, stored as
// seconds between readings) and the alert (switch, threshold field in the unit shown, sound).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Common/UIView_Settings.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Control.h"

class UICustomSlider;
class UICustomSwitch;
class UICustomTextField;

class TeslameterSettingsView : public UIView_Settings {
 public:
  static constexpr int kSectionUnit = 0;
  static constexpr int kSectionFrequency = 1;
  static constexpr int kSectionAlert = 2;
  static constexpr int kTitleTag = 1234;
  static constexpr std::size_t kMaxFieldLength = 32;
  static constexpr float kKeyboardLift = 155;

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;
  void refreshData() override;
  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 3; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  void onSensitivityFactorChanged(ui::Control& slider);
  void toogleAlert(ui::Control& toggle);
  void textFieldDidBeginEditing();
  void textFieldDidEndEditing();
  // Stores the threshold `t` µT and shows it in the unit on display.
  void onThresholdFactorChanged(float t);

  // "Sound 4.wav" reads "Sound 4", "No sound" reads "No Sound".
  static std::string soundName(const std::string& file);
  // "%.f Hz" of a slider value.
  static std::string frequencyTitle(float hertz);

  int alertRows() const { return sectionRows[kSectionAlert]; }
  std::shared_ptr<UICustomSlider> sensitivitySlider() const { return mSensitivityCtrl.lock(); }
  std::shared_ptr<UICustomSwitch> alertSwitch() const { return mThresholdToogle.lock(); }
  std::shared_ptr<UICustomTextField> thresholdField() const { return mThresholdEditor.lock(); }
  // The slider row's title ("5 Hz").
  std::string frequencyText() const;

 private:
  void setAlertRows();
  void openPicker(std::int32_t type, const char* title);
  void liftPage(bool lifted);

  // Owned by their table cells.
  std::weak_ptr<UICustomSwitch> mThresholdToogle;
  std::weak_ptr<UICustomSlider> mSensitivityCtrl;
  std::weak_ptr<UICustomTextField> mThresholdEditor;
  std::weak_ptr<ui::TableViewCell> mSliderCell;
  core::Subscription mAxisSettingObserver;
};
