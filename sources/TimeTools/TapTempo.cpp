// The tap-tempo series and its mean interval.
#include "TimeTools/TapTempo.h"

#include <algorithm>
#include <cmath>

#include "TimeTools/MetronomeSettings.h"

std::optional<int> TapTempo::tap(double timestamp) {
  if (!std::isfinite(timestamp)) return std::nullopt;
  if (!mTimeArray.empty() && timestamp - mTimeArray.back() > kSeriesGap) mTimeArray.clear();
  mTimeArray.push_back(timestamp);
  if (mTimeArray.size() < 4) return std::nullopt;
  return processTap();
}

int TapTempo::processTap() const {
  const std::size_t n = mTimeArray.size() < 2 ? 0 : mTimeArray.size() - 1;
  if (n == 0) return MetronomeSettings::kMaxBPM;
  // Up to five intervals: all of them; from six on the last four, so the tempo follows the player.
  const std::size_t used = n <= 5 ? n : 4;
  double sum = 0;
  for (std::size_t i = n - used; i < n; ++i) sum += mTimeArray[i + 1] - mTimeArray[i];
  const double mean = used == 4 && n > 5 ? sum * 0.25 : sum / static_cast<double>(used);
  // Equal or backward timestamps (a replayed event) would give an endless or negative tempo: the
  // tempo is clamped before it becomes an integer.
  if (!(mean > 0)) return MetronomeSettings::kMaxBPM;
  const double bpm = std::clamp(60.0 / mean, double{MetronomeSettings::kMinBPM}, double{MetronomeSettings::kMaxBPM});
  return static_cast<int>(bpm);
}
