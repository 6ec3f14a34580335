// A touch event: every finger on the screen at that moment, and when it happened.
#pragma once

#include "Platform/UI/TouchSet.h"

namespace ui {

class Event {
 public:
  Event(TouchSet all, double timestamp) : mAll(std::move(all)), mTimestamp(timestamp) {}
  const TouchSet& allTouches() const { return mAll; }
  double timestamp() const { return mTimestamp; }
  // The touches that went down on a view.
  TouchSet touchesForView(const View* view) const {
    TouchSet s;
    for (auto& t : mAll.items()) {
      if (t->view() == view) s.add(t);
    }
    return s;
  }

 private:
  TouchSet mAll;
  double mTimestamp = 0;
};

}  // namespace ui
