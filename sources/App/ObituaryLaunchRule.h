// When the discontinuation notice shows: on the first launch and every fourth after it, counted
// by a run counter in the user defaults.
#pragma once

#include <cstdint>
#include <optional>

class ObituaryLaunchRule {
 public:
  struct Decision {
    bool show = false;
    std::int64_t nextCounter = 1;
  };
  // stored: the counter as kept, nothing before the first launch. The notice shows when the
  // counter's two lowest bits are zero; the next counter is one more. At the largest counter the
  // count goes on from its place in the cycle of four instead of overflowing, so the notice keeps
  // its rhythm.
  static Decision decide(std::optional<std::int64_t> stored);
};
