// The timers' controller: builds the timers screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class TimerView;

class TimerViewController : public ui::ViewController {
 public:
  void loadView() override;
  // The view it made (owned by the view property), or nullptr before the first access.
  TimerView* timerView() const { return mTimerView; }

 private:
  TimerView* mTimerView = nullptr;
};
