// The ruler's screen: an endless paging strip of true-size pages, a hand standing on it with a
// dashed line, two LED read-outs of the hand's length, lock, info, menu, swap, rotate and reset,
// typed entry on the number pad, help bubbles, and the turn between the two landscape sides.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/BaseView.h"
#include "Common/NumpadView.h"
#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Image.h"

class LedScreenView;
class LineView;
class RulerImageView;
class TooltipView;
class UILabel_VerticalAlignmentSupported;

namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui

// The strip's top edge in the layout view and its height (every page's height).
extern std::int32_t gRulerStripTop;
extern std::int32_t gRulerStripHeight;

class RulerView : public BaseView, public NumpadViewDelegate {
 public:
  static constexpr const char* kRotateAnimation = "RulerRotate";
  static constexpr const char* kMoveHandAnimation = "RulerHand";
  static constexpr double kRotateDuration = 0.5;
  static constexpr double kHandDuration = 0.5;
  static constexpr int kInfoButtonTag = 1357;
  static constexpr int kSwapButtonTag = 2000;
  static constexpr int kPageTagBase = 1000;
  static constexpr int kHandTipTag = 9981;

  ~RulerView() override;

  void initWithFrame(const gfx::Rect& frame) override;
  void initInfo() override;
  void initImages() override;
  void initSubviews() override;

  // ---- measurement ----
  void setTextLabels();
  void appendString(const std::string& key, std::string& text);
  void endEditingLength();
  std::string getMillimeterString() const;
  std::string getInchString() const;
  std::string getPixelString() const;
  std::string getPicaString() const;

  // ---- screen ----
  void layoutLabels();
  void updateSettingsChanged();
  void showHelp();
  void hideHelp();
  void relayoutHelp();
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated);
  void onOrientationChanged();

  // ---- strip and controls ----
  void preparePagesWithIndex(std::int32_t n);
  void clearPagesWithIndex(std::int32_t n);
  void scrollViewDidScroll(ui::ScrollView& scrollView);
  void onInfo();
  void onMenu();
  void onVSwitch();
  void onHSwitch();
  void onReset();
  void onToogleLock();
  bool showNumpadView();
  bool hideNumpadView();
  void beginEditting();
  void endEditing();
  void numpad(NumpadView& pad, const std::string& keycode) override;
  void numpadDidClosed() override;

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;

  // ---- state, for the shell and for checks ----
  std::int32_t currentPage() const { return mCurrentPage; }
  gfx::Point currentPoint() const { return mCurrentPoint; }
  std::int32_t lastPoint() const { return mLastPoint; }
  bool isEditing() const { return mEditing; }
  bool isEditPrimary() const { return mEditPrimary; }
  bool isRulerLocked() const;
  ui::View* layoutView() const { return mLayoutView.get(); }
  ui::ImageView* handView() const { return mHandView.get(); }
  LineView* lineView() const { return mLineView.get(); }
  ui::ScrollView* scrollView() const { return mScrollView.get(); }
  LedScreenView* ledFrameView(int screen) const;
  // [screen][column]: screen 0 primary, 1 secondary; column 0 value, 1 unit.
  UILabel_VerticalAlignmentSupported* label(int screen, int column) const;
  ui::Button* functionButton(int index) const;
  ui::Button* menuButton() const { return mMenuButton.get(); }
  ui::Button* infoButton() const { return mInfoButton.get(); }
  ui::Button* lockButton() const { return mLockButton.get(); }
  NumpadView* numpadView() const { return mNumpadView.get(); }
  RulerImageView* page(std::int32_t index) const;

 private:
  std::shared_ptr<ui::Button> makeButton(const char* image, void (RulerView::*action)(), gfx::Point origin);
  float pageWidth() const;
  float handPosition() const;
  void moveHand(float x, bool animated);
  void dragHand(const ui::Touch& touch);
  void cycleUnit(const char* key);
  void setEditColors();
  std::pair<std::int32_t, gfx::Point> handTip() const;
  void addTip(int tag, const char* text, std::int32_t anchor, float fraction, gfx::Point where);
  TooltipView* tip(int tag) const;
  void showPage(std::int32_t n);

  std::shared_ptr<ui::View> mLayoutView;
  std::array<std::shared_ptr<ui::Button>, 3> mFunctionButton;
  std::shared_ptr<ui::Button> mMenuButton, mLockButton;
  std::shared_ptr<LineView> mLineView;
  std::shared_ptr<ui::ScrollView> mScrollView;
  std::int32_t mCurrentPage = 0;
  gfx::Image mRulerBackgroundImage;
  std::shared_ptr<ui::ImageView> mHandView;
  gfx::Point mCurrentPoint;
  std::array<std::shared_ptr<LedScreenView>, 2> mLedFrameView;
  std::array<std::array<std::shared_ptr<UILabel_VerticalAlignmentSupported>, 2>, 2> mLabelArray;
  bool mByPassScrollDidStop = false;
  std::shared_ptr<ui::Button> mInfoButton;
  std::shared_ptr<NumpadView> mNumpadView;
  std::string mEditText;
  bool mEditPrimary = true;
  bool mFirstInput = false;
  // An edit runs from beginEditting to its one commit; keys of a closing pad find none.
  bool mEditing = false;
  // The strip is being rebuilt: its offset moves, but the page under the hand does not change.
  bool mRebuilding = false;
  std::int32_t mLastPoint = 0;

  std::array<core::Subscription, 4> mObservers;
};
