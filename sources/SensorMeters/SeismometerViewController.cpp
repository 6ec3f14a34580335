// The seismometer's controller.
#include "SensorMeters/SeismometerViewController.h"

#include "App/Dimens.h"
#include "SensorMeters/SeismometerView.h"

void SeismometerViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::allocate<SeismometerView>();
  // The controller is known before the screen is built, so the export can present on it.
  view->setController(this);
  view->initWithFrame(gfx::Rect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)));
  mSeismometerView = view.get();
  setView(view);
}
