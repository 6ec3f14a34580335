// Value keeping, track geometry, thumb tracking and the default look of the slider.
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Screen.h"

namespace ui {

namespace {

// Turns a value within a range into a thumb position, and a finger position back into a value. The
// rect methods work out the geometry afresh from bounds, value, state and pictures, and placing,
// hit testing, dragging and drawing share them, so they agree. A drag runs from beginTracking
// through continueTracking to changeValue, which sends the event that setValue itself does not.
// The thumb is a subview moved by placeThumb, while the track and end pictures are drawn in
// drawRect. The fallback thumb picture is kept between calls and redrawn when the screen's scale
// changes.
gfx::Image defaultThumb() {
  static gfx::Image thumb;
  const float scale = Screen::main().scale();
  if (thumb.isNull() || thumb.scale() != scale) {
    const float s = Slider::kDefaultThumbSize;
    thumb = gfx::Canvas::makeImage({s, s}, scale, [s](gfx::Canvas& c) {
      c.setFillColor(gfx::Color::gray(0, 0.25f));
      c.fillEllipse({0.5f, 1.5f, s - 1, s - 2});
      c.setFillColor(gfx::Color::white());
      c.fillEllipse({1, 0.5f, s - 2, s - 2});
    });
  }
  return thumb;
}

bool finite(float v) { return std::isfinite(v); }

}  // namespace

void Slider::initWithFrame(const gfx::Rect& frame) {
  Control::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  mThumbView = make<ImageView>();
  addSubview(mThumbView);
  placeThumb();
}

// Tries the exact state, then Highlighted if the state includes it, then Normal. Null means the
// table has none of these; otherwise the pointer is into the table itself.
const StretchableImage* Slider::lookup(const std::map<ControlState, StretchableImage>& table, ControlState state) {
  auto it = table.find(state);
  if (it == table.end() && (state & ControlStates::Highlighted)) it = table.find(ControlStates::Highlighted);
  if (it == table.end()) it = table.find(ControlStates::Normal);
  return it == table.end() ? nullptr : &it->second;
}

float Slider::fraction() const {
  const float range = mMaximum - mMinimum;
  // Also catches a range that overflows: from -3e38 to 3e38 the difference is infinite, and the
  // fraction is 0.
  if (!(range > 0) || !finite(range)) return 0;
  return std::clamp((mValue - mMinimum) / range, 0.0f, 1.0f);
}

void Slider::setValue(float value, bool) {
  // Done before the clamp, which would let a NaN through. Infinity of either sign becomes the
  // minimum too.
  if (!finite(value)) value = mMinimum;
  value = std::clamp(value, mMinimum, std::max(mMinimum, mMaximum));
  // An unchanged value stops here, so valueDidChange runs for real changes only.
  if (value == mValue) return;
  mValue = value;
  placeThumb();
  setNeedsDisplay();
  valueDidChange();
}

void Slider::setMinimumValue(float value) {
  if (!finite(value)) return;
  mMinimum = value;
  // The new minimum pushes the maximum up: with a range of 0 to 1 and a value of 0.5, a minimum of
  // 2 makes all three 2.
  if (mMaximum < mMinimum) mMaximum = mMinimum;
  setValue(mValue);
  placeThumb();
  setNeedsDisplay();
}

void Slider::setMaximumValue(float value) {
  if (!finite(value)) return;
  mMaximum = value;
  if (mMinimum > mMaximum) mMinimum = mMaximum;
  setValue(mValue);
  // Needed although setValue places the thumb, because setValue returns early when the value still
  // fits. Raising the maximum from 1 to 4 with the value at 1 moves the thumb from the end to a
  // quarter of the way.
  placeThumb();
  setNeedsDisplay();
}

void Slider::setThumbImage(const StretchableImage& image, ControlState state) {
  mThumbImages[state] = image;
  placeThumb();
}

StretchableImage Slider::thumbImageForState(ControlState state) const {
  const StretchableImage* img = lookup(mThumbImages, state);
  return img ? *img : StretchableImage();
}

void Slider::setMinimumTrackImage(const StretchableImage& image, ControlState state) {
  mMinimumTrackImages[state] = image;
  setNeedsDisplay();
}

void Slider::setMaximumTrackImage(const StretchableImage& image, ControlState state) {
  mMaximumTrackImages[state] = image;
  setNeedsDisplay();
}

void Slider::setMinimumValueImage(const gfx::Image& image) {
  mMinimumValueImage = image;
  placeThumb();
  setNeedsDisplay();
}

void Slider::setMaximumValueImage(const gfx::Image& image) {
  mMaximumValueImage = image;
  placeThumb();
  setNeedsDisplay();
}

gfx::Size Slider::thumbSize() const {
  const StretchableImage img = currentThumbImage();
  if (!img.isNull()) return img.size();
  return {kDefaultThumbSize, kDefaultThumbSize};
}

gfx::Rect Slider::minimumValueImageRectForBounds(const gfx::Rect& b) const {
  if (mMinimumValueImage.isNull()) return {b.minX(), b.midY(), 0, 0};
  const gfx::Size s = mMinimumValueImage.size();
  return {b.minX(), std::round(b.midY() - s.height / 2), s.width, s.height};
}

gfx::Rect Slider::maximumValueImageRectForBounds(const gfx::Rect& b) const {
  if (mMaximumValueImage.isNull()) return {b.maxX(), b.midY(), 0, 0};
  const gfx::Size s = mMaximumValueImage.size();
  return {b.maxX() - s.width, std::round(b.midY() - s.height / 2), s.width, s.height};
}

gfx::Rect Slider::trackRectForBounds(const gfx::Rect& b) const {
  float left = b.minX(), right = b.maxX();
  // With bounds 200 wide and a 20-point picture at each end, the gaps of 5 leave a track from 25
  // to 175.
  if (!mMinimumValueImage.isNull()) left = minimumValueImageRectForBounds(b).maxX() + kValueImageGap;
  if (!mMaximumValueImage.isNull()) right = maximumValueImageRectForBounds(b).minX() - kValueImageGap;
  float h = kDefaultTrackHeight;
  if (const StretchableImage* img = lookup(mMinimumTrackImages, state())) h = std::max(h, img->size().height);
  return {left, std::round(b.midY() - h / 2), std::max(0.0f, right - left), h};
}

gfx::Rect Slider::thumbRectForBounds(const gfx::Rect& b, const gfx::Rect& track, float value) const {
  const gfx::Size s = thumbSize();
  const float range = mMaximum - mMinimum;
  const float f = (range > 0 && finite(range) && finite(value)) ? std::clamp((value - mMinimum) / range, 0.0f, 1.0f) : 0;
  // The thumb's whole width stays on the track, so it travels the track's width less its own. On a
  // track from 25 to 175 a 28-point thumb has 122 to travel; at half way its left edge is at 86
  // and its centre at 100.
  const float travel = std::max(0.0f, track.size.width - s.width);
  return {std::round(track.minX() + f * travel), std::round(b.midY() - s.height / 2), s.width, s.height};
}

void Slider::placeThumb() {
  // Setters may run before initWithFrame has made the thumb view.
  if (!mThumbView) return;
  const StretchableImage img = currentThumbImage();
  mThumbView->setImage(img.isNull() ? StretchableImage(defaultThumb()) : img);
  const gfx::Rect b = bounds();
  mThumbView->setFrame(thumbRectForBounds(b, trackRectForBounds(b), mValue));
}

void Slider::layoutSubviews() {
  // Views added by subclasses lie beneath the thumb.
  bringSubviewToFront(mThumbView.get());
  placeThumb();
}

void Slider::stateChanged() {
  placeThumb();
  setNeedsDisplay();
}

void Slider::changeValue(float value) {
  const float before = mValue;
  setValue(value);
  // Compares the value after clamping, so a finger dragged on past an end sends no further events.
  if (mValue != before && mContinuous) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

bool Slider::beginTracking(const Touch& touch, const Event&) {
  const gfx::Rect b = bounds();
  const gfx::Rect thumb = thumbRectForBounds(b, trackRectForBounds(b), mValue);
  const gfx::Point p = touch.locationInView(this);
  if (!thumb.inset(-kThumbSlop, -kThumbSlop).contains(p)) return false;
  // Keeps the thumb from jumping to the finger: taken at 106 with its centre at 100, it stays 6
  // behind for the whole drag.
  mGrabOffset = p.x - thumb.midX();
  return true;
}

bool Slider::continueTracking(const Touch& touch, const Event&) {
  const gfx::Rect b = bounds();
  const gfx::Rect track = trackRectForBounds(b);
  const float w = thumbSize().width;
  const float travel = track.size.width - w;
  // With no room to travel there is nothing to divide by; the touch is still tracked, but the
  // value stays.
  if (!(travel > 0)) return true;
  const float centre = touch.locationInView(this).x - mGrabOffset;
  // The reverse of thumbRectForBounds. On the track from 25 to 175 with a 28-point thumb and a
  // grab offset of 6, a finger at 167 gives a centre of 161, and (161 - 25 - 14) / 122 is 1, the
  // maximum.
  const float f = std::clamp((centre - track.minX() - w / 2) / travel, 0.0f, 1.0f);
  changeValue(mMinimum + f * (mMaximum - mMinimum));
  return true;
}

void Slider::endTracking(const Touch* touch, const Event*) {
  // A slider that is not continuous sends its one event here, whether or not the value changed; a
  // null touch sends none.
  if (!mContinuous && touch) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void Slider::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Rect b = bounds();
  const gfx::Rect track = trackRectForBounds(b);
  const gfx::Rect thumb = thumbRectForBounds(b, track, mValue);
  // A thumb wider than the track can have its centre beyond the track's end; the clamp keeps both
  // parts from getting a negative width.
  const float split = std::clamp(thumb.midX(), track.minX(), track.maxX());
  const float scale = Screen::main().scale();
  auto drawPart = [&](const std::map<ControlState, StretchableImage>& images, const gfx::Rect& r, gfx::Color fallback) {
    if (!(r.size.width > 0) || !(r.size.height > 0)) return;
    if (const StretchableImage* img = lookup(images, state()); img && !img->isNull()) {
      const gfx::Size s = img->size();
      // A track picture keeps its own height, centred in the bounds, and is stretched only to the
      // width of its part.
      const gfx::Rect dest{r.minX(), std::round(b.midY() - s.height / 2), r.size.width, s.height};
      canvas.drawImage(img->rendered(dest.size, scale), dest);
      return;
    }
    canvas.setFillColor(fallback);
    canvas.fillRect(r);
  };
  drawPart(mMinimumTrackImages, {track.minX(), track.minY(), split - track.minX(), track.size.height},
           gfx::Color::fromRGBA8(0, 122, 255));
  drawPart(mMaximumTrackImages, {split, track.minY(), track.maxX() - split, track.size.height},
           gfx::Color::fromRGBA8(183, 183, 183));
  if (!mMinimumValueImage.isNull()) canvas.drawImage(mMinimumValueImage, minimumValueImageRectForBounds(b));
  if (!mMaximumValueImage.isNull()) canvas.drawImage(mMaximumValueImage, maximumValueImageRectForBounds(b));
}

}  // namespace ui
