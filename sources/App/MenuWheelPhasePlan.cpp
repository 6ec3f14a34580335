// Phase angles are worked out in double precision from the start angle and rounded once, so a
// long turn does not drift off the item positions.
#include "App/MenuWheelPhasePlan.h"

#include <cstdlib>

#include "App/MenuWheelGeometry.h"

void MenuWheelPhasePlan::parseRotatePhaseWithAngle(float start, int steps, std::vector<KXPhaseInfo>& phases) {
  if (steps == 0) return;
  constexpr double kPi = MenuWheelGeometry::kPi;
  const int d = steps > 0 ? 1 : -1;
  const int count = std::abs(steps);
  for (int k = 0; k < count; ++k) {
    const double b = static_cast<double>(start) + static_cast<double>(k) * d * kPi / 3;
    auto phase = [&](int type, double end, double lookup, float duration) {
      KXPhaseInfo p;
      p.type = type;
      p.angle = static_cast<float>(end);
      const float at = static_cast<float>(lookup);
      p.piece = MenuWheelGeometry::getPieceIndexFromAngle(at);
      p.item = MenuWheelGeometry::getItemIndexFromAngle(at);
      p.duration = duration;
      p.direction = d;
      phases.push_back(p);
    };
    const double preload = b + d * kPi / 12;
    const double change = b + d * kPi / 6;
    const double normal = b + d * kPi / 3;
    phase(kPhasePreload, preload, preload, kPreloadDuration);
    phase(kPhaseChangeItem, change, b + d * kPi / 4, kChangeItemDuration);
    phase(kPhaseNormal, normal, normal, kNormalDuration);
  }
}
