// A small dense matrix of doubles, row-major: what the plumb bob's calibration and its projection
// of every sample need. "No matrix" is an empty optional.
#include "LevelTools/Matrix.h"

#include <algorithm>

Matrix::Matrix(std::uint32_t rows, std::uint32_t columns)
    : mElements(static_cast<std::size_t>(rows) * columns, 0.0), mRows(rows), mColumns(columns) {}

std::optional<Matrix> Matrix::withRows(std::uint32_t rows, std::uint32_t columns) {
  if (rows == 0 || columns == 0 || static_cast<std::uint64_t>(rows) * columns > kMaxElements) return std::nullopt;
  return Matrix(rows, columns);
}

std::optional<Matrix> Matrix::withElements(const double* elements, std::uint32_t rows, std::uint32_t columns) {
  std::optional<Matrix> m = withRows(rows, columns);
  if (m && elements) std::copy(elements, elements + m->mElements.size(), m->mElements.begin());
  return m;
}

std::optional<Matrix> Matrix::multiply(const Matrix& other) const {
  if (mColumns != other.mRows) return std::nullopt;
  std::optional<Matrix> r = withRows(mRows, other.mColumns);
  if (!r) return std::nullopt;
  for (std::uint32_t i = 0; i < mRows; ++i) {
    for (std::uint32_t j = 0; j < other.mColumns; ++j) {
      double sum = 0.0;
      for (std::uint32_t k = 0; k < mColumns; ++k) sum += at(i, k) * other.at(k, j);
      r->at(i, j) = sum;
    }
  }
  return r;
}
