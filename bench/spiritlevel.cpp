// The spirit level at 2× on an iPhone 6 class screen: one reading from the accelerometer sample to
// the composed frame, and the locked (idle) level, which must compose nothing.
#include "LevelBench.h"
#include "LevelTools/SpiritLevelView.h"

namespace {

void BM_ReadingToFrame(benchmark::State& state) {
  levelReadingToFrame<SpiritLevelView>(state, kToolSpiritLevel, 0.7, 0);
}
BENCHMARK(BM_ReadingToFrame)->Unit(benchmark::kMillisecond);

void BM_LockedIdle(benchmark::State& state) { levelLockedIdle<SpiritLevelView>(state, kToolSpiritLevel); }
BENCHMARK(BM_LockedIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
