// Touch routing and the window's frame pipeline.
#include "Platform/UI/Window.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

namespace ui {

// Routes touches by finger and ties the view tree's layout and drawing to the compositor.
// sendTouches keeps one Touch per finger in mTouches from Began until Ended or Cancelled, then
// deliver groups each batch by view and calls the handlers. initWithFrame must run before
// compositor() is used, since it creates the compositor and gives it the callback that lays out
// and displays the tree.
Window::~Window() {
  if (auto* app = Application::shared(); app && app->keyWindow() == this) app->setKeyWindow(nullptr);
}

void Window::initWithFrame(const gfx::Rect& frame) {
  View::initWithFrame(frame);
  setHidden(true);
  const float scale = Screen::main().scale();
  mCompositor = std::make_unique<Compositor>(layer(), frame.size, scale);
  mCompositor->onPrepare = [this, scale] {
    // The result is ignored because layout runs here either way; it comes before display so that
    // drawing sees the final frames.
    mCompositor->takeLayoutDue();
    layoutIfNeeded();
    displaySubtreeIfNeeded(scale);
  };
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == mRootController) return;
  if (mRootController && mRootController->isViewLoaded()) {
    auto old = mRootController->view();
    // The old view is removed only while it is still a direct child of this window, as it may have
    // been moved elsewhere.
    if (old->superview() == this) old->removeFromSuperview();
  }
  mRootController = std::move(controller);
  if (!mRootController) return;
  auto v = mRootController->view();
  v->setFrame(bounds());
  // With a hidden window the appear calls are left to makeKeyAndVisible, which sends them when it
  // shows the window.
  const bool visible = !isHidden();
  if (visible) mRootController->viewWillAppear(false);
  insertSubview(v, 0);
  if (visible) mRootController->viewDidAppear(false);
}

void Window::makeKeyAndVisible() {
  // Read before setHidden changes it: calling this on a visible window takes key status again but
  // sends no appear calls.
  const bool wasHidden = isHidden();
  if (wasHidden && mRootController) mRootController->viewWillAppear(false);
  setHidden(false);
  if (auto* app = Application::shared()) app->setKeyWindow(this);
  if (wasHidden && mRootController) mRootController->viewDidAppear(false);
}

bool Window::isKeyWindow() const {
  auto* app = Application::shared();
  return app && app->keyWindow() == this;
}

void Window::layoutIfDue() {
  if (mCompositor && mCompositor->takeLayoutDue()) layoutIfNeeded();
}

gfx::Image Window::composedImage() {
  if (!mCompositor) return {};
  mCompositor->composeIfNeeded();
  return mCompositor->image();
}

void Window::sendTouches(TouchPhase phase, const std::vector<TouchPoint>& points, double timestamp) {
  auto keep = weak_from_this().lock();  // a handler may let the window go
  std::vector<std::shared_ptr<Touch>> touches;
  for (const auto& p : points) {
    if (phase == TouchPhase::Began) {
      if (auto old = mTouches.find(p.id); old != mTouches.end()) {
        // A finger cannot go down twice: end the stale one first.
        auto stale = old->second;
        // Erased before delivery, so handlers no longer find the stale touch among the active
        // ones; deliver still adds it to the event.
        mTouches.erase(old);
        stale->mPhase = TouchPhase::Cancelled;
        deliver(TouchPhase::Cancelled, {stale}, timestamp);
      }
      View* hit = hitTest(p.location, nullptr);
      // No entry is stored for a miss, so this finger's later phases are skipped by the lookup
      // below.
      if (!hit) continue;
      auto t = std::make_shared<Touch>();
      t->mId = p.id;
      t->mView = hit->weak_from_this();
      t->mWindow = weak_from_this();
      t->mLocation = t->mPrevious = p.location;
      t->mPhase = TouchPhase::Began;
      t->mTimestamp = timestamp;
      // Measured from the last lift to this press: a lift at 10.0 s and a press at 10.2 s, 10
      // points away, pass both limits, so a count of 1 becomes 2.
      const bool repeat = timestamp - mLastTapTime <= kMultiTapInterval &&
                          p.location.distance(mLastTapLocation) <= kMultiTapDistance;
      t->mTapCount = repeat ? mLastTapCount + 1 : 1;
      mTouches[p.id] = t;
      touches.push_back(t);
    } else {
      auto it = mTouches.find(p.id);
      if (it == mTouches.end()) continue;
      auto& t = it->second;
      t->mPrevious = t->mLocation;
      t->mLocation = p.location;
      t->mPhase = phase;
      t->mTimestamp = timestamp;
      touches.push_back(t);
      // Only a lift updates the tap record; a cancelled touch leaves it as it was.
      if (phase == TouchPhase::Ended) {
        mLastTapTime = timestamp;
        mLastTapLocation = p.location;
        mLastTapCount = t->mTapCount;
      }
    }
  }
  // Finished fingers leave mTouches before the handlers run, so activeTouchCount already excludes
  // them there.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (auto& t : touches) mTouches.erase(t->mId);
  }
  if (!touches.empty()) deliver(phase, touches, timestamp);
}

void Window::cancelAllTouches(double timestamp) {
  // The points are copied out first because sendTouches erases from mTouches.
  std::vector<TouchPoint> points;
  for (auto& [id, t] : mTouches) points.push_back({id, t->mLocation});
  sendTouches(TouchPhase::Cancelled, points, timestamp);
}

void Window::deliver(TouchPhase phase, const std::vector<std::shared_ptr<Touch>>& touches, double timestamp) {
  TouchSet all;
  // The event carries the fingers still down plus this batch: when one of two fingers lifts,
  // mTouches holds one, the batch adds the other, and the event has both.
  for (auto& [id, t] : mTouches) all.add(t);
  for (auto& t : touches) {
    if (!all.contains(t.get())) all.add(t);
  }
  const Event event(all, timestamp);
  // One call per view, with that view's touches, in the order the views were first touched.
  std::vector<std::pair<std::shared_ptr<View>, TouchSet>> groups;
  for (auto& t : touches) {
    auto v = t->viewPtr();
    if (!v) continue;
    auto g = std::find_if(groups.begin(), groups.end(), [&](auto& e) { return e.first == v; });
    if (g == groups.end()) {
      groups.emplace_back(v, TouchSet{});
      // emplace_back may move the vector's storage, so the iterator is taken afresh.
      g = groups.end() - 1;
    }
    g->second.add(t);
  }
  // Each group holds a shared pointer to its view, so a handler that removes a view cannot destroy
  // it before its own call.
  for (auto& [view, set] : groups) {
    switch (phase) {
      case TouchPhase::Began: view->touchesBegan(set, event); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: view->touchesMoved(set, event); break;
      case TouchPhase::Ended: view->touchesEnded(set, event); break;
      case TouchPhase::Cancelled: view->touchesCancelled(set, event); break;
    }
  }
}

}  // namespace ui
