// A view that shows an image, its highlighted variant or a frame animation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/RunLoop.h"
#include "Platform/UI/StretchableImage.h"
#include "Platform/UI/View.h"

namespace ui {

// How the view dump names a picture: its loader name, "drawn" when made in code, none when null.
std::optional<std::string> shownPictureName(const gfx::Image& image);

// Shows an image (or its highlighted variant) over its bounds, or plays a list of images as a
// frame animation. Takes no touches by default.
class ImageView : public View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  // The frame becomes (0, 0, the image's size).
  void initWithImage(const StretchableImage& image);
  ~ImageView() override;

  const gfx::Image& image() const { return mImage.image; }
  const StretchableImage& stretchableImage() const { return mImage; }
  void setImage(const StretchableImage& image);
  const gfx::Image& highlightedImage() const { return mHighlightedImage.image; }
  void setHighlightedImage(const StretchableImage& image);
  bool isHighlighted() const { return mHighlighted; }
  void setHighlighted(bool highlighted);

  // Frame animation: the images one after the other over the duration (0: 1/30 s each), repeated
  // the given number of times (0: without end).
  const std::vector<gfx::Image>& animationImages() const { return mAnimationImages; }
  void setAnimationImages(std::vector<gfx::Image> images);
  double animationDuration() const { return mAnimationDuration; }
  void setAnimationDuration(double seconds);
  int animationRepeatCount() const { return mAnimationRepeatCount; }
  void setAnimationRepeatCount(int count) { mAnimationRepeatCount = count < 0 ? 0 : count; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return mFrameTimer.isActive(); }
  // The frame of the animation on show (−1 when none is running).
  int currentAnimationFrame() const { return isAnimating() ? mFrame : -1; }

  gfx::Size sizeThatFits(gfx::Size size) const override;
  // The highlighted picture while highlighted, the animation's frame while animating.
  std::optional<std::string> shownPicture() const override;

 protected:
  void display(float scale) override;

 private:
  void nextFrame();
  const StretchableImage& shown() const;

  StretchableImage mImage;
  StretchableImage mHighlightedImage;
  bool mHighlighted = false;
  std::vector<gfx::Image> mAnimationImages;
  double mAnimationDuration = 0;
  int mAnimationRepeatCount = 0;
  int mFrame = 0;
  int mCycles = 0;
  core::Timer mFrameTimer;
  // The stretched picture made for the current size.
  gfx::Image mStretched;
  gfx::Size mStretchedSize;
};

}  // namespace ui
