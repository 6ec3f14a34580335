// The metronome's tap-tempo button: from the fourth tap of a series on, every tap sets the tempo
// to the mean of the recent intervals, stores it and announces it.
#pragma once

#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"
#include "TimeTools/TapTempo.h"

class TapView : public ui::View {
 public:
  static constexpr const char* kImage = "metronome_button_tap.png";

  void initWithFrame(const gfx::Rect& frame) override;
  // The size of one face of the button image (the screen gives the view this size).
  static gfx::Size faceSize();

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override {}
  // A cancelled touch (an alert coming up) lets go of the face too, so it cannot stay pressed.
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

  // Stores the series' tempo, writes the settings file and tells the screen and the wheel.
  void processTap();

  ui::ImageView& fakeButton() const { return *mFakeButton; }
  const TapTempo& series() const { return mSeries; }

 private:
  std::shared_ptr<ui::ImageView> mFakeButton;
  TapTempo mSeries;
};
