// The tap-to-turn plan of the menu wheel: three timed phases for every item step.
#pragma once

#include <vector>

#include "App/KXPhaseInfo.h"

class MenuWheelPhasePlan {
 public:
  static constexpr float kPreloadDuration = 0.0375f;
  static constexpr float kChangeItemDuration = 0.0375f;
  static constexpr float kNormalDuration = 0.075f;

  // Appends, for each of the |steps| item steps from face angle start, a preload phase ending
  // 15 degrees on, a change-item phase ending 30 degrees on (its item looked up at 45 degrees) and
  // a normal phase ending on the next item position. Zero steps append nothing.
  static void parseRotatePhaseWithAngle(float start, int steps, std::vector<KXPhaseInfo>& phases);
};
