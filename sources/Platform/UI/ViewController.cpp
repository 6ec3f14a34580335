// Lazy views and modal presentation.
#include "Platform/UI/ViewController.h"

#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

namespace ui {

// Makes a controller's view on first use and runs modal screens over a pair of links: the
// presenter owns the presented controller through mPresented, and that one points back through the
// raw mPresenting. Presenting and dismissing both fetch the view through view() and wrap its move
// in the appear or disappear calls. While a slide runs, mTransitioning on the presenter makes it
// ignore further requests. Raw back pointers are cleared on destruction, but only where they still
// name this object.
ViewController::~ViewController() {
  if (mView && mView->mController == this) mView->mController = nullptr;
  if (mPresented && mPresented->mPresenting == this) mPresented->mPresenting = nullptr;
}

const std::shared_ptr<View>& ViewController::view() {
  if (!mView) {
    loadView();
    // A loadView override may return without setting a view, so this gives viewDidLoad one to work
    // on.
    if (!mView) setView(make<View>(Screen::main().bounds()));
    // Runs after mView is set, so a call to view() from inside it returns at once instead of
    // loading again.
    viewDidLoad();
  }
  return mView;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (mView && mView->mController == this) mView->mController = nullptr;
  mView = std::move(view);
  if (mView) mView->mController = this;
}

void ViewController::loadView() { setView(make<View>(Screen::main().bounds())); }

Responder* ViewController::nextResponder() const { return mView ? mView->superview() : nullptr; }

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
  // An ignored request also drops its completion without calling it.
  if (!controller || mPresented || controller.get() == this || mTransitioning) return;
  Window* window = view()->window();
  if (!window) {
    if (auto* app = Application::shared()) window = app->keyWindow();
  }
  if (!window) return;
  // Linked before controller->view(), so its loadView and viewDidLoad can already see their
  // presenter.
  mPresented = controller;
  controller->mPresenting = this;
  auto v = controller->view();
  const gfx::Rect target = window->bounds();
  controller->viewWillAppear(animated);
  window->addSubview(v);
  if (!animated || !core::RunLoop::main()) {
    v->setFrame(target);
    controller->viewDidAppear(animated);
    if (completion) completion();
    return;
  }
  mTransitioning = true;
  // The slide's starting point is set without animation: in a window 480 high, the view starts 480
  // below its target.
  View::performWithoutAnimation([&] { v->setFrame(target.offset(0, target.size.height)); });
  std::weak_ptr<ViewController> self = weak_from_this();
  std::weak_ptr<ViewController> presented = controller;
  View::animate(kModalDuration, 0, AnimationOption::CurveEaseOut, [&] { v->setFrame(target); },
                [self, presented, completion](bool) {
                  if (auto s = self.lock()) s->mTransitioning = false;
                  if (auto p = presented.lock()) p->viewDidAppear(true);
                  if (completion) completion();
                });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  if (!mPresented) {
    if (mPresenting) {
      mPresenting->dismissViewController(animated, std::move(completion));
    } else if (completion) {
      completion();
    }
    return;
  }
  if (mTransitioning) return;
  // This reference keeps the controller alive when finish resets mPresented.
  auto controller = mPresented;
  controller->viewWillDisappear(animated);
  std::weak_ptr<ViewController> self = weak_from_this();
  std::weak_ptr<ViewController> weakController = controller;
  // Weak: the animation that runs this is held by the controller's own view.
  auto finish = [self, weakController, animated, completion] {
    auto controller = weakController.lock();
    if (!controller) {
      if (completion) completion();
      return;
    }
    if (controller->isViewLoaded()) controller->view()->removeFromSuperview();
    controller->viewDidDisappear(animated);
    controller->mPresenting = nullptr;
    if (auto s = self.lock()) {
      s->mTransitioning = false;
      // Until this reset, a present call on this controller, say from viewDidDisappear, is
      // ignored; from the completion it is accepted.
      if (s->mPresented == controller) s->mPresented.reset();
    }
    if (completion) completion();
  };
  auto v = controller->view();
  if (!animated || !core::RunLoop::main()) {
    finish();
    return;
  }
  mTransitioning = true;
  gfx::Rect f = v->frame();
  View::animate(kModalDuration, 0, AnimationOption::CurveEaseIn,
                [&] { v->setFrame(f.offset(0, v->superview() ? v->superview()->bounds().size.height : f.size.height)); },
                [finish](bool) { finish(); });
}

}  // namespace ui
