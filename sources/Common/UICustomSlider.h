// The settings pages' slider: the thumb and a drawn track from "settings_slider.png", and unless
// told otherwise the low and high sensitivity icons at its ends.
#pragma once

#include <memory>

#include "Common/UISliderTrackView.h"
#include "Platform/UI/Slider.h"

class UICustomSlider : public ui::Slider {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  virtual void initWithFrame(const gfx::Rect& frame, bool hideIcons);
  virtual void initImages();
  virtual void initSubviews();
  // The value-changed action: the track follows the thumb.
  virtual void updateSlideImages();

  UISliderTrackView* track() const { return trackView.get(); }
  bool iconsHidden() const { return hideIcons; }

  void layoutSubviews() override;

 protected:
  // A value set by the page moves the track too, not only a drag.
  void valueDidChange() override;

 private:
  void placeTrack();

  std::shared_ptr<UISliderTrackView> trackView;
  bool hideIcons = false;
};
