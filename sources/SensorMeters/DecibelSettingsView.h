// The sound-level meter's settings page: the update frequency (2–10 Hz) and the calibration
// (−10…10 dB), each a slider that stores its setting while it moves and announces it.
#pragma once

#include <memory>
#include <string>

#include "Common/UIView_Settings.h"
#include "Platform/UI/Control.h"

class UICustomSlider;

class DecibelSettingsView : public UIView_Settings {
 public:
  static constexpr int kSectionSensitivity = 0;
  static constexpr int kSectionCalibration = 1;
  static constexpr int kValueLabelTag = 1234;
  static constexpr float kMinFrequency = 2, kMaxFrequency = 10;
  static constexpr float kMinCalibration = -10, kMaxCalibration = 10;

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;
  int numberOfSectionsInTableView(ui::TableView& tableView) override { return 2; }
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void onSensitivityFactorChanged(ui::Control& slider);
  void onCalibrationFactorChanged(ui::Control& slider);

  // "10 Hz", "-10.0 dB": the labels of a slider's value.
  static std::string frequencyText(float value);
  static std::string calibrationText(float value);

  std::shared_ptr<UICustomSlider> sensitivitySlider() const { return mSensitivityCtrl.lock(); }
  std::shared_ptr<UICustomSlider> calibrationSlider() const { return mCalibrationCtrl.lock(); }

 private:
  void showValue(ui::View& slider, const std::string& text);

  // Owned by their table cells.
  std::weak_ptr<UICustomSlider> mSensitivityCtrl;
  std::weak_ptr<UICustomSlider> mCalibrationCtrl;
};
