// What the bubble levels' screens share: the accelerometer with its filter and the proximity beep,
// the four corner buttons with lock, info and menu, the bar across the screen, the help bubbles,
// the observers, and the turn to a landscape side.
#pragma once

#include <array>
#include <memory>

#include "App/ToolRegistry.h"
#include "Common/BaseView.h"
#include "LevelTools/AccelerometerTool.h"
#include "LevelTools/AccelerometerToolFilter.h"
#include "LevelTools/LevelToolScreen.h"
#include "Platform/Core/NotificationCenter.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class LevelToolView : public BaseView, public ToolTimerOwner {
 public:
  static constexpr int kInfoButtonTag = LevelToolScreen::kInfoButtonTag;

  ~LevelToolView() override;

  // Observers, background and tag; the level's fields and screen; the stored side, untouched by
  // an animation; help; then the accelerometer and the first beep.
  void initWithFrame(const gfx::Rect& frame) override;

  // ---- measurement ----
  void initAccelerometer();
  void startAccelerometer();
  void stopAccelerometer();
  // One sample: three filter steps, then the bubble update with A, B, C.
  virtual void outputAccelerationData(double x, double y, double z);
  float getAngleWithAcceleration(double x, double y, double z, int axis);
  virtual void onCalibrate() = 0;
  // A beep timer fired: plays at most one beep; answers r for the next interval.
  float timerFired();
  void stopTimer() override;
  void pause() override;
  void resume() override;

  // ---- screen ----
  virtual void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) = 0;
  virtual void onOrientationChanged();
  void onToogleLock();
  virtual void showHelp();
  void hideHelp();
  void onInfo();
  void onMenu();
  virtual void updateSettingsChanged() = 0;

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
  // A tap on the layout view (the bar and the LED ignore touches) goes to onTouchUp.
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;

  // ---- state, for the shell and for checks ----
  bool isAccelerometerActive() const { return mTool.isAccelerometerActive(); }
  bool isBeepChainRunning() const { return mTool.isBeepChainRunning(); }
  double nextBeepTime() const { return mTool.nextBeepTime(); }
  float bubbleDistance() const { return mR; }
  const AccelerometerToolFilter& filter() const { return mFilter; }
  ui::View* layoutView() const { return mLayoutView.get(); }
  ui::View* tiledBackgroundView() const { return mTiledBackgroundView.get(); }
  ui::Button* menuButton() const { return mMenuButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* calibrateButton() const { return mCalibrateButton.get(); }
  ui::Button* lockButton() const { return mLockButton.get(); }

 protected:
  LevelToolView();

  // The side stored at the last turn, read at construction; none for a screen that never turns.
  virtual const char* lastOrientationKey() const { return nullptr; }
  // The lock button's picture for a state.
  virtual const char* lockImageName(bool locked) const { return LevelToolScreen::lockImageName(locked); }
  // The bubble update of the level, with the three angles of a sample.
  virtual void updateBubble(float a, float b, float c) = 0;
  // How far the bubble's centre may move from the middle; the beep's r is mR over it.
  virtual float bubbleRadius() const = 0;

  // The layout view over the whole view, the four buttons and the bar with its groove, rim and
  // holes (the stripe offset is a dimension key).
  void initLayoutButtonsAndStrip(const char* stripeOffsetKey);
  // The part of a turn both levels share: the view's bounds and quarter turn, the side taken and
  // stored, the layout view, the buttons and the bar re-placed. False (nothing done) for a side
  // that is not a landscape one.
  bool turnTo(core::DeviceOrientation orientation);
  // The LED tap: the click, the next unit under the key (after the last, or past it, the first).
  void cycleUnit(const char* unitKey);
  // The bubble update again from the last sample's angles (a unit change, also while locked).
  void redrawFromLastAngles();
  LevelToolButtons buttons() const;

  // Subviews: owned by their superviews; these are extra references.
  std::shared_ptr<ui::View> mLayoutView;
  std::shared_ptr<ui::Button> mMenuButton, mInfoButton, mCalibrateButton, mLockButton;
  std::shared_ptr<ui::View> mTiledBackgroundView;
  std::shared_ptr<ui::View> mDitchView;
  std::shared_ptr<ui::ImageView> mBaseRimView;
  std::shared_ptr<ui::View> mUpperStripeHolesView, mLowerStripeHolesView;

  AccelerometerToolFilter mFilter;
  LevelAngles mLastAngles;  // mAngleOxy, mAngleOzy, mAngleOzx
  float mR = 0;

 private:
  std::array<core::Subscription, 5> mObservers;
  // Last, so it goes first: no update or beep reaches a view being taken apart.
  AccelerometerTool mTool;
};
