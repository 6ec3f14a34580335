// The settings slider's pictures and track.
#include "Common/UICustomSlider.h"

#include <cmath>

#include "Common/Extensions/ImageExtensions.h"

// Assembles a slider whose visible track is a separate subview, while the platform's own track is
// given clear pictures. The icon flag is stored before initImages, which reads it, and the track
// view is created in initSubviews. Drags arrive through the value-changed target and other changes
// through valueDidChange; both end in updateSlideImages, which asks the track to redraw.
void UICustomSlider::initWithFrame(const gfx::Rect& frame) { initWithFrame(frame, false); }

void UICustomSlider::initWithFrame(const gfx::Rect& frame, bool hide) {
  ui::Slider::initWithFrame(frame);
  hideIcons = hide;
  initImages();
  initSubviews();
  addTarget(this, &UICustomSlider::updateSlideImages, ui::ControlEvent::ValueChanged);
}

void UICustomSlider::initImages() {
  const gfx::Image strip = loadImageWithName("settings_slider.png");
  if (!strip.isNull()) {
    const gfx::Size s = strip.size();
    // The thumb is the middle third of the strip: x 30 to 60 of a 90-point picture.
    setThumbImage(ui::StretchableImage(imageInRect(strip, {s.width / 3, 0, s.width / 3, s.height})),
                  ui::ControlStates::Normal);
  }
  // The track is drawn by the track view; the platform's own stays invisible.
  const gfx::Image clear = createImage({10, 10}, gfx::Color::clear());
  setMinimumTrackImage(ui::StretchableImage(clear), ui::ControlStates::Normal);
  setMaximumTrackImage(ui::StretchableImage(clear), ui::ControlStates::Normal);
  if (!hideIcons) {
    setMinimumValueImage(loadImageWithName("settings_slider_min_sensitivity.png"));
    setMaximumValueImage(loadImageWithName("settings_slider_max_sensitivity.png"));
  }
}

void UICustomSlider::initSubviews() {
  trackView = ui::allocate<UISliderTrackView>();
  trackView->initWithFrame(gfx::Rect::zero());
  placeTrack();
  addSubview(trackView);
}

void UICustomSlider::placeTrack() {
  // There is no track until initSubviews has run, so an earlier layout pass does nothing here.
  if (!trackView) return;
  const gfx::Rect b = bounds();
  const gfx::Rect track = trackRectForBounds(b);
  const float h = loadImageWithName("settings_slider.png").size().height;
  // Centred vertically on a whole point: height 40 with a 23-point strip gives 8.5, rounded to 9.
  trackView->setFrame({track.origin.x, std::round((b.size.height - h) / 2), track.size.width, h});
}

void UICustomSlider::layoutSubviews() {
  placeTrack();
  ui::Slider::layoutSubviews();
}

void UICustomSlider::updateSlideImages() {
  if (trackView) trackView->updateTrack();
}

void UICustomSlider::valueDidChange() { updateSlideImages(); }
