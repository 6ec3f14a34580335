// The surface level at 2× on an iPhone 6 class screen: one reading from the accelerometer sample
// to the composed frame (bubble, centre marks and both LED rows), and the locked (idle) level,
// which must compose nothing.
#include "LevelBench.h"
#include "LevelTools/SurfaceLevelView.h"

namespace {

void BM_ReadingToFrame(benchmark::State& state) {
  levelReadingToFrame<SurfaceLevelView>(state, kToolSurfaceLevel, 0.7, -0.7);
}
BENCHMARK(BM_ReadingToFrame)->Unit(benchmark::kMillisecond);

void BM_LockedIdle(benchmark::State& state) { levelLockedIdle<SurfaceLevelView>(state, kToolSurfaceLevel); }
BENCHMARK(BM_LockedIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
