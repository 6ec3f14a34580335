// The drawn track of the settings slider: a filled part up to the value and an empty part after
// it, each with its end piece, cut from "settings_slider.png".
#pragma once

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/View.h"

class UISliderTrackView : public ui::View {
 public:
  struct Parts {
    gfx::Rect minHead, minBody, maxBody, maxHead;
  };

  void initWithFrame(const gfx::Rect& frame) override;
  virtual void initImages();
  // Redraws (the slider's value changed).
  virtual void updateTrack();
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  // Where the four pieces go for a track `width` wide with end pieces of widths `minHeadW` and
  // `maxHeadW` and the value at `fraction` (0…1; anything else counts as 0) of the way.
  static Parts layout(float width, float minHeadW, float maxHeadW, float fraction);
  // The slider's value as a fraction of its range: 0 when the range is empty or not a number.
  static float valueFraction(float value, float minimum, float maximum);

  const gfx::Image& minHead() const { return imgMinHead; }
  const gfx::Image& maxHead() const { return imgMaxHead; }

 private:
  gfx::Image imgMinHead;
  gfx::Image imgMinBody;
  gfx::Image imgMaxBody;
  gfx::Image imgMaxHead;
};
