// The ruler's controller: builds the landscape-sized screen on first use and hands itself to it.
#pragma once

#include "Platform/UI/ViewController.h"

class RulerView;

class RulerViewController : public ui::ViewController {
 public:
  void loadView() override;
  RulerView* rulerView() const { return mRulerView; }

 private:
  RulerView* mRulerView = nullptr;
};
