// The spirit level's controller: builds the level's screen on first use and hands itself to it.
#include "LevelTools/SpiritLevelViewController.h"

#include "App/Dimens.h"
#include "LevelTools/SpiritLevelView.h"

void SpiritLevelViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<SpiritLevelView>(
      gfx::Rect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight)));
  view->setController(this);
  mSpiritLevelView = view.get();
  setView(view);
}
