// Touch locations converted from window coordinates.
#include "Platform/UI/Touch.h"

#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

namespace ui {

namespace {
// Turns stored window coordinates into a view's own when asked. A null view gets the stored point
// back unchanged. The window is held weakly, so once it is gone the conversion receives a null
// view.
gfx::Point toView(gfx::Point windowPoint, const std::weak_ptr<View>& window, const View* view) {
  if (!view) return windowPoint;
  auto w = window.lock();
  return view->convertPointFromView(windowPoint, w.get());
}
}  // namespace

gfx::Point Touch::locationInView(const View* view) const { return toView(mLocation, mWindow, view); }

gfx::Point Touch::previousLocationInView(const View* view) const {
  return toView(mPrevious, mWindow, view);
}

Window* Touch::window() const { return static_cast<Window*>(mWindow.lock().get()); }

}  // namespace ui
