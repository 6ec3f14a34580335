// libFuzzer target: a motion recording of any shape parses into rows that are finite, in time
// order and of the asked width, and every time looked up finds a row or none.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Devices/CsvRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto recording = dev::CsvRecording::parse(text, 4);
  double last = -INFINITY;
  for (std::size_t i = 0; i < recording.size(); ++i) {
    const auto& row = recording.row(i);
    if (row.size() != 4) std::abort();
    for (double v : row)
      if (!std::isfinite(v)) std::abort();
    if (row[0] < last) std::abort();
    last = row[0];
  }
  for (double t : {-1.0, 0.0, 0.5, recording.duration(), recording.length() * 2, double(NAN), double(INFINITY)}) {
    const auto* row = recording.rowAt(t);
    if (recording.empty() != (row == nullptr) && !std::isnan(t)) std::abort();
  }
  return 0;
}
