// The tap-tempo series: touch-down times in, a tempo out from the fourth tap of a series on.
#pragma once

#include <optional>
#include <vector>

class TapTempo {
 public:
  // A tap more than this long after the previous one starts a new series.
  static constexpr double kSeriesGap = 1.5;

  // Adds a tap; from the fourth tap of a series on, the tempo of its recent intervals (40 to 208).
  std::optional<int> tap(double timestamp);
  // The tempo of the current series' intervals (the last four from the sixth interval on).
  int processTap() const;

  std::size_t tapCount() const { return mTimeArray.size(); }

 private:
  std::vector<double> mTimeArray;
};
