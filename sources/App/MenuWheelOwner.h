// What the menu wheel asks of the menu, its superview.
#pragma once

#include "Platform/Core/Value.h"

class MenuWheelOwner {
 public:
  virtual ~MenuWheelOwner() = default;
  // The current item changed (a number object).
  virtual void updateLabelsWithObject(const core::Value& item) = 0;
  // OK was pressed on this item (a number object); runs on the main loop's next turn.
  virtual void onOK(const core::Value& item) = 0;
};
