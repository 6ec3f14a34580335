// The teslameter's magnitude history.
#include "SensorMeters/TeslameterHistory.h"

TeslameterHistory& TeslameterHistory::shared() {
  static TeslameterHistory history;
  return history;
}

void TeslameterHistory::push(float magnitude, float newestX) {
  if (mCount < kCapacity) ++mCount;
  mX[0] = newestX;
  for (std::int32_t i = mCount - 1; i >= 1; --i) {
    mValues[static_cast<std::size_t>(i)] = mValues[static_cast<std::size_t>(i - 1)];
    mX[static_cast<std::size_t>(i)] = mX[static_cast<std::size_t>(i - 1)] - mStep;
  }
  mValues[0] = magnitude;
}

void TeslameterHistory::clear() {
  for (std::int32_t i = 0; i < mCount; ++i) mValues[static_cast<std::size_t>(i)] = 0;
  mCount = 0;
}

void TeslameterHistory::reset() { *this = TeslameterHistory(); }
