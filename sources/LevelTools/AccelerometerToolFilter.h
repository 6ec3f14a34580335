// The accelerometer tools' sample chain: a low-pass filter and the three tilt angles it yields.
#pragma once

// The angles of one sample, in radians.
struct LevelAngles {
  // After validateAngle.
  float angleOxy = 0;
  float angleOzy = 0;
  float angleOzx = 0;
  // A = −to180(Ozy), B = to180(Ozx), C = to180(Oxy): what the bubble update takes.
  float a = 0;
  float b = 0;
  float c = 0;
};

class AccelerometerToolFilter {
 public:
  // The weight of a new sample per filter step. A damaged setting must not make the filter
  // diverge for good, so the factor is held in [0, 1] and a non-number gives 1 (no smoothing).
  void setFilteringFactor(float factor);
  float filteringFactor() const { return mFilteringFactor; }

  // Folds the sample into the filter, then gives one angle from the new state: axis 2
  // atan2(Z, Y), axis 1 atan2(Z, X), any other atan2(Y, X).
  float getAngleWithAcceleration(double x, double y, double z, int axis);

  // One sample: three filter steps (axes 0, 2, 1, in that order), each angle validated.
  LevelAngles outputAccelerationData(double x, double y, double z);

  double accelerationX() const { return mAccelerationX; }
  double accelerationY() const { return mAccelerationY; }
  double accelerationZ() const { return mAccelerationZ; }

 private:
  double mAccelerationX = 0;
  double mAccelerationY = 0;
  double mAccelerationZ = 0;
  float mFilteringFactor = 1;
};
