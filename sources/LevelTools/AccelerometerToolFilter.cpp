// The accelerometer tools' sample chain: a low-pass filter and the three tilt angles it yields.
#include "LevelTools/AccelerometerToolFilter.h"

#include <algorithm>
#include <cmath>

#include "Common/AccelerometerCore.h"

// Smooths raw samples and turns them into tilt angles. The filtered X, Y and Z persist between
// calls, so each result depends on earlier samples, and getAngleWithAcceleration changes that
// state every time it is called.
void AccelerometerToolFilter::setFilteringFactor(float factor) {
  // NaN needs its own test, since clamp compares and would let it through.
  mFilteringFactor = std::isnan(factor) ? 1.0f : std::clamp(factor, 0.0f, 1.0f);
}

float AccelerometerToolFilter::getAngleWithAcceleration(double x, double y, double z, int axis) {
  const double k = mFilteringFactor;
  // With k = 0.25 and a state of 0, a sample of 1 gives 0.25, then 0.4375, then 0.578125 over the
  // three steps of outputAccelerationData. Dropping a step or reordering the axes therefore
  // changes the angles.
  mAccelerationX = x * k + mAccelerationX * (1.0 - k);
  mAccelerationY = y * k + mAccelerationY * (1.0 - k);
  mAccelerationZ = z * k + mAccelerationZ * (1.0 - k);
  switch (axis) {
    case 2:
      return static_cast<float>(std::atan2(mAccelerationZ, mAccelerationY));
    case 1:
      return static_cast<float>(std::atan2(mAccelerationZ, mAccelerationX));
    default:
      return static_cast<float>(std::atan2(mAccelerationY, mAccelerationX));
  }
}

LevelAngles AccelerometerToolFilter::outputAccelerationData(double x, double y, double z) {
  LevelAngles r;
  // Every angle steps the filter, so one sample enters it three times.
  r.angleOxy = getAngleWithAcceleration(x, y, z, 0);
  r.angleOzy = getAngleWithAcceleration(x, y, z, 2);
  r.angleOzx = getAngleWithAcceleration(x, y, z, 1);
  r.angleOxy = AccelerometerCore::validateAngle(r.angleOxy);
  r.angleOzy = AccelerometerCore::validateAngle(r.angleOzy);
  r.angleOzx = AccelerometerCore::validateAngle(r.angleOzx);
  r.a = -AccelerometerCore::to180(r.angleOzy);
  r.b = AccelerometerCore::to180(r.angleOzx);
  r.c = AccelerometerCore::to180(r.angleOxy);
  return r;
}
