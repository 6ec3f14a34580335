// The surface level's screen: a round vial whose bubble follows the tilt in two directions, X and
// Y on a two-row LED read-out, lock, calibration per side, help bubbles, and the turn to the
// landscape side the device is held on.
#pragma once

#include <array>
#include <memory>

#include "LevelTools/LevelToolView.h"
#include "LevelTools/SurfaceLevelMeasurement.h"

class LedScreenView;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class SurfaceLevelView : public LevelToolView {
 public:
  static constexpr double kRotateDuration = 0.5;
  static constexpr double kBubbleDuration = 0.1;
  // Per LED row: caption, value, unit.
  enum LabelColumn { kCaption = 0, kValue = 1, kUnit = 2 };

  ~SurfaceLevelView() override;

  void initInfo() override;
  void initSubviews() override;

  // ---- measurement ----
  void updateBubbleWithAngle1(float a, float b, float c);
  void onCalibrate() override;

  // ---- screen ----
  void loadSkin();
  void layoutLabels();
  void updateFontSize();
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) override;
  void onTouchUp(gfx::Point point) override;
  void updateSettingsChanged() override;

  // ---- state, for checks ----
  float bubbleRadius() const override;
  const SurfaceLevelReading& lastReading() const { return mReading; }
  ui::ImageView* bubbleView() const { return mBubbleView.get(); }
  ui::ImageView* surfaceBackground() const { return mSurfaceBackground.get(); }
  ui::ImageView* ringView() const { return mRingView.get(); }
  ui::ImageView* indicatorView() const { return mIndicatorView.get(); }
  LedScreenView* ledFrameView() const { return mLedFrameView.get(); }
  ui::Label* label(int row, LabelColumn column) const;

 protected:
  const char* lastOrientationKey() const override;
  void updateBubble(float a, float b, float c) override { updateBubbleWithAngle1(a, b, c); }

 private:
  void initLedScreen();

  std::shared_ptr<ui::ImageView> mSurfaceBackground;
  std::shared_ptr<ui::ImageView> mRingView;
  std::array<std::shared_ptr<ui::View>, 2> mPipeView;
  std::shared_ptr<ui::ImageView> mBubbleView;
  std::shared_ptr<ui::ImageView> mIndicatorView;
  std::shared_ptr<LedScreenView> mLedFrameView;
  std::shared_ptr<ui::View> mLedContentView;
  std::array<std::array<std::shared_ptr<ui::Label>, 3>, 2> mLabelArray;

  float mAngleX = 0, mAngleY = 0, mAngleZ = 0;
  float mFx = 0, mFy = 0;
  SurfaceLevelReading mReading;
};
