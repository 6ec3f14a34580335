// The seismometer's last 1500 filtered samples and the browse position into them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Common/AccelerationRecord.h"

class SeismometerHistory {
 public:
  static constexpr std::int32_t kCapacity = 1500;
  // Rows of one screen of trace.
  static constexpr std::int32_t kRows = 150;

  SeismometerHistory();

  // Empty again; the block is kept.
  void clear();
  // The newest sample; when full the oldest is dropped. The browse position follows.
  void append(const AccelerationRecord& sample);

  std::int32_t curPointer() const { return mCurPointer; }
  std::int32_t curDrawPointer() const { return mCurDrawPointer; }
  // The record at index 0 (oldest) to curPointer − 1 (newest).
  const AccelerationRecord& at(std::int32_t index) const { return mRecords[static_cast<std::size_t>(index)]; }
  // Back to the newest sample.
  void unlock() { mCurDrawPointer = mCurPointer; }

  // A drag of `steps` rows while browsing: the new browse position, held to the oldest full
  // screen and the newest sample. Answers the rows the paper moves with it, or nothing at the
  // ends or when there is too little history to browse.
  std::optional<std::int32_t> browse(std::int32_t steps);

 private:
  std::unique_ptr<AccelerationRecord[]> mRecords;
  std::int32_t mCurPointer = 0;
  std::int32_t mCurDrawPointer = 0;
};
