// The camera mode's controller: it makes the camera screen as large as the main screen.
#pragma once

#include "Platform/UI/ViewController.h"

class DecibelCameraView;

class DecibelCameraViewController : public ui::ViewController {
 public:
  void loadView() override;
  DecibelCameraView* cameraView() const { return mDecibelCameraView; }

 private:
  DecibelCameraView* mDecibelCameraView = nullptr;
};
