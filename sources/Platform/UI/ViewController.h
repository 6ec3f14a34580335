// Owns one screen's view and presents other controllers modally.
#pragma once

#include <functional>
#include <memory>

#include "Platform/UI/Responder.h"

namespace ui {

class View;

// Owns one screen's view, made on first use (loadView, then viewDidLoad), hears when it appears
// and disappears, and presents other controllers modally over the window.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  // Seconds a modal screen takes to slide in or out.
  static constexpr double kModalDuration = 0.3;

  ViewController() = default;
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // Loads the view when it does not exist yet.
  const std::shared_ptr<View>& view();
  bool isViewLoaded() const { return mView != nullptr; }
  void setView(std::shared_ptr<View> view);

  // Makes the view (the base makes a plain view as large as the screen).
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) {}
  virtual void viewDidAppear(bool animated) {}
  virtual void viewWillDisappear(bool animated) {}
  virtual void viewDidDisappear(bool animated) {}

  // Covers the window with the other controller's view (sliding up when animated); the completion
  // runs once it is in place. Ignored while this controller already presents one.
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  // Takes away what this controller presents (or, when it presents nothing, itself from its
  // presenter); the completion runs once it is gone.
  void dismissViewController(bool animated, std::function<void()> completion = {});
  ViewController* presentedViewController() const { return mPresented.get(); }
  ViewController* presentingViewController() const { return mPresenting; }

  Responder* nextResponder() const override;

 private:
  std::shared_ptr<View> mView;
  std::shared_ptr<ViewController> mPresented;
  ViewController* mPresenting = nullptr;
  bool mTransitioning = false;
};

}  // namespace ui
