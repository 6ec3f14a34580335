// The plumb bob's screen, portrait only: a dark wall with a lamp whose light spot holds a red dot
// that follows the tilt away from the calibrated attitude, a bob swinging over a target on the
// floor, X and Y on a two-row LED, lock, lamp, calibration and help.
#pragma once

#include <array>
#include <memory>

#include "Common/AccelerationRecord.h"
#include "LevelTools/LevelToolView.h"
#include "LevelTools/PlumbBobCalibration.h"
#include "LevelTools/PlumbBobProjection.h"

class LedScreenView;
class NinePatchImageView;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class PlumbBobView : public LevelToolView {
 public:
  static constexpr double kSwingDuration = 0.1;
  static constexpr double kLightDuration = 0.3;
  enum LabelColumn { kCaption = 0, kValue = 1, kUnit = 2 };

  ~PlumbBobView() override;

  void initWithFrame(const gfx::Rect& frame) override;
  void initInfo() override;
  void initSubviews() override;

  // ---- measurement ----
  // One filter step per sample, then the projection.
  void outputAccelerationData(double x, double y, double z) override;
  void updateAcceleration(const AccelerationRecord& sample);
  void onCalibrate() override;
  bool saveCalibInfo();
  void loadCalibInfo();
  void resetCalibration();

  // ---- screen ----
  void layoutLabels();
  void updateFontSize();
  // The screen never turns; a device orientation only records what the next calibration keeps.
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) override {}
  void onOrientationChanged() override;
  void toggleLight();
  void onTouchUp(gfx::Point point) override;
  void showHelp() override;
  void updateSettingsChanged() override { updateFontSize(); }

  // ---- state, for checks ----
  float bubbleRadius() const override;
  const PlumbBobCalibration& calibration() const { return mCalibration; }
  const PlumbBobPlacement& lastPlacement() const { return mPlacement; }
  const AccelerationRecord& acceleration() const { return mAcceleration; }
  core::DeviceOrientation currentOrientation() const { return mCurrentOrientation; }
  float swingLength() const;
  ui::View* redDotContainer() const { return mRedDotContainer.get(); }
  ui::View* bobContainer() const { return mBobContainer.get(); }
  ui::ImageView* wallRedDotView() const { return mWallRedDotView.get(); }
  ui::ImageView* wallIndicatorView() const { return mWallIndicatorView.get(); }
  ui::ImageView* lampLightView() const { return mLampLightView.get(); }
  ui::ImageView* dockIndicatorView() const { return mDockIndicatorView.get(); }
  ui::Button* lampSwitch() const { return mLampSwitch.get(); }
  LedScreenView* ledFrameView() const { return mLedFrameView.get(); }
  ui::Label* label(int row, LabelColumn column) const;

 protected:
  const char* lockImageName(bool locked) const override;
  void updateBubble(float, float, float) override {}
  PlumbBobGeometry geometry() const;

 private:
  void initButtons();
  void initRoom();
  void initLedScreen();

  std::shared_ptr<NinePatchImageView> mFloorView;
  std::shared_ptr<ui::ImageView> mDockView, mLampLightView, mBoardView, mWallIndicatorView, mDockIndicatorView;
  std::shared_ptr<ui::ImageView> mWallRedDotView, mDockRedDotView, mBobView, mBobStringView;
  std::shared_ptr<ui::View> mRedDotContainer, mBobContainer;
  std::shared_ptr<ui::Button> mLampSwitch;
  std::shared_ptr<LedScreenView> mLedFrameView;
  std::shared_ptr<ui::View> mLedContentView;
  std::array<std::array<std::shared_ptr<ui::Label>, 3>, 2> mLabelArray;

  AccelerationRecord mAcceleration;  // the filter's state
  AccelerationRecord mAcc;           // the latest filtered sample, for calibration
  PlumbBobAngles mAngles;
  PlumbBobCalibration mCalibration = PlumbBobCalibration::defaults();
  core::DeviceOrientation mCurrentOrientation = core::DeviceOrientation::Portrait;
  float mFilteringFactor = 0.1f;
  PlumbBobPlacement mPlacement;
  core::Subscription mResetObserver;
};
