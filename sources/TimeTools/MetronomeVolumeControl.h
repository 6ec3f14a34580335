// The metronome's volume slider between a quiet and a loud icon on a nine-patch track. The screen
// binds the slider to the volume setting; the control itself reads and writes no settings.
#pragma once

#include <memory>

#include "Common/NinePatchImageView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/View.h"

class MetronomeVolumeControl : public ui::View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;

  ui::Slider& slider() const { return *mVolumeSlider; }
  // The middle of the thumb's bottom edge, as x in the superview's coordinates, truncated: where
  // the volume tooltip hangs.
  int getThumbMidX() const;

  ui::ImageView& minView() const { return *mMinView; }
  ui::ImageView& maxView() const { return *mMaxView; }
  NinePatchImageView& trackView() const { return *mTrackView; }

 private:
  std::shared_ptr<ui::ImageView> mMinView;
  std::shared_ptr<ui::ImageView> mMaxView;
  std::shared_ptr<NinePatchImageView> mTrackView;
  std::shared_ptr<ui::Slider> mVolumeSlider;
};
