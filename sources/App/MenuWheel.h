// The rotary selector of the wheel menu: the turning icon face with a counter-turning gear, a
// fixed rim, pivot and OK button. Dragging turns it (snapping to the nearest item on release), a
// tap on an icon turns it there step by step, OK confirms the item at the top.
#pragma once

#include <memory>
#include <vector>

#include "App/KXPhaseInfo.h"
#include "App/MenuWheelOwner.h"
#include "App/MenuWheelTurn.h"
#include "Common/BaseView.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

class WheelView;

class MenuWheel : public BaseView, public ui::AnimationDelegate {
 public:
  static constexpr const char* kRotatePhaseStopped = "rotatePhaseStopped";
  static constexpr double kSnapDuration = 0.15;

  using BaseView::initWithFrame;
  // frame: in the menu; wheelRect: the wheel's own square, whose centre the face turns about.
  void initWithFrame(const gfx::Rect& frame, const gfx::Rect& wheelRect);

  int getCurrentItem() const { return mTurn.currentItem(); }
  void setAnimating(bool animating) { mAnimating = animating; }
  bool isAnimating() const { return mAnimating; }
  // At once to item 0 to 11; any other item changes nothing. `animated` has no effect.
  void rotateMenuToItem(int item, bool animated);
  void onOK();

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;

  // The wheel has no background picture of its own: its parts cover it.
  void drawRect(gfx::Canvas&, const gfx::Rect&) override {}

  void parseRotatePhaseWithAngle(float angle, int offset);
  void doAnimationPhases();
  void animationDidStop(const std::string& identifier, bool finished, void* context) override;

  // For the menu and the tests.
  float allAngle() const { return mTurn.allAngle(); }
  float originX() const { return mTurn.originX(); }
  float originY() const { return mTurn.originY(); }
  float outerRadius() const { return mOuterRadius; }
  float innerRadius() const { return mInnerRadius; }
  WheelView& face() const { return *mWheel; }
  ui::ImageView& gear() const { return *mWheelView; }
  ui::Button& okButton() const { return *mOKButton; }
  std::size_t pendingPhases() const { return mPhaseArray.size(); }

 private:
  void turnLayers(float angle);
  void postRotation(float angle, int item);
  MenuWheelOwner* owner() const;
  bool isOnWheel(const ui::TouchSet& touches) const;

  std::shared_ptr<ui::ImageView> mPivotView;
  std::shared_ptr<ui::ImageView> mWheelView;  // the gear
  std::shared_ptr<ui::ImageView> mWheelRim;
  std::shared_ptr<WheelView> mWheel;          // the icon face
  std::shared_ptr<ui::Button> mOKButton;
  gfx::Rect mWheelRect;
  float mOuterRadius = 0;
  float mInnerRadius = 0;
  bool mValidClick = false;
  bool mAnimating = false;
  std::vector<KXPhaseInfo> mPhaseArray;
  // Angles, crossings, preload band and current item.
  MenuWheelTurn mTurn;
  // The hand-over of OK to the menu, on the next turn.
  core::Timer mOKCall;
};
