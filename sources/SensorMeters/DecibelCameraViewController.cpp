// The camera screen made on first use, with this controller as its back reference.
#include "SensorMeters/DecibelCameraViewController.h"

#include "Platform/UI/Screen.h"
#include "SensorMeters/DecibelCameraView.h"

void DecibelCameraViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<DecibelCameraView>(ui::Screen::main().bounds());
  mDecibelCameraView = view.get();
  setView(view);
  view->setController(this);
}
