// libFuzzer target: the plumb bob's calibration file of any bytes is taken whole — a 4 × 4 affine
// matrix of finite numbers, finite angles — or refused, and what is taken writes back to 152
// bytes that are taken again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "LevelTools/PlumbBobCalibrationFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto calibration = PlumbBobCalibrationFile::decode(bytes);
  if (!calibration) return 0;
  const Matrix& q = calibration->q;
  if (q.rows() != 4 || q.columns() != 4) std::abort();
  for (std::uint32_t r = 0; r < 4; ++r)
    for (std::uint32_t c = 0; c < 4; ++c)
      if (!std::isfinite(q.at(r, c))) std::abort();
  if (q.at(0, 3) != 0 || q.at(1, 3) != 0 || q.at(2, 3) != 0 || q.at(3, 3) != 1) std::abort();
  if (!std::isfinite(calibration->angleOxy) || !std::isfinite(calibration->angleOzy) ||
      !std::isfinite(calibration->angleOzx))
    std::abort();
  const std::string again = PlumbBobCalibrationFile::encode(*calibration);
  if (again.size() != PlumbBobCalibrationFile::kSize) std::abort();
  if (!PlumbBobCalibrationFile::decode(again)) std::abort();
  return 0;
}
