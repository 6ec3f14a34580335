// The surface level's controller: builds the level's screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class SurfaceLevelView;

class SurfaceLevelViewController : public ui::ViewController {
 public:
  void loadView() override;
  // The view it made (owned by the view property), or nullptr before the first access.
  SurfaceLevelView* surfaceLevelView() const { return mSurfaceLevelView; }

 private:
  SurfaceLevelView* mSurfaceLevelView = nullptr;
};
