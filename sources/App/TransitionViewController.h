// The window's root controller and its full-screen container, whose subviews are the living
// tool's view, the menu and the settings screen's view.
#pragma once

#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

class TransitionView : public ui::View {};

class TransitionViewController : public ui::ViewController {
 public:
  void loadView() override;
  // The container, made on first access.
  TransitionView* getView();
  bool prefersStatusBarHidden() const { return true; }
};
