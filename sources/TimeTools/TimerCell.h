// One timer of the timers screen: its name, its LED and its start/pause button in a framed row.
// The digits are dragged to set the duration, a swipe resets it, a tap opens the presets; at the
// end the timer's alarm rings, it may start again, and a balloon shows until it is touched. The
// session is saved on request and a running timer handed to the local notifications.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Common/BaseView.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/Value.h"
#include "TimeTools/CTimer.h"
#include "TimeTools/CTimerDelegate.h"
#include "TimeTools/TimerDurationListView.h"

class TimerAlertView;
class TimerLEDView;

namespace ui {
class Button;
}

class TimerCell : public BaseView, public CTimerDelegate, public TimerDurationListViewDelegate {
 public:
  static constexpr int kFirstTag = 4000;
  static constexpr const char* kBackgroundImage = "timer_cell_background_ninepatch.png";
  static constexpr const char* kDefaultMessage = "Timer done!";
  static constexpr const char* kNotificationAction = "More details";

  ~TimerCell() override;
  // The tag is 4000 + the timer's index from the top.
  void initWithFrame(const gfx::Rect& frame, int tag);
  void initSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  void onStartStop();
  // Stopped, at the default duration; a ringing alarm and a shown balloon stay.
  void reset();
  void switchTimerMode();
  // Detached: the timer counts on in wall-clock time but tells nobody; the alarm stops.
  void stopTimer();
  // Attached again; its pending notification goes, the timer being on the screen again.
  void resumeTimer();
  void saveSession();
  // The pending notification of this timer goes (the row is on the screen and attached).
  void cancelPendingNotification();
  void updateLED();
  void updateStartStopButtonState();

  void timerElapsedSeconds(CTimer& timer, double elapsedSeconds) override;
  void timerRemainedSeconds(CTimer& timer, double remainedSeconds) override;
  void timerDone(CTimer& timer) override;
  void showAlertWithIndex(std::int32_t index);
  // The balloon that finished hiding leaves; the field is cleared only when it named that one.
  void alertDidDismiss(TimerAlertView& alert);

  void openDurationListView();
  void closeDurationListView();
  void timerDurationListView(TimerDurationListView& list, const core::Value& didChangedValue) override;

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

  // The name drawn above the digits, for the dump.
  std::optional<std::string> shownText() const override;

  // ---- for the screen and for checks ----
  std::int32_t index() const { return tag() - kFirstTag; }
  bool isIndexInTable() const;
  ui::Button* startStopButton() const { return mStartStop.get(); }
  CTimer& timer() const { return *mTimer; }
  TimerLEDView& ledView() const { return *mLEDDigitViews; }
  TimerAlertView* alertView() const;
  TimerDurationListView* durationListView() const;
  std::int32_t editUnit() const { return mEditUnit; }
  const std::string& startStopImageName() const { return mStartStopImage; }
  // The seconds the default-duration setting stands for.
  double defaultDuration() const;

 private:
  const core::Value& info() const;
  // Where each unit's separator centre lies in the cell's points.
  std::array<float, 3> separatorCentres() const;
  void applyDuration(double seconds);

  std::shared_ptr<TimerLEDView> mLEDDigitViews;
  std::unique_ptr<CTimer> mTimer;
  gfx::Point mPointDown;
  NinePatchSizes mFrameContentSizes{0, 0, 0, 0};
  double mOriginInterval = 0;
  std::weak_ptr<TimerDurationListView> mDurationListView;
  std::int32_t mEditUnit = -1;
  std::weak_ptr<TimerAlertView> mAlertView;
  std::shared_ptr<ui::Button> mStartStop;
  std::string mStartStopImage;
  bool mTouchTracked = false;
};
