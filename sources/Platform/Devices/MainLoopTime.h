// The main run loop's clock as the device services read it; 0 when no loop exists yet.
#pragma once

namespace dev {

// Monotonic seconds of the main loop's clock.
double mainLoopNow();
// Wall-clock seconds since 1970 of the main loop's clock.
double mainLoopWallTime();

}  // namespace dev
