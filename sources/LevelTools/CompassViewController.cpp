// The compass's controller: builds the compass screen on first use and hands itself to it.
#include "LevelTools/CompassViewController.h"

#include "LevelTools/CompassView.h"
#include "Platform/UI/Screen.h"

void CompassViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<CompassView>(ui::Screen::main().bounds());
  view->setController(this);
  mCompassView = view.get();
  setView(view);
}
