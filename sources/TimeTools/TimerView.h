// The timers' screen: a column of timers under a row of buttons (the count down/up switch drawn
// as a small LED screen, reset all, info and menu), help, and the upside-down turn.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "App/TimerCellCount.h"
#include "App/ToolRegistry.h"
#include "Common/BaseView.h"
#include "Common/CustomAlertView.h"
#include "Platform/Core/NotificationCenter.h"

class NinePatchImageView;
class TimerCell;

namespace ui {
class Button;
}

class TimerView : public BaseView, public ToolSessionOwner, public CustomAlertViewDelegate {
 public:
  static constexpr const char* kRotateAnimation = "TimerRotate";
  static constexpr int kInfoButtonTag = 1357;
  static constexpr const char* kResetQuestion =
      "This will reset all the timers\nto their default values!\n\nDo you want to continue?";

  ~TimerView() override;
  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;

  // ---- the tool contract ----
  void saveSession() override;
  void pause() override { stopTimer(); }
  void stopTimer();
  void resume() override;
  void updateSettingsChanged();
  void showHelp();
  void hideHelp();
  void onOrientationChanged(const core::Notification& notification);
  void rotateViewToOrientation(core::DeviceOrientation orientation, bool animated);

  void onSwitchTimerMode();
  void onResetAllTimers();
  void alertView(CustomAlertView& alert, std::int32_t didDismissWithButtonIndex) override;
  void onInfo();
  void onMenu();

  // Touches on the background do nothing.
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override {}

  // ---- for checks ----
  // The rows (nullptr from the timer count on).
  TimerCell* timerCell(int index) const;
  int timerCount() const;
  NinePatchImageView& frameView() const { return *mFrameView; }
  ui::Button& switchModeTitleButton() const { return *mSwitchModeTitleButton; }
  ui::Button& resetButton() const { return *mResetButton; }
  ui::Button& infoButton() const { return *mInfoButton; }
  ui::Button& menuButton() const { return *mMenuButton; }
  CustomAlertView* resetAlert() const { return mResetAlert.lock().get(); }
  // The switch's title for the setting: "Count Down" or "Count Up".
  static std::string modeTitle();

 private:
  std::shared_ptr<ui::Button> makeButton(const std::string& image, void (TimerView::*action)());
  // Rows on the screen and attached: their pending notifications go.
  void onForeground();

  std::array<std::weak_ptr<TimerCell>, kMaxTimerCellCount> mTimerCell;
  std::weak_ptr<CustomAlertView> mResetAlert;
  std::shared_ptr<NinePatchImageView> mFrameView;
  std::shared_ptr<ui::Button> mSwitchModeTitleButton;
  std::shared_ptr<ui::Button> mResetButton;
  std::shared_ptr<ui::Button> mInfoButton;
  std::shared_ptr<ui::Button> mMenuButton;
  bool mPaused = false;
  std::array<core::Subscription, 6> mObservers;
};
