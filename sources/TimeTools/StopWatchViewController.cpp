// The stopwatch's controller: builds the stopwatch's screen on first use and hands itself to it.
#include "TimeTools/StopWatchViewController.h"

#include "App/Dimens.h"
#include "TimeTools/StopWatchView.h"

void StopWatchViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<StopWatchView>(
      gfx::Rect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)));
  view->setController(this);
  mStopWatchView = view.get();
  setView(view);
}
