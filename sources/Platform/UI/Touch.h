// One finger on the screen.
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Graphics/Geometry.h"

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen: where it is and was, in any view's coordinates, and which view it
// went down on (it keeps that view until it lifts).
class Touch {
 public:
  // In the view's bounds space; nullptr means the window's coordinates.
  gfx::Point locationInView(const View* view) const;
  gfx::Point previousLocationInView(const View* view) const;
  // The view the touch went down on; nullptr once that view has been destroyed.
  View* view() const { return mView.lock().get(); }
  std::shared_ptr<View> viewPtr() const { return mView.lock(); }
  Window* window() const;
  TouchPhase phase() const { return mPhase; }
  // 1 for a single tap, 2 for the second of a quick double tap, ...
  int tapCount() const { return mTapCount; }
  // Seconds on the run loop's clock.
  double timestamp() const { return mTimestamp; }
  std::uint64_t identifier() const { return mId; }

 private:
  friend class Window;
  std::uint64_t mId = 0;
  std::weak_ptr<View> mView;
  std::weak_ptr<View> mWindow;
  gfx::Point mLocation;  // window coordinates
  gfx::Point mPrevious;
  TouchPhase mPhase = TouchPhase::Began;
  int mTapCount = 1;
  double mTimestamp = 0;
};

}  // namespace ui
