// The settings pages' one-line text input: the platform's, without the edit menu.
#pragma once

#include "Platform/UI/TextField.h"

class UICustomTextField : public ui::TextField {
 public:
  // No action: a long press shows no edit menu.
  bool canPerformAction(ui::EditAction action, const void* sender) const override { return false; }
};
