// The sound-level meter's controller.
#include "SensorMeters/DecibelViewController.h"

#include "App/Dimens.h"
#include "SensorMeters/DecibelView.h"

void DecibelViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::allocate<DecibelView>();
  // The controller is known before the screen is built, so the export can present on it.
  view->setController(this);
  view->initWithFrame(gfx::Rect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)));
  mDecibelView = view.get();
  setView(view);
}
