// The settings pages' multi-line text input: the platform's, without the edit menu.
#pragma once

#include "Platform/UI/TextView.h"

class UICustomTextView : public ui::TextView {
 public:
  // No action: a long press shows no edit menu.
  bool canPerformAction(ui::EditAction action, const void* sender) const override { return false; }
};
