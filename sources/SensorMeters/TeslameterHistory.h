// The teslameter's magnitude history, one per process: the last 300 magnitudes (newest first)
// with their x positions on the graph, the step between readings, and the latest two magnitudes
// the sliding scale glides between. Emptied whenever a teslameter screen is built.
#pragma once

#include <array>
#include <cstdint>

class TeslameterHistory {
 public:
  static constexpr std::int32_t kCapacity = 300;
  // Seconds of readings across the graph's width, whatever the frequency.
  static constexpr double kSpanSeconds = 30;
  // Grid cells stand for 20 µT each.
  static constexpr double kMicroteslaPerCell = 20;

  static TeslameterHistory& shared();

  // The step for a graph `width` points wide at `interval` seconds between readings.
  static double stepFor(double width, double interval) { return width / kSpanSeconds * interval; }
  // y of `value` µT in a graph `height` high with grid cells `grid` points high.
  static double yFor(double value, double height, double grid) { return height - value * grid / kMicroteslaPerCell; }

  // Newest first: every older entry moves up one index and one step left of where it was; the
  // new one stands at `newestX`. The oldest of 300 is dropped.
  void push(float magnitude, float newestX);
  // Values to 0, count to 0; the step and the two magnitudes stay.
  void clear();
  // Everything as at start (tests).
  void reset();

  double value(std::int32_t i) const { return mValues[static_cast<std::size_t>(i)]; }
  double x(std::int32_t i) const { return mX[static_cast<std::size_t>(i)]; }
  std::int32_t count() const { return mCount; }
  double step() const { return mStep; }
  void setStep(double step) { mStep = step; }

  float currentValue = 0;   // the latest reading's magnitude, µT
  float previousValue = 0;  // the one on display before it; 0 before a screen showed any

 private:
  std::array<double, kCapacity> mValues{};
  std::array<double, kCapacity> mX{};
  std::int32_t mCount = 0;
  double mStep = 0;
};
