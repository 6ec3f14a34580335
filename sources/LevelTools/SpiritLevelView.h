// The spirit level's screen: a bar with a vial whose bubble follows the tilt along one axis, an LED
// read-out in four units, lock, calibration, help bubbles, and the turn to the landscape side the
// device is held on.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "LevelTools/LevelToolView.h"
#include "LevelTools/SpiritLevelCalibration.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AnimationDelegate.h"

class LedScreenView;
class UILabel_VerticalAlignmentSupported;

namespace ui {
class ImageView;
}  // namespace ui

class SpiritLevelView : public LevelToolView, public ui::AnimationDelegate {
 public:
  // The view animation that turns the content to a landscape side.
  static constexpr const char* kRotateAnimation = "SpiritLevelRotate";
  static constexpr double kRotateDuration = 0.5;
  static constexpr double kBubbleDuration = 0.1;

  ~SpiritLevelView() override;

  void initInfo() override;
  void initSubviews() override;

  // ---- measurement ----
  void updateBubbleWithAngle2(float a, float b, float c);
  void getCalibrationSettings();
  float getCalibrationWithAngle1(float a, float b, float c) const;
  void onCalibrate() override;
  void onCalibrateWithAngle1(float a, float b, float c);

  // ---- screen ----
  void loadSkin();
  void loadBubbles();
  void layoutLabels();
  void updateFontSize();
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated) override;
  void animationDidStop(const std::string& identifier, bool finished, void* context) override;
  void onTouchUp(gfx::Point point) override;
  void updateSettingsChanged() override;

  // ---- state, for the shell and for checks ----
  bool isRotating() const { return mRotating; }
  float displayAngle() const { return mDisplayAngle; }
  float bubbleRadius() const override;
  const std::array<float, 3>& angles() const { return mAngles; }
  const SpiritLevelCalibration& calibration() const { return mCalibration; }
  bool showsHalfBubble() const { return mShownBubble == 1; }

  ui::ImageView* bubbleView() const { return mBubbleView.get(); }
  ui::ImageView* bubbleBackground() const { return mBubbleBackground.get(); }
  LedScreenView* ledFrameView() const { return mLedFrameView.get(); }
  UILabel_VerticalAlignmentSupported* valueLabel() const { return mLabelArray[0].get(); }
  UILabel_VerticalAlignmentSupported* unitLabel() const { return mLabelArray[1].get(); }

 protected:
  const char* lastOrientationKey() const override;
  void updateBubble(float a, float b, float c) override { updateBubbleWithAngle2(a, b, c); }

 private:
  void showBubble(int index);

  // Subviews: owned by their superviews; these are extra references.
  std::shared_ptr<ui::ImageView> mBubbleBackground;
  std::shared_ptr<ui::ImageView> mRingView;
  std::shared_ptr<ui::ImageView> mIndicatorView;
  std::array<std::shared_ptr<ui::View>, 2> mPipeView;
  std::shared_ptr<ui::ImageView> mBubbleView;
  std::array<gfx::Image, 2> mBubbleImages;
  int mShownBubble = -1;
  std::shared_ptr<LedScreenView> mLedFrameView;
  std::array<std::shared_ptr<UILabel_VerticalAlignmentSupported>, 2> mLabelArray;

  std::array<float, 3> mAngles{0, 0, 0};
  float mDisplayAngle = 0;
  SpiritLevelCalibration mCalibration;
  bool mRotating = false;
};
