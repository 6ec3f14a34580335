// The metronome's volume slider and its layout.
#include "TimeTools/MetronomeVolumeControl.h"

#include <cmath>

#include "Common/Extensions/ImageExtensions.h"

// Lays out an icon at each end, a groove behind them across the full width and a slider in the gap
// between, then reports where the thumb stands. Positions are computed once from the bounds, so
// the base initialiser has to run first.
void MetronomeVolumeControl::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  const float W = bounds().size.width;
  const float H = bounds().size.height;

  const gfx::Image minImage = loadImageWithName("metronome_volume_min.png");
  const gfx::Image maxImage = loadImageWithName("metronome_volume_max.png");
  const gfx::Size minSize = minImage.size();
  const gfx::Size maxSize = maxImage.size();
  mMinView = ui::allocate<ui::ImageView>();
  mMinView->initWithImage(ui::StretchableImage(minImage));
  // The extra 2 lifts the icon one unit above centre: with H = 40 and a height of 20, y is 9, not
  // 10.
  mMinView->setFrame(gfx::Rect(0, (H - minSize.height - 2) / 2, minSize.width, minSize.height));
  mMaxView = ui::allocate<ui::ImageView>();
  mMaxView->initWithImage(ui::StretchableImage(maxImage));
  mMaxView->setFrame(gfx::Rect(W - maxSize.width, (H - maxSize.height - 2) / 2, maxSize.width, maxSize.height));
  addSubview(mMinView);
  addSubview(mMaxView);

  // The track takes the icons' height, so the groove runs level with them.
  const float h = minSize.height;
  mTrackView = ui::make<NinePatchImageView>(gfx::Rect(0, (H - h - 2) / 2, W, h - 2));
  mTrackView->setImageName("metronome_volume_slider.png");
  mTrackView->setUserInteractionEnabled(false);
  addSubview(mTrackView);
  // Added after the icons, the groove would otherwise cover them.
  sendSubviewToBack(mTrackView.get());

  const gfx::Rect track = mTrackView->frame();
  // With W = 300 and icons 30 and 40 wide, the slider starts at 30 and is 230 wide, ending where
  // the right icon begins.
  mVolumeSlider = ui::make<ui::Slider>(
      gfx::Rect(track.origin.x + minSize.width, track.origin.y, track.size.width - minSize.width - maxSize.width, track.size.height));
  mVolumeSlider->setThumbImage(ui::StretchableImage(loadImageWithName("metronome_volume_nob.png")), ui::ControlStates::Normal);
  // Only the nine-patch groove shows: both track images are see-through.
  const ui::StretchableImage clear(createImage({10, 10}, gfx::Color::clear()));
  mVolumeSlider->setMinimumTrackImage(clear, ui::ControlStates::Normal);
  mVolumeSlider->setMaximumTrackImage(clear, ui::ControlStates::Normal);
  addSubview(mVolumeSlider);
}

// The result is in the coordinates of this control's parent, with the fraction cut off. A NaN or
// infinite position gives 0, since converting it to int is undefined.
int MetronomeVolumeControl::getThumbMidX() const {
  const ui::Slider& s = *mVolumeSlider;
  const gfx::Rect thumb = s.thumbRectForBounds(s.bounds(), s.trackRectForBounds(s.bounds()), s.value());
  const gfx::Point p = s.convertPointToView({thumb.midX(), thumb.maxY()}, superview());
  return std::isfinite(p.x) ? static_cast<int>(p.x) : 0;
}
