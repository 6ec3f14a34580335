// The teslameter's controller.
#include "SensorMeters/TeslameterViewController.h"

#include "App/Dimens.h"
#include "SensorMeters/TeslameterView.h"

void TeslameterViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::allocate<TeslameterView>();
  // The controller is known before the screen is built, so the export can present on it.
  view->setController(this);
  view->initWithFrame(gfx::Rect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)));
  mTeslameterView = view.get();
  setView(view);
}
