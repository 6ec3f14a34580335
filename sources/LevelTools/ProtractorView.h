// The protractor's screen: the drawn dial, a needle turned about the pivot with a dashed line
// along it, an LED read-out of the angle in two units, menu, info, lock and swap, typed entry on
// the number pad, help bubbles, and the turn between the two landscape sides.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Common/BaseView.h"
#include "Common/NumpadView.h"
#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Geometry.h"

class LedScreenView;
class LineView;
class TooltipView;

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class ProtractorView : public BaseView, public NumpadViewDelegate {
 public:
  static constexpr const char* kRotateAnimation = "ProtractorRotate";
  static constexpr const char* kTurnNeedleAnimation = "ProtractorNeedle";
  static constexpr double kRotateDuration = 0.5;
  static constexpr double kNeedleDuration = 0.5;
  static constexpr int kInfoButtonTag = 1357;
  static constexpr int kNeedleTipTag = 9981;
  static constexpr int kSwapTipTag = 9982;

  ~ProtractorView() override;

  void initWithFrame(const gfx::Rect& frame) override;
  void initInfo() override;
  void initSubviews() override;

  // ---- angle ----
  float calculateAngleFromPoint(gfx::Point point) const;
  void onTouchDown(gfx::Point point) override;
  void onTouchMove(gfx::Point point) override;
  void onTouchUp(gfx::Point point) override;
  void appendString(const std::string& key, std::string& text);
  void endEditingAngle();
  void onSwitch();

  // ---- screen ----
  void updateSettingsChanged();
  void updateToLabelsRad(float angle, float invAngle);
  void layoutLabels();
  void updateFontSize();
  void onMenu();
  void onInfo();
  void onToogleLock();
  void showHelp();
  void hideHelp();
  void relayoutHelp();
  bool showNumpadView();
  bool hideNumpadView();
  void beginEditting();
  void endEditing();
  void numpad(NumpadView& pad, const std::string& keycode) override;
  void numpadDidClosed() override;
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated);
  void onOrientationChanged();

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;

  // ---- state, for the shell and for checks ----
  float currentAngle() const { return mCurrentAngle; }
  float lastAngle() const { return mLastAngle; }
  bool isEditing() const { return mEditing; }
  bool isEditPrimary() const { return mEditPrimary; }
  const std::string& editText() const { return mEditText; }
  float handCenterRadius() const { return mHandCenterRadius; }
  float handCircleRadius() const { return mHandCircleRadius; }
  ui::View* layoutView() const { return mLayoutView.get(); }
  ui::ImageView* handView() const { return mHandView.get(); }
  LineView* lineView() const { return mLineView.get(); }
  ui::ImageView* dialView() const { return mProtractorView.get(); }
  LedScreenView* ledFrameView() const { return mLedFrameView.get(); }
  // [row][column]: row 0 primary, 1 secondary; column 0 unit, 1 value.
  ui::Label* label(int row, int column) const;
  ui::Button* menuButton() const { return mMenuButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* lockButton() const { return mLockButton.get(); }
  ui::Button* switchButton() const { return mSwitchButton.get(); }
  NumpadView* numpadView() const { return mNumpadView.get(); }

 private:
  std::shared_ptr<ui::Button> makeButton(const char* image, void (ProtractorView::*action)());
  void showAngle(float angle);
  void turnNeedle(float angle);
  float storedAngle() const;
  void cycleUnit(const char* key);
  // The needle bubble's arrow side and tip for an angle.
  std::pair<std::int32_t, gfx::Point> needleTip(float angle) const;
  std::pair<std::int32_t, gfx::Point> swapTip(bool rightSide) const;
  std::shared_ptr<TooltipView> addTip(int tag, const char* text, std::pair<std::int32_t, gfx::Point> where);
  TooltipView* tip(int tag) const;
  gfx::Rect labelFrame(int row, int column) const;
  void setEditColors();

  std::shared_ptr<ui::View> mLayoutView;
  std::shared_ptr<ui::ImageView> mHandView;
  std::shared_ptr<LineView> mLineView;
  std::shared_ptr<ui::ImageView> mProtractorView;
  gfx::Point mCurrentPoint;
  gfx::Point mDownPoint;
  float mCurrentAngle = 0;
  float mLastAngle = 0;
  std::shared_ptr<LedScreenView> mLedFrameView;
  std::array<std::array<std::shared_ptr<ui::Label>, 2>, 2> mLabelArray;
  std::shared_ptr<ui::Button> mInfoButton, mLockButton, mSwitchButton, mMenuButton;
  std::shared_ptr<NumpadView> mNumpadView;
  std::string mEditText;
  bool mEditPrimary = true;
  bool mFirstInput = false;
  // An edit runs from beginEditting to its one commit; keys of a closing pad find none.
  bool mEditing = false;
  // The touch went down where a drag can start from (unlocked, and the point has an angle).
  bool mHasDownPoint = false;
  float mHandCenterRadius = 0;
  float mHandCircleRadius = 0;

  std::array<core::Subscription, 4> mObservers;
};
