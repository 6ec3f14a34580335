// The tempo wheel's scale and its snapping rules.
#include "TimeTools/WheelScale.h"

#include <array>
#include <cmath>
#include <numbers>

namespace WheelScale {
namespace {

constexpr double kPi = std::numbers::pi;

// The snap base tempos: the tempo at the start of each 9° sector, counted from 189°.
constexpr std::array<int, 38> kTempos = {40,  42,  44,  46,  48,  50,  52,  54,  56,  58,  60,  63,  66,
                                         69,  72,  76,  80,  84,  92,  96,  100, 104, 108, 112, 116, 120,
                                         126, 132, 138, 144, 152, 160, 168, 176, 184, 192, 200, 208};

struct Range {
  double from, to;    // [from, to), the last range includes its upper end
  int sectorOffset;   // the sector index is (θ + offset) / 9; -1: a fixed base
  int baseBPM, nextBPM;  // for the fixed-base ranges
  double degreesPerBPM;
};

// In the order they are tried.
constexpr std::array<Range, 8> kRanges = {{
    {189, 279, -189, 0, 0, 4.5},
    {342, 351, -1, 84, 86, 4.5},
    {279, 315, -189, 0, 0, 3},
    {315, 342, -189, 0, 0, 2.25},
    {0, 63, 162, 0, 0, 2.25},
    {351, 360, -1, 86, 92, 1.5},
    {63, 99, 162, 0, 0, 1.5},
    {99, 171, 162, 0, 0, 1.125},
}};

}  // namespace

float getAngleFromBPM(int bpm) {
  if (bpm >= 40 && bpm <= 59) return static_cast<float>(189 + 4.5 * (bpm - 40));
  if (bpm >= 60 && bpm <= 71) return static_cast<float>(99 + 3 * bpm);
  if (bpm >= 72 && bpm <= 83) return static_cast<float>(315 + 2.25 * (bpm - 72));
  if (bpm >= 84 && bpm <= 85) return static_cast<float>(342 + 4.5 * (bpm - 84));
  if (bpm >= 86 && bpm <= 91) return static_cast<float>(351 + 1.5 * (bpm - 86));
  if (bpm >= 92 && bpm <= 119) return static_cast<float>(2.25 * (bpm - 92));
  if (bpm >= 120 && bpm <= 143) return static_cast<float>(63 + 1.5 * (bpm - 120));
  if (bpm >= 144 && bpm <= 208) return static_cast<float>(99 + 1.125 * (bpm - 144));
  return 0;
}

double normalizedDegrees(double degrees) {
  if (!std::isfinite(degrees)) return degrees;
  double t = std::fmod(degrees, 360.0);
  if (t < 0) t += 360.0;
  // Angles reach here through single-precision radians; a thousandth of a degree is far below
  // anything a finger sets, and keeps 279° from reading as 278.99998°.
  t = std::round(t * 1000.0) / 1000.0;
  if (t >= 360.0) t -= 360.0;
  return t;
}

double restAngleForStored(double degrees, int bpm) {
  if (!std::isfinite(degrees)) return getAngleFromBPM(bpm < 40 || bpm > 208 ? 120 : bpm);
  const double t = normalizedDegrees(degrees);
  if (t > kStopHigh && t < kStopLow) return t < 180.0 ? kStopHigh : kStopLow;
  return t;
}

Snap snap(double degrees, int fallbackBPM) {
  const double theta = restAngleForStored(degrees, fallbackBPM);
  const double r = theta - 9.0 * std::floor(theta / 9.0);
  for (const Range& range : kRanges) {
    const bool inside = range.to == kStopHigh ? (theta >= range.from && theta <= range.to)
                                              : (theta >= range.from && theta < range.to);
    if (!inside) continue;
    int base = range.baseBPM;
    int next = range.nextBPM;
    if (range.sectorOffset != -1) {
      const int i = static_cast<int>((theta + range.sectorOffset) / 9.0);
      base = kTempos[static_cast<std::size_t>(i)];
      next = i + 1 < static_cast<int>(kTempos.size()) ? kTempos[static_cast<std::size_t>(i) + 1] : base;
    }
    const double u = range.degreesPerBPM;
    const int steps = static_cast<int>(std::lround(9.0 / u));
    for (int k = 0; k < steps; ++k) {
      if (r <= (k + 0.5) * u) return {base + k, theta - r + k * u};
    }
    // Rounds up into the next sector: rest just short of its boundary, inside this range.
    return {next, theta + (9.0 - r) - 0.02};
  }
  // Unreachable with the angle out of the stop; keep the tempo rather than store nothing sane.
  const int bpm = fallbackBPM < 40 || fallbackBPM > 208 ? 120 : fallbackBPM;
  return {bpm, getAngleFromBPM(bpm)};
}

std::optional<float> bearing(float dx, float dyUp) {
  if (dx == 0 && dyUp == 0) return std::nullopt;
  if (!std::isfinite(dx) || !std::isfinite(dyUp)) return std::nullopt;
  const float a = std::atan(dx / dyUp);
  const float pi = static_cast<float>(kPi);
  if (dyUp < 0 || (dyUp == 0 && std::signbit(dyUp))) return a + pi;
  if (dx < 0) return a + 2 * pi;
  return a;
}

float turnWithStop(float allRadians, float deltaRadians) {
  const double c = normalizedDegrees(allRadians * 180.0 / kPi);
  const double d = deltaRadians * 180.0 / kPi;
  if (d > 0 && c <= kStopHigh && c + d >= kStopHigh) return static_cast<float>(kStopHigh * kPi / 180.0);
  if (d < 0 && c >= kStopLow && c + d <= kStopLow) return static_cast<float>(kStopLow * kPi / 180.0);
  return allRadians + deltaRadians;
}

float signedAngle(float x) {
  const float pi = static_cast<float>(kPi);
  if (!std::isfinite(x)) return 0;
  float t = std::fmod(x, 2 * pi);
  if (t < 0) t += 2 * pi;
  return (t < pi ? t + pi : t - pi) - pi;
}

TurnPlan planTurn(float fromRadians, float toRadians) {
  const double sOld = signedAngle(fromRadians);
  const double sNew = signedAngle(toRadians);
  TurnPlan plan;
  if (sOld * sNew < 0) {
    plan.twoPhases = true;
    plan.phase1Seconds = std::fabs(sOld) * kSecondsPerTurn / (2 * kPi);
    plan.phase2Seconds = std::fabs(sNew) * kSecondsPerTurn / (2 * kPi);
  } else {
    plan.phase1Seconds = std::fabs(sNew - sOld) * kSecondsPerTurn / (2 * kPi);
  }
  return plan;
}

}  // namespace WheelScale
