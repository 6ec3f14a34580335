// The two vertical lines over the seismometer's paper that mark the alarm threshold, each with the
// level's number beside it.
#pragma once

#include <optional>
#include <string>

#include "Platform/UI/View.h"

class AlarmLineView : public ui::View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  // The threshold in points the lines stand at, or none when nothing is drawn.
  static std::optional<int> shownThreshold();
  // The dump reads the lines as the user does: the level number beside them and their offset.
  std::optional<std::string> shownText() const override;
};
