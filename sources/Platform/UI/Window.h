// The application's window: root of the view tree, compositor owner, touch entry.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Platform/UI/Compositor.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/View.h"

namespace ui {

class ViewController;

// The application's window: the root of the view tree, owner of the compositor, and the place
// the host delivers touches to. It is portrait and as large as the screen; hidden until
// makeKeyAndVisible.
//
// Host entry points: sendTouches (from a run-loop input event, one event per call), and the
// compositor's onFrame / composeIfNeeded / image for output.
class Window : public View {
 public:
  struct TouchPoint {
    std::uint64_t id = 0;  // the finger; the mouse is finger 0
    gfx::Point location;   // window coordinates, points
  };
  // Two taps count as one double tap when this close in time and place.
  static constexpr double kMultiTapInterval = 0.35;
  static constexpr float kMultiTapDistance = 30;

  Window() = default;
  ~Window() override;
  // Makes the compositor for the frame's size at the main screen's scale.
  void initWithFrame(const gfx::Rect& frame) override;

  void setRootViewController(std::shared_ptr<ViewController> controller);
  ViewController* rootViewController() const { return mRootController.get(); }
  // Shows the window and makes it the application's key window.
  void makeKeyAndVisible();
  bool isKeyWindow() const;

  // Touches from the host. Began hit-tests each new finger; later phases go to the view the finger
  // went down on, even when it has moved away from it. Unknown fingers in later phases, and
  // fingers that hit nothing, are ignored.
  void sendTouches(TouchPhase phase, const std::vector<TouchPoint>& touches, double timestamp);
  // Cancels every finger still down (the window lost the pointer, the app went away).
  void cancelAllTouches(double timestamp);
  std::size_t activeTouchCount() const { return mTouches.size(); }

  Compositor& compositor() { return *mCompositor; }
  // Runs the layout a view asked for since the last pass (the hosts call it on every turn).
  void layoutIfDue();
  // Composes if a frame is due and returns the latest frame.
  gfx::Image composedImage();

 private:
  void deliver(TouchPhase phase, const std::vector<std::shared_ptr<Touch>>& touches, double timestamp);

  std::unique_ptr<Compositor> mCompositor;
  std::shared_ptr<ViewController> mRootController;
  std::map<std::uint64_t, std::shared_ptr<Touch>> mTouches;
  double mLastTapTime = -1e300;
  gfx::Point mLastTapLocation;
  int mLastTapCount = 0;
};

}  // namespace ui
