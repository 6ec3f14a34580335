// The needle's turn.
#include "SensorMeters/DecibelNeedleView.h"

#include "Platform/Core/Format.h"

// Turns a picture by a linear map from level to angle, at once for rest and animated for a level;
// 82.5 dB gives 1.5 - 1, half of the sweep to the right.
double DecibelNeedleView::angleFor(double level) { return (level / 55.0 - 1.0) * kHalfSweep; }

void DecibelNeedleView::rest() {
  mAngle = kRestAngle;
  mShownText.clear();
  setTransform(gfx::AffineTransform::makeRotation(static_cast<float>(mAngle)));
}

void DecibelNeedleView::showLevel(double level, double duration) {
  mAngle = angleFor(level);
  mShownText = core::format("%.1f dB", level);
  const float a = static_cast<float>(mAngle);
  // Starting from the current state lets a level that arrives mid-turn carry on from where the
  // needle is, without a jump.
  ui::View::animate(duration, 0, ui::AnimationOption::BeginFromCurrentState,
                    [this, a] { setTransform(gfx::AffineTransform::makeRotation(a)); });
}
