// The plumb bob's calibration file, "calib_4.0.1b11.inf" in the documents folder: 152 bytes,
// little-endian, field by field: u32 rows, u32 columns, 16 doubles row-major, three floats and an
// i32 orientation. Only a whole, finite 4 × 4 affine matrix is taken; anything else gives the
// default calibration.
#include "LevelTools/PlumbBobCalibrationFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Paths.h"

namespace {

template <class T>
void put(std::string& out, T value) {
  using U = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
  const U bits = std::bit_cast<U>(value);
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

template <class T>
T get(std::string_view in, std::size_t offset) {
  using U = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
  U bits = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(static_cast<unsigned char>(in[offset + i])) << (8 * i);
  return std::bit_cast<T>(bits);
}

}  // namespace

std::string PlumbBobCalibrationFile::path() {
  return core::Paths::shared().documentsFolder() + "/" + kFileName;
}

std::string PlumbBobCalibrationFile::encode(const PlumbBobCalibration& c) {
  std::string out;
  out.reserve(kSize);
  put(out, c.q.rows());
  put(out, c.q.columns());
  const std::size_t n = static_cast<std::size_t>(c.q.rows()) * c.q.columns();
  for (std::size_t i = 0; i < n; ++i) put(out, c.q.elements()[i]);
  put(out, c.angleOxy);
  put(out, c.angleOzy);
  put(out, c.angleOzx);
  put(out, c.orientation);
  return out;
}

std::optional<PlumbBobCalibration> PlumbBobCalibrationFile::decode(std::string_view bytes) {
  if (bytes.size() < kSize) return std::nullopt;
  if (get<std::uint32_t>(bytes, 0) != 4 || get<std::uint32_t>(bytes, 4) != 4) return std::nullopt;
  double elements[16];
  for (std::size_t i = 0; i < 16; ++i) {
    elements[i] = get<double>(bytes, 8 + 8 * i);
    if (!std::isfinite(elements[i])) return std::nullopt;
  }
  // The last column of an affine transform: anything else would divide the projection by a
  // number other than 1, or by 0.
  if (elements[3] != 0 || elements[7] != 0 || elements[11] != 0 || elements[15] != 1) return std::nullopt;
  PlumbBobCalibration c{*Matrix::withElements(elements, 4, 4), get<float>(bytes, 136), get<float>(bytes, 140),
                        get<float>(bytes, 144), get<std::int32_t>(bytes, 148)};
  if (!std::isfinite(c.angleOxy) || !std::isfinite(c.angleOzy) || !std::isfinite(c.angleOzx)) return std::nullopt;
  return c;
}

PlumbBobCalibration PlumbBobCalibrationFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return PlumbBobCalibration::defaults();
  std::string bytes;
  char buffer[kSize + 1];
  in.read(buffer, sizeof buffer);
  bytes.assign(buffer, static_cast<std::size_t>(in.gcount()));
  return decode(bytes).value_or(PlumbBobCalibration::defaults());
}

bool PlumbBobCalibrationFile::save(const std::string& path, const PlumbBobCalibration& calibration) {
  return core::AtomicFile::write(path, encode(calibration), core::AtomicFile::Sync::Full);
}
