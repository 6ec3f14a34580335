// The spirit level's controller: builds the level's screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class SpiritLevelView;

class SpiritLevelViewController : public ui::ViewController {
 public:
  void loadView() override;
  // The view it made (owned by the view property), or nullptr before the first access.
  SpiritLevelView* spiritLevelView() const { return mSpiritLevelView; }

 private:
  SpiritLevelView* mSpiritLevelView = nullptr;
};
