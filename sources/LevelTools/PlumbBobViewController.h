// The plumb bob's controller: builds the plumb bob's screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class PlumbBobView;

class PlumbBobViewController : public ui::ViewController {
 public:
  void loadView() override;
  // The view it made (owned by the view property), or nullptr before the first access.
  PlumbBobView* plumbBobView() const { return mPlumbBobView; }

 private:
  PlumbBobView* mPlumbBobView = nullptr;
};
