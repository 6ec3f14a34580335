// The timers' controller: builds the timers screen on first use and hands itself to it.
#include "TimeTools/TimerViewController.h"

#include "App/Dimens.h"
#include "TimeTools/TimerView.h"

void TimerViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<TimerView>(gfx::Rect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)));
  view->setController(this);
  mTimerView = view.get();
  setView(view);
}
