// The compass's controller: builds the compass screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class CompassView;

class CompassViewController : public ui::ViewController {
 public:
  void loadView() override;
  // The view it made (owned by the view property), or nullptr before the first access.
  CompassView* compassView() const { return mCompassView; }

 private:
  CompassView* mCompassView = nullptr;
};
