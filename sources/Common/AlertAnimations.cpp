// Pop-in and fade-in layer animations.
#include "Common/AlertAnimations.h"

#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/KeyframeAnimation.h"

namespace {
// Adds the popups' two entrance animations to a view's layer, both equally long so that they end
// together when started together.
constexpr double kDuration = 0.2555;
}

void doPopInAnimation(ui::View& view) {
  ui::KeyframeAnimation pop("transform.scale");
  pop.duration = kDuration;
  // Each scale belongs to the key time below it: 1.1 is reached at 60 percent, about 0.15 s, and
  // the last value is full size.
  pop.values = {0.6, 1.1, 0.9, 1.0};
  pop.keyTimes = {0, 0.6, 0.8, 1.0};
  view.layer().addAnimation(pop, "transform.scale");
}

void doFadeInAnimation(ui::View& view) {
  ui::BasicAnimation fade("opacity");
  fade.duration = kDuration;
  fade.fromValue = 0.0;
  fade.toValue = 1.0;
  view.layer().addAnimation(fade, "opacity");
}
