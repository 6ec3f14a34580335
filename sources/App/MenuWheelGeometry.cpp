// Wheel angle arithmetic in double precision, results rounded to the float angles the wheel keeps.
#include "App/MenuWheelGeometry.h"

#include <cmath>
#include <cstdlib>

#include "Common/AccelerometerCore.h"

namespace {

constexpr double kPi = MenuWheelGeometry::kPi;
constexpr double kStep = kPi / 3;

// Whole item steps of a face angle; a non-finite angle counts as 0, and an absurdly large one is
// held where the index arithmetic stays defined.
long long itemSteps(float a) {
  double steps = static_cast<double>(a) / kStep;
  if (!std::isfinite(steps)) return 0;
  if (steps > 1e15) steps = 1e15;
  if (steps < -1e15) steps = -1e15;
  return std::llround(steps);
}

}  // namespace

int MenuWheelGeometry::wrap(long long value, int count) {
  long long r = value % count;
  return static_cast<int>(r < 0 ? r + count : r);
}

std::optional<float> MenuWheelGeometry::getAngleFromPoint(float x, float y, float originX, float originY) {
  const double dx = static_cast<double>(x) - originX;
  const double up = static_cast<double>(originY) - y;  // y grows downwards
  if (dx == 0 && up == 0) return std::nullopt;
  if (!std::isfinite(dx) || !std::isfinite(up)) return std::nullopt;
  double angle;
  if (up == 0) {
    angle = dx > 0 ? kPi / 2 : 3 * kPi / 2;
  } else {
    angle = std::atan(dx / up);
    if (up < 0) {
      angle += kPi;  // lower half
    } else if (dx < 0) {
      angle += 2 * kPi;  // upper left quarter
    }
  }
  float result = static_cast<float>(angle);
  // A hair left of straight up rounds to 2π itself, which belongs to the next turn.
  if (result >= static_cast<float>(2 * kPi)) result = 0;
  return result;
}

int MenuWheelGeometry::getPieceIndexFromPoint(float x, float y, float originX, float originY) {
  const float theta = getAngleFromPoint(x, y, originX, originY).value_or(0.0f);
  const float turned = AccelerometerCore::rotate360Angle(AccelerometerCore::reverseAngle(theta),
                                                         static_cast<float>(-kPi / 6));
  const int piece = static_cast<int>(std::floor(static_cast<double>(turned) / kStep));
  return wrap(piece, kPieceCount);
}

int MenuWheelGeometry::getPieceIndexFromAngle(float a) { return wrap(itemSteps(a), kPieceCount); }

int MenuWheelGeometry::getItemIndexFromAngle(float a) { return wrap(itemSteps(a), kItemCount); }

int MenuWheelGeometry::getPreloadIndexWithAngle(float a) {
  if (!std::isfinite(a)) return 0;
  const float shifted = static_cast<float>(static_cast<double>(a) + kPi / 12);
  const float inTurn = AccelerometerCore::rotate360Angle(shifted, 0.0f);
  const double band = std::floor(static_cast<double>(inTurn) / (kPi / 6));
  if (!std::isfinite(band)) return 0;
  return wrap(static_cast<long long>(band), kItemCount);
}

float MenuWheelGeometry::nearestItemAngle(float a) {
  // The wheel keeps the signed piece angle as a float and snaps with it.
  const float slice = static_cast<float>(-kStep);
  if (!std::isfinite(a)) return 0;
  return slice * std::round(a / slice);
}

float MenuWheelGeometry::angleOfItem(int n) { return static_cast<float>(n * kStep); }

int MenuWheelGeometry::updateMenuItemIndexWithPieceIndex(int piece, int currentItem) {
  if (piece == 4 || piece == 5) return wrap(static_cast<long long>(piece) + 6 + currentItem, kItemCount);
  return wrap(static_cast<long long>(piece) + currentItem, kItemCount);
}

int MenuWheelGeometry::stepsForTapOnPiece(int piece, int currentItem) {
  const int target = updateMenuItemIndexWithPieceIndex(piece, currentItem);
  const int sign = (piece >= 0 && piece <= 3) ? 1 : -1;
  // Remainder of truncating division, as the count of steps in the tap's direction.
  const int remainder = (12 * sign - currentItem + target) % 12;
  return sign * std::abs(remainder);
}
