// The teslameter's sliding scale: two 200-µT strips in a clipping view. After each reading the
// front strip glides for a quarter second until the magnitude lies under the pointer; when the
// magnitude leaves its band the other strip is relabelled around it and takes over.
#pragma once

#include <array>
#include <memory>

#include "Platform/UI/View.h"
#include "SensorMeters/TeslameterSlide.h"

class MeterView;

class FakeScrollView : public ui::View {
 public:
  static constexpr double kSlideDuration = 0.25;

  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews();
  // Glides to TeslameterHistory's current magnitude from the previous one.
  void danceWithValue();

  // The value under the pointer lies this far from the left edge: the middle of the scale.
  float pointerOffset() const { return bounds().size.width / 2; }
  MeterView& frontStrip() const { return *mViewsArray[0]; }
  MeterView& backStrip() const { return *mViewsArray[1]; }
  MeterView& firstView() const { return *mFirstView; }
  MeterView& secondView() const { return *mSecondView; }
  const TeslameterSlide::Band& band() const { return mBand; }

 private:
  void moveStrip(MeterView& strip, float x);

  std::shared_ptr<MeterView> mFirstView, mSecondView;
  TeslameterSlide::Band mBand;
  std::array<std::shared_ptr<MeterView>, 2> mViewsArray;
};
