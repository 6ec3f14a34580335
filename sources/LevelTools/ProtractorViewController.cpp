// The protractor's controller: builds the landscape-sized screen on first use and hands itself to it.
#include "LevelTools/ProtractorViewController.h"

#include "App/Dimens.h"
#include "LevelTools/ProtractorView.h"

void ProtractorViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<ProtractorView>(
      gfx::Rect(0, 0, static_cast<float>(gScreenHeight), static_cast<float>(gScreenWidth)));
  view->setController(this);
  mProtractorView = view.get();
  setView(view);
}
