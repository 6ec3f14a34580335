// System and manual clocks.
#include "Platform/Core/Clock.h"

#include <chrono>
#include <thread>

namespace core {

// Reads the standard clocks as seconds in a double, and moves the manual clock by letting its
// driver run up to the target first.
double SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::wallTime() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepFor(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void ManualClock::advance(double seconds) {
  // The negated test also turns away NaN, which `seconds <= 0` would let through.
  if (!(seconds > 0)) return;
  double target = mNow + seconds;
  if (mDriver) {
    mDriver(target);
  }
  setNow(target);
}

}  // namespace core
