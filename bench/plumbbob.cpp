// The plumb bob at 2× on an iPhone 6 class screen: one reading from the accelerometer sample to
// the composed frame (wall dot, swinging bob and its point, both LED rows), and the locked (idle)
// plumb bob, which must compose nothing.
#include "LevelBench.h"
#include "LevelTools/PlumbBobView.h"

namespace {

void BM_ReadingToFrame(benchmark::State& state) {
  levelReadingToFrame<PlumbBobView>(state, kToolPlumbBob, 0.7, -0.7);
}
BENCHMARK(BM_ReadingToFrame)->Unit(benchmark::kMillisecond);

void BM_LockedIdle(benchmark::State& state) { levelLockedIdle<PlumbBobView>(state, kToolPlumbBob); }
BENCHMARK(BM_LockedIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
