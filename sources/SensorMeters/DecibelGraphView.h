// The sound-level graph: the shared level history as a white line on black, 0 to 110 dB, under
// its decibel grid. A touch asks the screen for the meters' action panel.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/View.h"

class DecibelGridView;

class DecibelGraphView : public ui::View {
 public:
  static constexpr double kTopLevel = 110.0;

  void initWithFrame(const gfx::Rect& frame) override;
  void layoutSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

  // Where the newest sample sits: this far left of the right edge, clear of the grid's labels.
  std::int32_t getGraphOffsetX() const { return mGraphOffsetX; }
  // The step between samples for the update frequency set now, so 150 polls span the width.
  void changeSumPoint();
  static double graphStep(float width, double interval);

  DecibelGridView* gridView() const { return mGridView.get(); }
  // The newest level and how many the line holds, as the graph reads.
  std::optional<std::string> shownText() const override;

 private:
  std::shared_ptr<DecibelGridView> mGridView;
  std::int32_t mGraphOffsetX = 0;
};
