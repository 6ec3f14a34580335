// Image contents, highlighted variant and frame animation.
#include "Platform/UI/ImageView.h"

#include <cmath>

namespace ui {

// Shows a still image, its highlighted variant or a timed list of frames by choosing the layer's
// contents in display. Setters and the frame timer only change state and ask for a redraw. A
// stretched rendering is cached in mStretched, and whatever changes the still picture must clear
// it. Touches are switched off here, after the base set-up, and initWithImage goes through the
// same path.
void ImageView::initWithFrame(const gfx::Rect& frame) {
  View::initWithFrame(frame);
  setUserInteractionEnabled(false);
}

void ImageView::initWithImage(const StretchableImage& image) {
  initWithFrame({0, 0, image.size().width, image.size().height});
  setImage(image);
}

ImageView::~ImageView() = default;

void ImageView::setImage(const StretchableImage& image) {
  mImage = image;
  // The cache check in display compares only size and scale, so without this the old picture's
  // rendering would stay on show.
  mStretched = {};
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(const StretchableImage& image) {
  mHighlightedImage = image;
  mStretched = {};
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  if (mHighlighted == highlighted) return;
  mHighlighted = highlighted;
  mStretched = {};
  setNeedsDisplay();
}

const StretchableImage& ImageView::shown() const {
  // With no highlighted image set, the normal one stays on show while highlighted.
  if (mHighlighted && !mHighlightedImage.isNull()) return mHighlightedImage;
  return mImage;
}

std::optional<std::string> shownPictureName(const gfx::Image& image) {
  if (image.isNull()) return std::nullopt;
  if (image.name().empty()) return std::string("drawn");
  return image.name();
}

std::optional<std::string> ImageView::shownPicture() const {
  // The same test as in display, so the reported name follows the picture drawn.
  if (isAnimating() && mFrame >= 0 && mFrame < static_cast<int>(mAnimationImages.size())) {
    return shownPictureName(mAnimationImages[static_cast<std::size_t>(mFrame)]);
  }
  return shownPictureName(shown().image);
}

gfx::Size ImageView::sizeThatFits(gfx::Size) const { return shown().isNull() ? gfx::Size{} : shown().size(); }

void ImageView::display(float scale) {
  if (isAnimating() && mFrame >= 0 && mFrame < static_cast<int>(mAnimationImages.size())) {
    layer().setContents(mAnimationImages[static_cast<std::size_t>(mFrame)]);
    return;
  }
  const StretchableImage& img = shown();
  const gfx::Size size = bounds().size;
  if (img.isStretchable() && !img.isNull() && !(size == img.size())) {
    // Rendered again only when the size or scale differs from the cached picture's.
    if (mStretched.isNull() || !(mStretchedSize == size) || mStretched.scale() != scale) {
      mStretched = img.rendered(size, scale);
      mStretchedSize = size;
    }
    layer().setContents(mStretched);
    return;
  }
  layer().setContents(img.image);
}

void ImageView::setAnimationImages(std::vector<gfx::Image> images) {
  // Stops first, so the timer and mFrame don't carry on into a list of another length.
  stopAnimating();
  mAnimationImages = std::move(images);
}

void ImageView::setAnimationDuration(double seconds) {
  mAnimationDuration = (std::isfinite(seconds) && seconds > 0) ? seconds : 0;
}

void ImageView::startAnimating() {
  auto* loop = core::RunLoop::main();
  if (mAnimationImages.empty() || !loop) return;
  const double n = static_cast<double>(mAnimationImages.size());
  // Ten images over 2 s get 0.2 s each. The step is fixed here, so a new duration counts from the
  // next start.
  const double step = mAnimationDuration > 0 ? mAnimationDuration / n : 1.0 / 30;
  mFrame = 0;
  mCycles = 0;
  mFrameTimer = loop->schedule(step, true, [this] { nextFrame(); });
  // Shows frame 0 at once; the first tick already moves on to frame 1.
  setNeedsDisplay();
}

void ImageView::stopAnimating() {
  if (!mFrameTimer.isActive()) return;
  mFrameTimer.cancel();
  // With the timer inactive, this redraw brings the still image back.
  setNeedsDisplay();
}

void ImageView::nextFrame() {
  if (++mFrame >= static_cast<int>(mAnimationImages.size())) {
    mFrame = 0;
    ++mCycles;
    // The check comes on wrapping, so the last frame gets its full step. Three images with a
    // repeat count of 2 stop on the sixth tick.
    if (mAnimationRepeatCount > 0 && mCycles >= mAnimationRepeatCount) {
      stopAnimating();
      return;
    }
  }
  setNeedsDisplay();
}

}  // namespace ui
