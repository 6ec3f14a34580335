// The plumb bob's controller: builds the plumb bob's screen on first use and hands itself to it.
#include "LevelTools/PlumbBobViewController.h"

#include "App/Dimens.h"
#include "LevelTools/PlumbBobView.h"

void PlumbBobViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<PlumbBobView>(
      gfx::Rect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)));
  view->setController(this);
  mPlumbBobView = view.get();
  setView(view);
}
