// The metronome's rotary tempo dial: a fixed scale drawn once on the view, a wheel image turned
// above it by a finger (snapping to whole tempos, held at the dead stop) or animated to a tempo
// set elsewhere.
#pragma once

#include <memory>
#include <string>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

class MetronomeWheelView : public ui::View, public ui::AnimationDelegate {
 public:
  static constexpr const char* kWheelImage = "metronome_tempo_wheel.png";
  // A touch turns the wheel only when it starts this far from the centre (points, not scaled).
  static constexpr float kTouchInnerRadius = 40;
  static constexpr float kTouchOuterRadius = 112;

  void initWithFrame(const gfx::Rect& frame) override;

  static float getAngleFromBPM(int bpm);
  // Snaps, stores the tempo and the angle, writes the settings file and ticks when the tempo
  // changed and `playSound`; returns the rest angle in radians.
  float snapWithRad(float radians, bool andPlaySound);
  float snapWithRad(float radians);
  // Bearing in [0, 2π); nullopt at the centre.
  std::optional<float> getAngleFromPoint(gfx::Point p) const;
  // Turns the wheel to the stored tempo, over twelve o'clock in two phases when needed.
  void animationWheel();
  void phase2();

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override {}
  void animationDidStop(const std::string& identifier, bool finished, void* context) override;

  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  // Text along an arc about the canvas's origin; angles are screen angles in radians.
  static void drawString(const std::string& text, gfx::Canvas& canvas, float beginAngle, float endAngle, float radius,
                         bool clockwise, int alignment, const gfx::Font& font);

  // For the screen, tests and the view dump.
  ui::View& rotatingLayer() const { return *mSubView; }
  ui::ImageView& circleView() const { return *mCircleView; }
  float allAngle() const { return mAllAngle; }
  bool isTwoPhases() const { return mIsTwoPhases; }
  float phase2Duration() const { return mPhase2Duration; }
  float scaleFactor() const { return mScaleFixForiPhone4; }

 private:
  void initInfo();
  void initSubviews();
  int getMoveType(gfx::Point current, gfx::Point previous, float currentBearing);
  void turnLayerTo(float radians, double duration, const char* identifier);

  float mCenterX = 0, mCenterY = 0;
  std::shared_ptr<ui::View> mSubView;
  std::shared_ptr<ui::ImageView> mCircleView;
  float mScaleFixForiPhone4 = 1;
  float mAllAngle = 0;
  float mLastUseAngle = 0;
  float mLastAngle = 0;
  float mDownAngle = 0;
  float mMoveAngle = 0;
  int mRotatedCircle = 0;
  bool mCanTouch = false;
  int mPreBPM = 0;
  bool mIsTwoPhases = false;
  float mPhase2Duration = 0;
  core::Subscription mTapFinished;
};
