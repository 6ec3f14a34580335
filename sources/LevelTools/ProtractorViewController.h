// The protractor's controller: builds the landscape-sized screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class ProtractorView;

class ProtractorViewController : public ui::ViewController {
 public:
  void loadView() override;
  // The view it made (owned by the view property), or nullptr before the first access.
  ProtractorView* protractorView() const { return mProtractorView; }

 private:
  ProtractorView* mProtractorView = nullptr;
};
