// The run counter is read and written by the start-up; this is the arithmetic alone.
#include "App/ObituaryLaunchRule.h"

#include <limits>

ObituaryLaunchRule::Decision ObituaryLaunchRule::decide(std::optional<std::int64_t> stored) {
  const std::int64_t counter = stored.value_or(0);
  Decision d;
  d.show = (counter & 3) == 0;
  d.nextCounter = counter == std::numeric_limits<std::int64_t>::max() ? (counter & 3) + 1 : counter + 1;
  return d;
}
