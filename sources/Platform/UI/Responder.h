// Something that takes touches, passing on what it does not handle.
#pragma once

#include "Platform/UI/Event.h"
#include "Platform/UI/TouchSet.h"

namespace ui {

// Something that takes touches: a view or a view controller. What a responder does not handle
// (it calls the base version) goes on to the next one: a view's controller, then its superview.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual Responder* nextResponder() const { return nullptr; }

  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);
};

}  // namespace ui
