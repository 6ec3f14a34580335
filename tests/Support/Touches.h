// One finger for the tests: taps and drags at window points or on views, the way a user's touches
// arrive (a run-loop turn between phases, so queued calls run as they would between real events).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "Platform/Core/Format.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

namespace testsupport {

// The middle of a view in window coordinates, wherever transforms have put it.
inline gfx::Point middleOf(const ui::View& v) {
  const gfx::Rect b = v.bounds();
  return v.convertPointToView({b.midX(), b.midY()}, nullptr);
}

// The headless script step that taps a point, or the middle of a view.
inline std::string tapStep(gfx::Point p) { return core::format("tap %.6f %.6f", p.x, p.y); }
inline std::string tapStep(const ui::View& v) { return tapStep(middleOf(v)); }

class Finger {
 public:
  // `now` gives the touches' time stamps; `settle` runs after every phase (usually the run loop
  // until idle, and a layout pass where the fixture wants one).
  Finger(ui::Window& window, std::function<double()> now, std::function<void()> settle)
      : mWindow(window), mNow(std::move(now)), mSettle(std::move(settle)) {}

  void touch(ui::TouchPhase phase, gfx::Point p) {
    mWindow.sendTouches(phase, {{0, p}}, mNow ? mNow() : 0);
    if (mSettle) mSettle();
  }
  void tap(gfx::Point p) {
    touch(ui::TouchPhase::Began, p);
    touch(ui::TouchPhase::Ended, p);
  }
  void tap(const ui::View& v) { tap(middleOf(v)); }
  // Down at `from`, `steps` moves in equal parts to `to`, up at `to`.
  void drag(gfx::Point from, gfx::Point to, int steps = 1) {
    touch(ui::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      touch(ui::TouchPhase::Moved, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    touch(ui::TouchPhase::Ended, to);
  }

 private:
  ui::Window& mWindow;
  std::function<double()> mNow;
  std::function<void()> mSettle;
};

}  // namespace testsupport
