// The seismometer's sample pipeline before the trace: the high-pass filter that removes gravity
// and slow tilt, the once-a-second time stamps, the axis mask and the settle count.
#pragma once

#include <cstdint>
#include <optional>

#include "Common/AccelerationRecord.h"

class SeismometerSampler {
 public:
  // Samples after building or clearing that only let the filter settle.
  static constexpr std::int32_t kSettleSamples = 11;
  static constexpr double kStampInterval = 1.0;

  struct Result {
    AccelerationRecord sample;  // filtered, stamped, masked
    bool settled = false;       // goes on to the trace and the alarm
  };

  // One raw accelerometer delivery (g) at `wallTime` with the axis mask (x 1, y 2, z 4).
  Result process(double x, double y, double z, double wallTime, std::int32_t monitor);

  // After a clear: the filter keeps its state, only the settle count starts again.
  void resetSettle() { mSampleCount = 0; }
  std::int32_t sampleCount() const { return mSampleCount; }
  const AccelerationRecord& lowPass() const { return acc; }

 private:
  AccelerationRecord acc;
  std::int32_t mSampleCount = 0;
  std::optional<double> mLastStamp;
};
