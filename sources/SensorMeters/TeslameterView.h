// The teslameter: the magnetometer's raw field polled several times a second, shown on LEDs in µT
// or mG with its X, Y and Z, on a sliding scale and a 30-second graph; a red veil and an alarm
// from a threshold up; every live reading recorded as CSV and mailed from the graph's panel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/BaseView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/LocationManager.h"
#include "SensorMeters/MeterExport.h"

// The class holds these types only through shared pointers, so declarations are enough here; the
// source file that creates the views includes the definitions.
class DotHoleScreenView;
class FakeScrollView;
class HoleScreenView;
class LedScreenView;
class NinePatchImageView;
class TeslameterGraphView;
class TeslameterIndexView;
class ThresholdLineView;
class UILabel_VerticalAlignmentSupported;

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// Samples on a repeating timer: start() schedules displayData(), which reads the latest heading
// and feeds the readouts, alarm, shared history and recording. Two flags steer it: mUserRunning is
// what the user asked for, mIsRunning what is going on now. pause() and resume() change the second
// and respect the first.
class TeslameterView : public BaseView {
 public:
  static constexpr int kInfoButtonTag = 1357;
  static constexpr const char* kCsvName = "TeslameterData.csv";
  static constexpr const char* kArchiveName = "TeslameterData.zip";
  // Passed to playAlarmSound() together with the sound name from the settings.
  static constexpr const char* kAlarmFolder = "teslameter_alarm";
  // Shown while the meter is stopped, as the picture names the action a tap will take.
  static constexpr const char* kStartImage = "teslameter_button_start.png";
  static constexpr const char* kStopImage = "teslameter_button_stop.png";
  static constexpr const char* kUnsupportedMessage = "Your device does not have a magnetometer!";
  static constexpr const char* kLocationErrorMessage = "Your location could not be determined.";

  TeslameterView();
  ~TeslameterView() override;

  // Must be called before the other methods: the constructor builds nothing, and the views and the
  // export are null until then.
  void initWithFrame(const gfx::Rect& frame) override;
  void initNotifications() override;
  void initSubviews() override;

  // ---- sampling ----
  void initLocationManager();
  void start();
  void displayData();
  void onStartStop();
  void showAlertView();
  void hideAlertView();
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  // Acts only on a refusal of access, with an alert and an end to heading updates.
  void didFailWithError(int code);
  void initDataFiles();
  void updateSettingsChanged();
  void pause() override;
  void resume() override;

  // ---- graph and scale ----
  void showThresholdLine(bool show);
  void moveCaroView();

  // ---- screen ----
  void layoutLabels();
  // Writes NA into the readouts, unlike layoutLabels(), which only places the number and its unit.
  void updateLabels();
  void updateButtonState();
  void showHelp();
  void hideHelp();
  void bringTooltipToFront();
  void onOrientationChanged(const core::Notification& notification);
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated);
  void onInfo();
  void onMenu();

  // ---- export ----
  void openActionView();

  // ---- state, for the shell and for checks ----
  bool isRunning() const { return mIsRunning; }
  // Stays true through pause(), for example during an export; onStartStop() is what flips it.
  bool isUserRunning() const { return mUserRunning; }
  bool isMagnetometerAvailable() const { return mIsMagnetometerAvailable; }
  bool isAlarming() const;
  bool isTimerActive() const { return mTimer.isActive(); }
  // Zero until the first successful start(); pause() leaves the last value in place.
  double timerInterval() const { return mTimerInterval; }
  ui::View* layoutView() const { return mLayoutView.get(); }
  LedScreenView* ledFrameView() const { return mLedFrameView.get(); }
  HoleScreenView* graphLedScreen() const { return mGraphLedScreen.get(); }
  TeslameterGraphView* graphView() const { return mGraphView.get(); }
  TeslameterIndexView* indexView() const { return mIndexView.get(); }
  // Null while the alarm is switched off, or when the graph has no grid height to place the line
  // by.
  ThresholdLineView* thresholdLine() const { return mThresholdLine.get(); }
  FakeScrollView* fakeScrollView() const { return mFakeScrollView.get(); }
  ui::View* caroView() const { return mCaroView.get(); }
  // Null until the first alarm, and again once the alarm is switched off. A pointer that is not
  // null does not mean an alarm is on; ask isAlarming().
  ui::ImageView* alertView() const { return mAlertView.get(); }
  // Null on a device that has a magnetometer.
  ui::Label* unsupportedAlertLabel() const { return mUnsupportedAlertLabel.get(); }
  ui::Button* startStopButton() const { return mStartStopButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* menuButton() const { return mMenuButton.get(); }
  const ui::Label& xyzLabel(int i) const;
  const ui::Label& unitLabel() const;
  const ui::Label& valueLabel() const;
  const std::string& startStopImageName() const { return mStartStopImage; }
  // Null on a device without a magnetometer. The view keeps ownership.
  dev::LocationManager* locationManager() const { return mLocationManager.get(); }
  // Valid only after initWithFrame(), which creates the export.
  MeterExport& exporter() const { return *mExport; }

 private:
  std::shared_ptr<ui::Button> makeButton(const std::string& image, void (TeslameterView::*action)());
  bool soundEnabled() const;

  std::shared_ptr<ui::View> mLayoutView;
  std::shared_ptr<NinePatchImageView> mFrameView;
  std::shared_ptr<LedScreenView> mLedFrameView;
  std::shared_ptr<HoleScreenView> mGraphLedScreen;
  std::shared_ptr<ThresholdLineView> mThresholdLine;
  std::shared_ptr<TeslameterGraphView> mGraphView;
  std::shared_ptr<FakeScrollView> mFakeScrollView;
  std::shared_ptr<ui::View> mCaroView;
  std::shared_ptr<TeslameterIndexView> mIndexView;
  std::shared_ptr<DotHoleScreenView> mMeterLedScreen;
  std::shared_ptr<NinePatchImageView> mBottomLedScreen;
  std::shared_ptr<ui::View> mStripeView;
  std::shared_ptr<ui::View> mBottomDotBackgroundView;
  std::shared_ptr<ui::View> mCaroMaskView;
  std::shared_ptr<ui::Label> mUnsupportedAlertLabel;
  std::shared_ptr<ui::Button> mInfoButton;
  std::shared_ptr<ui::Button> mMenuButton;
  std::shared_ptr<ui::Button> mStartStopButton;
  std::shared_ptr<ui::ImageView> mAlertView;
  // In the order X, Y, Z.
  std::array<std::shared_ptr<UILabel_VerticalAlignmentSupported>, 3> mXYZLabels;
  // Element 0 is the unit, element 1 the number.
  std::array<std::shared_ptr<UILabel_VerticalAlignmentSupported>, 2> mLabelArray;

  std::unique_ptr<dev::LocationManager> mLocationManager;
  // Its callback captures this, so pause() and the destructor cancel it.
  core::Timer mTimer;
  double mTimerInterval = 0;
  // Set by start() and pause(); the start/stop picture follows it.
  bool mIsRunning = false;
  bool mUserRunning = true;
  bool mIsMagnetometerAvailable = false;
  // A reading has been on display since this view was built.
  bool mHasShownReading = false;
  std::string mStartStopImage;
  std::shared_ptr<MeterExport> mExport;
  // One for each notification in initNotifications(). As the last member it is destroyed first,
  // before the views its handlers use.
  std::array<core::Subscription, 5> mObservers;
};
