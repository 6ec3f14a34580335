// The surface level's controller: builds the level's screen on first use and hands itself to it.
#include "LevelTools/SurfaceLevelViewController.h"

#include "App/Dimens.h"
#include "LevelTools/SurfaceLevelView.h"

void SurfaceLevelViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<SurfaceLevelView>(
      gfx::Rect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)));
  view->setController(this);
  mSurfaceLevelView = view.get();
  setView(view);
}
