// Strip cutting and state showing.
#include "SensorMeters/KXMultiStateButton.h"

#include "Common/Extensions/ImageExtensions.h"

// Cuts a vertical strip into equal frames once, when it is set, then shows the frame of the
// current state for both the normal and the pressed look.
void KXMultiStateButton::initWithFrame(const gfx::Rect& frame) {
  ui::Button::initWithFrame(frame);
  mState = 0;
  mStateCount = 1;
  mStateImages.clear();
}

void KXMultiStateButton::setBackgroundImage(const gfx::Image& strip, std::int32_t n) {
  mStateCount = n;
  mStateImages.clear();
  // No states, or no picture: nothing to cut (and nothing to divide by).
  if (n > 0 && !strip.isNull()) {
    // Whole units only: a strip 100 high with 3 states gives frames of 33, and the last unit is
    // left out. A strip lower than its state count gives 0 and no frames.
    const float h = static_cast<float>(static_cast<int>(strip.size().height / static_cast<float>(n)));
    const float w = static_cast<float>(static_cast<int>(strip.size().width));
    if (h > 0) {
      for (std::int32_t i = 0; i < n; ++i) mStateImages.push_back(imageInRect(strip, {0, static_cast<float>(i) * h, w, h}));
    }
  }
  showState();
}

void KXMultiStateButton::setState(std::int32_t state) {
  mState = state;
  showState();
}

void KXMultiStateButton::showState() {
  // mState is kept even when it cannot be shown, so a state set before the strip appears once the
  // strip arrives.
  if (mState < 0 || mState >= mStateCount || static_cast<std::int32_t>(mStateImages.size()) < mStateCount) return;
  const gfx::Image& image = mStateImages[static_cast<std::size_t>(mState)];
  setImage(image, ui::ControlStates::Normal);
  setImage(image, ui::ControlStates::Highlighted);
}
