// A small dense matrix of doubles, row-major: what the plumb bob's calibration and its projection
// of every sample need. "No matrix" is an empty optional.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class Matrix {
 public:
  // More values than this are refused: no use here needs them, and a count read from a damaged
  // file must not ask for gigabytes.
  static constexpr std::uint64_t kMaxElements = 1u << 16;

  // rows × columns zeros; none when a count is 0 (or the matrix would be too large).
  static std::optional<Matrix> withRows(std::uint32_t rows, std::uint32_t columns);
  // Copies of the first rows × columns values, read row-major.
  static std::optional<Matrix> withElements(const double* elements, std::uint32_t rows, std::uint32_t columns);

  // self × other; none unless self's columns equal the other's rows.
  std::optional<Matrix> multiply(const Matrix& other) const;

  std::uint32_t rows() const { return mRows; }
  std::uint32_t columns() const { return mColumns; }
  const double* elements() const { return mElements.data(); }
  double at(std::uint32_t row, std::uint32_t column) const { return mElements[row * mColumns + column]; }
  double& at(std::uint32_t row, std::uint32_t column) { return mElements[row * mColumns + column]; }

  bool operator==(const Matrix&) const = default;

 private:
  Matrix(std::uint32_t rows, std::uint32_t columns);

  std::vector<double> mElements;
  std::uint32_t mRows = 0;
  std::uint32_t mColumns = 0;
};
