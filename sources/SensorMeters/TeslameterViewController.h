// The teslameter's controller: builds its screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class TeslameterView;

class TeslameterViewController : public ui::ViewController {
 public:
  void loadView() override;
  TeslameterView* teslameterView() const { return mTeslameterView; }

 private:
  TeslameterView* mTeslameterView = nullptr;
};
