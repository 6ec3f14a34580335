// The ruler's controller: builds the landscape-sized screen on first use and hands itself to it.
#include "LevelTools/RulerViewController.h"

#include "App/Dimens.h"
#include "LevelTools/RulerView.h"

void RulerViewController::loadView() {
  if (isViewLoaded()) return;
  auto view = ui::make<RulerView>(gfx::Rect(0, 0, static_cast<float>(gScreenHeight), static_cast<float>(gScreenWidth)));
  view->setController(this);
  mRulerView = view.get();
  setView(view);
}
