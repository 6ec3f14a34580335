// The metronome's controller.
#include "TimeTools/MetronomeViewController.h"

#include "App/Dimens.h"
#include "TimeTools/MetronomeView.h"

// Makes the full-screen view once and keeps a typed pointer to it; repeat calls return while a
// view is loaded.
void MetronomeViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<MetronomeView>(
      gfx::Rect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)));
  view->setController(this);
  mMetronomeView = view.get();
  setView(view);
}
