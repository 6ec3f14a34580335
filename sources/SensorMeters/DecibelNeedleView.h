// The gauge's needle: a picture turned about the middle of its bottom edge, 0 dB at -4π/13,
// 55 dB straight up and 110 dB at +4π/13, with no stop either way.
#pragma once

#include <optional>
#include <string>

#include "Platform/UI/ImageView.h"

class DecibelNeedleView : public ui::ImageView {
 public:
  static constexpr double kHalfSweep = 0.966643893412244;  // 4π/13
  // Where the needle rests before the first level.
  static constexpr double kRestAngle = -0.9579173;

  // The turn for a level, in radians from straight up.
  static double angleFor(double level);
  // Turns to the level over `duration` seconds.
  void showLevel(double level, double duration);
  void rest();

  // The level the needle points at, as a dial reads ("97.7 dB"); empty while at rest.
  std::optional<std::string> shownText() const override { return mShownText; }
  double angle() const { return mAngle; }

 private:
  double mAngle = kRestAngle;
  std::string mShownText;
};
