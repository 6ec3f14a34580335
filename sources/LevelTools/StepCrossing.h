// Whether a drag has passed a step of a unit since its last crossing, and which step it reached.
#pragma once

struct StepCrossing {
  bool crossed = false;
  // The step reached: the last multiple of the step at or below the value moving up, at or above
  // it moving down (0 when nothing was crossed).
  float step = 0;

  // value and last are in the unit of the step; a step that is not a positive number crosses
  // nothing, so a damaged table or setting cannot divide by zero.
  static StepCrossing cross(float value, float last, float step);
};
