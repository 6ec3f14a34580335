// First-order filter: low = 0.6 raw + 0.4 low, the sample is what the low pass leaves.
#include "SensorMeters/SeismometerSampler.h"

#include <cmath>
#include <cstring>

#include "SensorMeters/MeterRecordingFiles.h"

SeismometerSampler::Result SeismometerSampler::process(double x, double y, double z, double wallTime,
                                                       std::int32_t monitor) {
  Result r;
  clearAccelerationRecord(r.sample);
  auto filter = [](double raw, double& low) {
    low = 0.6 * raw + 0.4 * low;
    return raw - low;
  };
  r.sample.x = filter(x, acc.x);
  r.sample.y = filter(y, acc.y);
  r.sample.z = filter(z, acc.z);
  // A non-finite reading must not poison the filter for good.
  for (double* low : {&acc.x, &acc.y, &acc.z}) {
    if (!std::isfinite(*low)) *low = 0;
  }

  if (!mLastStamp) {
    mLastStamp = wallTime;
  } else if (std::fabs(wallTime - *mLastStamp) >= kStampInterval) {
    mLastStamp = wallTime;
    const std::string stamp = MeterRecordingFiles::timeOfDay(wallTime);
    std::strncpy(r.sample.timestamp, stamp.c_str(), sizeof r.sample.timestamp - 1);
  }
  r.sample.monitor = monitor;

  if (mSampleCount < kSettleSamples) {
    ++mSampleCount;
  } else {
    r.settled = true;
  }
  return r;
}
