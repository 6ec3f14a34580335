// A horizontal slider: a thumb dragged along a track between a minimum and a maximum value, with
// optional pictures for the thumb, the filled and the empty part of the track and both ends.
// Dragging the thumb sends value-changed while it moves.
#pragma once

#include <map>
#include <memory>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/StretchableImage.h"

namespace ui {

class Slider : public Control {
 public:
  // Space between an end picture and the track.
  static constexpr float kValueImageGap = 5;
  static constexpr float kDefaultThumbSize = 28;
  static constexpr float kDefaultTrackHeight = 4;
  // How far outside the thumb a touch still takes it.
  static constexpr float kThumbSlop = 10;

  void initWithFrame(const gfx::Rect& frame) override;

  float value() const { return mValue; }
  // Held within the minimum and the maximum; not a number counts as the minimum. Sends no event.
  void setValue(float value, bool animated = false);
  float minimumValue() const { return mMinimum; }
  void setMinimumValue(float value);
  float maximumValue() const { return mMaximum; }
  void setMaximumValue(float value);
  // Where the value lies between the minimum and the maximum, 0…1 (0 when they are equal).
  float fraction() const;
  bool isContinuous() const { return mContinuous; }
  void setContinuous(bool continuous) { mContinuous = continuous; }

  void setThumbImage(const StretchableImage& image, ControlState state);
  StretchableImage thumbImageForState(ControlState state) const;
  StretchableImage currentThumbImage() const { return thumbImageForState(state()); }
  void setMinimumTrackImage(const StretchableImage& image, ControlState state);
  void setMaximumTrackImage(const StretchableImage& image, ControlState state);
  const gfx::Image& minimumValueImage() const { return mMinimumValueImage; }
  void setMinimumValueImage(const gfx::Image& image);
  const gfx::Image& maximumValueImage() const { return mMaximumValueImage; }
  void setMaximumValueImage(const gfx::Image& image);

  // Geometry in the slider's bounds space.
  virtual gfx::Rect minimumValueImageRectForBounds(const gfx::Rect& bounds) const;
  virtual gfx::Rect maximumValueImageRectForBounds(const gfx::Rect& bounds) const;
  virtual gfx::Rect trackRectForBounds(const gfx::Rect& bounds) const;
  virtual gfx::Rect thumbRectForBounds(const gfx::Rect& bounds, const gfx::Rect& trackRect, float value) const;

  bool beginTracking(const Touch& touch, const Event& event) override;
  bool continueTracking(const Touch& touch, const Event& event) override;
  void endTracking(const Touch* touch, const Event* event) override;

  void layoutSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

 protected:
  void stateChanged() override;
  // After the value changed, by a drag or by setValue.
  virtual void valueDidChange() {}

 private:
  static const StretchableImage* lookup(const std::map<ControlState, StretchableImage>& table, ControlState state);
  gfx::Size thumbSize() const;
  void changeValue(float value);
  void placeThumb();

  float mValue = 0;
  float mMinimum = 0;
  float mMaximum = 1;
  bool mContinuous = true;
  std::map<ControlState, StretchableImage> mThumbImages;
  std::map<ControlState, StretchableImage> mMinimumTrackImages;
  std::map<ControlState, StretchableImage> mMaximumTrackImages;
  gfx::Image mMinimumValueImage;
  gfx::Image mMaximumValueImage;
  std::shared_ptr<ImageView> mThumbView;
  // The finger's distance from the thumb's centre when it took the thumb.
  float mGrabOffset = 0;
};

}  // namespace ui
