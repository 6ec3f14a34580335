// The surface level's screen: a round vial whose bubble follows the tilt in two directions, X and
// Y on a two-row LED read-out, lock, calibration per side, help bubbles, and the turn to the
// landscape side the device is held on.
#pragma once

#include <array>
#include <memory>

#include "App/ToolRegistry.h"
#include "Common/BaseView.h"
#include "LevelTools/AccelerometerTool.h"
#include "LevelTools/AccelerometerToolFilter.h"
#include "LevelTools/LevelToolScreen.h"
#include "LevelTools/SurfaceLevelMeasurement.h"
#include "Platform/Core/NotificationCenter.h"

class LedScreenView;

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class SurfaceLevelView : public BaseView, public ToolTimerOwner {
 public:
  static constexpr double kRotateDuration = 0.5;
  static constexpr double kBubbleDuration = 0.1;
  static constexpr int kInfoButtonTag = LevelToolScreen::kInfoButtonTag;
  // The LED's rows and, per row, its labels.
  enum LabelColumn { kCaption = 0, kValue = 1, kUnit = 2 };

  SurfaceLevelView();
  ~SurfaceLevelView() override;

  void initWithFrame(const gfx::Rect& frame) override;
  void initInfo() override;
  void initSubviews() override;

  // ---- measurement ----
  void initAccelerometer();
  void startAccelerometer();
  void stopAccelerometer();
  void outputAccelerationData(double x, double y, double z);
  float getAngleWithAcceleration(double x, double y, double z, int axis);
  void updateBubbleWithAngle1(float a, float b, float c);
  void onCalibrate();
  // A beep timer fired: plays at most one beep; answers r for the next interval.
  float timerFired();
  void stopTimer() override;
  void pause() override;
  void resume() override;

  // ---- screen ----
  void loadSkin();
  void layoutLabels();
  void updateFontSize();
  void rotateViewToOrientation(int orientation, bool animated);
  void onOrientationChanged();
  void onToogleLock();
  void onTouchUp(gfx::Point point) override;
  void showHelp();
  void hideHelp();
  void onInfo();
  void onMenu();
  void updateSettingsChanged();

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;

  // ---- state, for the shell and for checks ----
  bool isAccelerometerActive() const { return mTool.isAccelerometerActive(); }
  bool isBeepChainRunning() const { return mTool.isBeepChainRunning(); }
  double nextBeepTime() const { return mTool.nextBeepTime(); }
  float bubbleDistance() const { return mR; }
  // Rm: how far the bubble's centre may move from the middle.
  float bubbleRadius() const;
  const AccelerometerToolFilter& filter() const { return mFilter; }
  const SurfaceLevelReading& lastReading() const { return mReading; }

  ui::View* layoutView() const { return mLayoutView.get(); }
  ui::View* tiledBackgroundView() const { return mTiledBackgroundView.get(); }
  ui::ImageView* bubbleView() const { return mBubbleView.get(); }
  ui::ImageView* surfaceBackground() const { return mSurfaceBackground.get(); }
  ui::ImageView* ringView() const { return mRingView.get(); }
  ui::ImageView* indicatorView() const { return mIndicatorView.get(); }
  LedScreenView* ledFrameView() const { return mLedFrameView.get(); }
  ui::Label* label(int row, LabelColumn column) const;
  ui::Button* menuButton() const { return mMenuButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* calibrateButton() const { return mCalibrateButton.get(); }
  ui::Button* lockButton() const { return mLockButton.get(); }

 private:
  LevelToolButtons buttons() const;
  void initLedScreen();

  // Subviews: owned by their superviews; these are extra references.
  std::shared_ptr<ui::View> mLayoutView;
  std::shared_ptr<ui::Button> mMenuButton, mInfoButton, mCalibrateButton, mLockButton;
  std::shared_ptr<ui::View> mTiledBackgroundView;
  std::shared_ptr<ui::View> mDitchView;
  std::shared_ptr<ui::ImageView> mBaseRimView;
  std::shared_ptr<ui::View> mUpperStripeHolesView, mLowerStripeHolesView;
  std::shared_ptr<ui::ImageView> mSurfaceBackground;
  std::shared_ptr<ui::ImageView> mRingView;
  std::array<std::shared_ptr<ui::View>, 2> mPipeView;
  std::shared_ptr<ui::ImageView> mBubbleView;
  std::shared_ptr<ui::ImageView> mIndicatorView;
  std::shared_ptr<LedScreenView> mLedFrameView;
  std::shared_ptr<ui::View> mLedContentView;
  std::array<std::array<std::shared_ptr<ui::Label>, 3>, 2> mLabelArray;

  // Measurement.
  AccelerometerToolFilter mFilter;
  LevelAngles mLastAngles;  // mAngleOxy, mAngleOzy, mAngleOzx
  float mAngleX = 0, mAngleY = 0, mAngleZ = 0;
  float mFx = 0, mFy = 0;
  float mR = 0;
  SurfaceLevelReading mReading;

  std::array<core::Subscription, 5> mObservers;
  // Last, so it goes first: no update or beep reaches a view being taken apart.
  AccelerometerTool mTool;
};
