// The metronome's controller: builds the metronome's screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class MetronomeView;

class MetronomeViewController : public ui::ViewController {
 public:
  void loadView() override;
  MetronomeView* metronomeView() const { return mMetronomeView; }

 private:
  MetronomeView* mMetronomeView = nullptr;
};
