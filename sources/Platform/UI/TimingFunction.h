// Easing curves of animations: cubic Bézier timing from (0,0) to (1,1), as the phone's animations use.
#pragma once

namespace ui {

class TimingFunction {
 public:
  // Linear by default.
  constexpr TimingFunction() = default;
  constexpr TimingFunction(double x1, double y1, double x2, double y2)
      : mX1(x1), mY1(y1), mX2(x2), mY2(y2) {}

  static constexpr TimingFunction linear() { return {0, 0, 1, 1}; }
  static constexpr TimingFunction easeIn() { return {0.42, 0, 1, 1}; }
  static constexpr TimingFunction easeOut() { return {0, 0, 0.58, 1}; }
  static constexpr TimingFunction easeInEaseOut() { return {0.42, 0, 0.58, 1}; }
  // The curve layer animations get when none is given.
  static constexpr TimingFunction defaultCurve() { return {0.25, 0.1, 0.25, 1}; }

  // Progress (0…1) at a fraction of the duration (0…1; values outside are clamped).
  double evaluate(double x) const;
  bool isLinear() const { return mX1 == mY1 && mX2 == mY2; }

  constexpr bool operator==(const TimingFunction&) const = default;

 private:
  double mX1 = 0, mY1 = 0, mX2 = 1, mY2 = 1;
};

}  // namespace ui
