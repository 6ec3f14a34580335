// One fixed block, shifted down by one record when full.
#include "SensorMeters/SeismometerHistory.h"

#include <algorithm>
#include <cstring>

// Keeps samples oldest first in one block, where mCurPointer counts the filled records and
// mCurDrawPointer marks the browse position. append moves both, browse only the second.
SeismometerHistory::SeismometerHistory() : mRecords(new AccelerationRecord[kCapacity]) {}

void SeismometerHistory::clear() {
  std::fill(mRecords.get(), mRecords.get() + kCapacity, AccelerationRecord{});
  mCurPointer = 0;
  mCurDrawPointer = 0;
}

void SeismometerHistory::append(const AccelerationRecord& sample) {
  if (mCurPointer >= kCapacity) {
    std::memmove(mRecords.get(), mRecords.get() + 1, sizeof(AccelerationRecord) * (kCapacity - 1));
    mRecords[kCapacity - 1] = sample;
    mCurPointer = kCapacity;
    mCurDrawPointer = kCapacity;
    return;
  }
  mRecords[static_cast<std::size_t>(mCurPointer)] = sample;
  ++mCurPointer;
  ++mCurDrawPointer;
}

std::optional<std::int32_t> SeismometerHistory::browse(std::int32_t steps) {
  if (mCurPointer <= kRows) return std::nullopt;
  // Added in 64 bits, so a huge drag cannot overflow before it is clamped.
  const std::int64_t wanted = static_cast<std::int64_t>(mCurDrawPointer) + steps;
  mCurDrawPointer = static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, kRows, mCurPointer));
  // With 400 samples and position 390, a drag of -20 gives 370 and answers -20; a drag of 20 is
  // held at 400 and answers nothing.
  if (mCurDrawPointer >= kRows + 1 && mCurDrawPointer < mCurPointer) return steps;
  return std::nullopt;
}
