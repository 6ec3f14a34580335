// The seismometer: the accelerometer, high-pass filtered, traced by a laser on creeping paper,
// recorded as CSV while an axis is on, with an alarm above a band and the recording mailed from
// the graph's action panel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Common/AccelerationRecord.h"
#include "Common/BaseView.h"
#include "Common/HoleScreenLayout.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/MotionManager.h"
#include "SensorMeters/CountDownClockView.h"
#include "SensorMeters/MeterExport.h"
#include "SensorMeters/SeismometerSampler.h"

// Joins sensor, screen, alarm and recording in one view. Readings pass through the sampler; once
// it has settled, each result goes to the graph, is checked against the alarm threshold, and moves
// the lamp and the paper, while the readings themselves go to the CSV through the exporter. Axis,
// alarm and frequency choices live in the global settings and are read again when needed, so the
// view keeps only passing state: locked, pen down, alarm armed. initWithFrame must run first,
// since it creates the exporter, the subviews and the motion manager in that order.
class AlarmLineView;
class GraphView;
class HoleScreenView;
class KXMultiStateButton;
class NinePatchImageView;
class OxyzView;

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class SeismometerView : public BaseView, public CountDownDelegate {
 public:
  static constexpr int kInfoButtonTag = 1357;
  static constexpr const char* kCsvName = "SeismometerData.csv";
  static constexpr const char* kArchiveName = "SeismometerData.zip";
  static constexpr const char* kAlarmFolder = "seismometer/seismometer_alarm";

  SeismometerView();
  ~SeismometerView() override;

  void initWithFrame(const gfx::Rect& frame) override;
  void initNotifications() override;
  void initInfo() override;
  void initSubviews() override;

  // ---- sampling ----
  void initAccelerometer();
  void startAccelerometer();
  void stopAccelerometer();
  void outputAccelerationData(double x, double y, double z);
  void updateAcceleration(const AccelerationRecord& sample);
  bool isSeismometerWriting() const;
  void startWriting();
  void stopWriting();
  void updateAxisButtonState();
  void toggleAxisX();
  void toggleAxisY();
  void toggleAxisZ();
  void onStartStop();
  void onToogleAlarm();
  void startCountdown();
  void stopCountdown();
  void countDownFinished() override;
  void countDownClicked() override;
  void onAlarm();
  void showAlarmBigButton();
  void hideAlarmBigButton();
  void updateSettingsChanged();
  void initDataFiles();
  void pause() override;
  void resume() override;

  // ---- screen ----
  void showAlarmLine(bool show);
  void moveGraph(const core::Value& offset);
  void showHelp();
  void hideHelp();
  void onInfo();
  void onMenu();

  // ---- export ----
  void openActionView();
  void closeActionView();
  void sendDataViaEmail();
  void showClearGraphConfirmView();

  // ---- state, for the shell and for checks ----
  bool isRunning() const { return !mIsLocked; }
  // Lags behind the axis buttons by the length of the beam's fade-in.
  bool isPenDown() const { return mMachineReady; }
  bool isAlarmArmed() const { return mAlarmReady; }
  // Null unless an arming countdown is on screen.
  CountDownClockView* countdown() const { return mClock.get(); }
  // Null unless the alarm has gone off and has not yet been dismissed.
  CountDownClockView* stopButton() const { return mStopButton.get(); }
  GraphView* graphView() const { return mGraphView.get(); }
  ui::View* paperView() const { return mPaperView.get(); }
  ui::View* layoutView() const { return mLayoutView.get(); }
  ui::ImageView* laserLamp() const { return mLaserLamp.get(); }
  ui::ImageView* laser() const { return mLaser.get(); }
  ui::Button* startStopButton() const { return mStartStopButton.get(); }
  ui::Button* alarmButton() const { return mAlarmButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* menuButton() const { return mMenuButton.get(); }
  // axis is 0, 1 or 2 for x, y or z. The index is not checked, so other values are out of bounds.
  KXMultiStateButton* axisButton(int axis) const { return mAxisButton[static_cast<std::size_t>(axis)].get(); }
  AlarmLineView* alarmLine() const { return mAlarmLine.get(); }
  OxyzView* oxyzView() const { return mOxyzView.get(); }
  HoleScreenView* holeView() const { return mHoleView.get(); }
  // Dereferences mExport, so it may be called only after initWithFrame.
  MeterExport& exporter() const { return *mExport; }
  const SeismometerSampler& sampler() const { return mSampler; }
  dev::MotionManager* motionManager() const { return motionManager_.get(); }
  int paperStartY() const { return PAPER_START_Y_POSITION; }
  int paperRepeatLength() const { return PAPER_REPEAT_LENGTH; }
  std::string startStopImageName() const { return mStartStopImage; }
  std::string alarmImageName() const { return mAlarmImage; }

 private:
  std::shared_ptr<ui::Button> makeButton(const std::string& image, void (SeismometerView::*action)());
  void setButtonImage(ui::Button& button, const std::string& image, std::string& remembered);
  std::shared_ptr<CountDownClockView> makeClock();
  void toggleAxis(const char* key);
  bool soundEnabled() const;

  // Declared first and therefore destroyed after the members below, which its handler uses; that
  // is why the destructor stops the updates explicitly.
  std::unique_ptr<dev::MotionManager> motionManager_;
  SeismometerSampler mSampler;
  // The pen is down: the beam has finished fading in and the lamp follows the samples.
  bool mMachineReady = false;
  // Separate from the alarm's enable setting: onAlarm does nothing until this is true, even with
  // the alarm switched on.
  bool mAlarmReady = false;
  // Two uses of one view class: mClock counts down to arming, mStopButton is never started and
  // waits for the tap that silences the alarm.
  std::shared_ptr<CountDownClockView> mClock;
  std::shared_ptr<CountDownClockView> mStopButton;
  std::shared_ptr<MeterExport> mExport;

  std::shared_ptr<ui::View> mLayoutView;
  std::shared_ptr<ui::View> mHeaderBarView;
  std::shared_ptr<ui::Button> mMenuButton;
  std::shared_ptr<ui::Button> mInfoButton;
  std::shared_ptr<ui::Button> mAlarmButton;
  std::shared_ptr<NinePatchImageView> mFrameView;
  std::shared_ptr<ui::Button> mStartStopButton;
  // In the order x, y, z, matching the settings keys in updateAxisButtonState.
  std::array<std::shared_ptr<KXMultiStateButton>, 3> mAxisButton;
  std::shared_ptr<HoleScreenView> mHoleView;
  std::shared_ptr<ui::View> mPaperView;
  std::shared_ptr<GraphView> mGraphView;
  std::shared_ptr<AlarmLineView> mAlarmLine;
  std::shared_ptr<OxyzView> mOxyzView;
  std::shared_ptr<ui::ImageView> mLaserLamp;
  // A subview of mLaserLamp, so only its alpha changes during use.
  std::shared_ptr<ui::ImageView> mLaser;
  // Set in initSubviews from the paper's tile. Without the tile picture the repeat length is 0.
  std::int32_t PAPER_START_Y_POSITION = 0;
  std::int32_t PAPER_REPEAT_LENGTH = 0;
  // File names of the pictures now on the two buttons, kept up to date by setButtonImage.
  std::string mStartStopImage;
  std::string mAlarmImage;
  // One slot for each notification in initNotifications; a further observer needs a larger array.
  std::array<core::Subscription, 6> mObservers;
};
