// The settings screen's flat dark navigation bar, its items centred vertically.
#pragma once

#include "Platform/UI/NavigationBar.h"

class UINavigationBar_CustomBackground : public ui::NavigationBar {
 public:
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  void layoutSubviews() override;
};
