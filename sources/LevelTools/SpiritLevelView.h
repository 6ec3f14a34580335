// The spirit level's screen: a bar with a vial whose bubble follows the tilt along one axis, an LED
// read-out in four units, lock, calibration, help bubbles, and the turn to the landscape side the
// device is held on.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "App/ToolRegistry.h"
#include "Common/BaseView.h"
#include "LevelTools/AccelerometerTool.h"
#include "LevelTools/AccelerometerToolFilter.h"
#include "LevelTools/LevelToolScreen.h"
#include "LevelTools/SpiritLevelCalibration.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AnimationDelegate.h"

class LedScreenView;
class UILabel_VerticalAlignmentSupported;

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class SpiritLevelView : public BaseView, public ToolTimerOwner, public ui::AnimationDelegate {
 public:
  // The view animation that turns the content to a landscape side.
  static constexpr const char* kRotateAnimation = "SpiritLevelRotate";
  static constexpr double kRotateDuration = 0.5;
  static constexpr double kBubbleDuration = 0.1;
  static constexpr int kInfoButtonTag = LevelToolScreen::kInfoButtonTag;

  SpiritLevelView();
  ~SpiritLevelView() override;

  void initWithFrame(const gfx::Rect& frame) override;
  void initInfo() override;
  void initSubviews() override;

  // ---- measurement ----
  void initAccelerometer();
  void startAccelerometer();
  void stopAccelerometer();
  void outputAccelerationData(double x, double y, double z);
  float getAngleWithAcceleration(double x, double y, double z, int axis);
  void updateBubbleWithAngle2(float a, float b, float c);
  void getCalibrationSettings();
  float getCalibrationWithAngle1(float a, float b, float c) const;
  void onCalibrate();
  void onCalibrateWithAngle1(float a, float b, float c);
  // A beep timer fired: plays at most one beep; answers r for the next interval.
  float timerFired();
  void stopTimer() override;
  void pause() override;
  void resume() override;

  // ---- screen ----
  void loadSkin();
  void loadBubbles();
  void layoutLabels();
  void updateFontSize();
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated);
  void onOrientationChanged();
  void animationDidStop(const std::string& identifier, bool finished, void* context) override;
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
  bool isRotating() const { return mRotating; }
  bool isAccelerometerActive() const { return mTool.isAccelerometerActive(); }
  bool isBeepChainRunning() const { return mTool.isBeepChainRunning(); }
  float displayAngle() const { return mDisplayAngle; }
  float bubbleDistance() const { return mR; }
  const std::array<float, 3>& angles() const { return mAngles; }
  const AccelerometerToolFilter& filter() const { return mFilter; }
  const SpiritLevelCalibration& calibration() const { return mCalibration; }
  bool showsHalfBubble() const { return mShownBubble == 1; }

  ui::View* layoutView() const { return mLayoutView.get(); }
  ui::View* tiledBackgroundView() const { return mTiledBackgroundView.get(); }
  ui::ImageView* bubbleView() const { return mBubbleView.get(); }
  ui::ImageView* bubbleBackground() const { return mBubbleBackground.get(); }
  LedScreenView* ledFrameView() const { return mLedFrameView.get(); }
  UILabel_VerticalAlignmentSupported* valueLabel() const { return mLabelArray[0].get(); }
  UILabel_VerticalAlignmentSupported* unitLabel() const { return mLabelArray[1].get(); }
  ui::Button* menuButton() const { return mMenuButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* calibrateButton() const { return mCalibrateButton.get(); }
  ui::Button* lockButton() const { return mLockButton.get(); }

 private:
  LevelToolButtons buttons() const;
  void setLockButtonImage();
  void showBubble(int index);

  // Subviews: owned by their superviews; these are extra references.
  std::shared_ptr<ui::View> mLayoutView;
  std::shared_ptr<ui::Button> mMenuButton, mInfoButton, mCalibrateButton, mLockButton;
  std::shared_ptr<ui::View> mTiledBackgroundView;
  std::shared_ptr<ui::View> mDitchView;
  std::shared_ptr<ui::ImageView> mBaseRimView;
  std::shared_ptr<ui::View> mUpperStripeHolesView, mLowerStripeHolesView;
  std::shared_ptr<ui::ImageView> mBubbleBackground;
  std::shared_ptr<ui::ImageView> mRingView;
  std::shared_ptr<ui::ImageView> mIndicatorView;
  std::array<std::shared_ptr<ui::View>, 2> mPipeView;
  std::shared_ptr<ui::ImageView> mBubbleView;
  std::array<gfx::Image, 2> mBubbleImages;
  int mShownBubble = -1;
  std::shared_ptr<LedScreenView> mLedFrameView;
  std::array<std::shared_ptr<UILabel_VerticalAlignmentSupported>, 2> mLabelArray;

  // Measurement.
  AccelerometerToolFilter mFilter;
  LevelAngles mLastAngles;  // mAngleOxy, mAngleOzy, mAngleOzx
  std::array<float, 3> mAngles{0, 0, 0};
  float mDisplayAngle = 0;
  SpiritLevelCalibration mCalibration;
  float mR = 0;
  bool mRotating = false;

  std::array<core::Subscription, 5> mObservers;
  // Last, so it goes first: no update or beep reaches a view being taken apart.
  AccelerometerTool mTool;
};
