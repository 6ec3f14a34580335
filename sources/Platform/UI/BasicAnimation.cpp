// From/to/by interpolation, with the rules of which ends are given.
#include "Platform/UI/BasicAnimation.h"

namespace ui {

// Picks two ends from whichever of from, to and by are set, then blends them at the eased time.
// With both from and to given, by is ignored. With to 10 and by 4 it runs from 6 to 10; by 4 alone
// over an underlying 3 runs from 3 to 7.
AnimationValue BasicAnimation::valueAt(double unit, const AnimationValue& underlying) const {
  AnimationValue from, to;
  const bool hasFrom = !fromValue.isEmpty(), hasTo = !toValue.isEmpty(), hasBy = !byValue.isEmpty();
  if (hasFrom && hasTo) {
    from = fromValue;
    to = toValue;
  } else if (hasFrom && hasBy) {
    from = fromValue;
    to = AnimationValue::add(fromValue, byValue);
  } else if (hasBy && hasTo) {
    from = AnimationValue::subtract(toValue, byValue);
    to = toValue;
  } else if (hasFrom) {
    from = fromValue;
    to = underlying;
  } else if (hasTo) {
    from = underlying;
    to = toValue;
  } else if (hasBy) {
    from = underlying;
    to = AnimationValue::add(underlying, byValue);
  } else {
    // Nothing to animate: the value passes through without easing.
    return underlying;
  }
  return AnimationValue::interpolate(from, to, timingFunction.evaluate(unit));
}

}  // namespace ui
