// The seismometer's controller: builds its screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class SeismometerView;

class SeismometerViewController : public ui::ViewController {
 public:
  void loadView() override;
  SeismometerView* seismometerView() const { return mSeismometerView; }

 private:
  SeismometerView* mSeismometerView = nullptr;
};
