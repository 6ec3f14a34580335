// The sound-level meter's controller: builds its screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class DecibelView;

class DecibelViewController : public ui::ViewController {
 public:
  void loadView() override;
  DecibelView* decibelView() const { return mDecibelView; }

 private:
  DecibelView* mDecibelView = nullptr;
};
