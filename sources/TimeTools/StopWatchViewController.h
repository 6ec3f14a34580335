// The stopwatch's controller: builds the stopwatch's screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class StopWatchView;

class StopWatchViewController : public ui::ViewController {
 public:
  void loadView() override;
  // The view it made (owned by the view property), or nullptr before the first access.
  StopWatchView* stopWatchView() const { return mStopWatchView; }

 private:
  StopWatchView* mStopWatchView = nullptr;
};
