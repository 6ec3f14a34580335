// The small picture of the phone with an arrow for each axis being recorded.
#pragma once

#include <optional>
#include <string>

#include "Platform/UI/View.h"

class OxyzView : public ui::View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  // The axes shown, as "x y z" (empty when none).
  static std::string shownAxes();
  std::optional<std::string> shownText() const override { return shownAxes(); }
};
