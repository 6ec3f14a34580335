// The flip transition of a view between its looks before and after a change.
#pragma once

#include <functional>

#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AnimationOptions.h"
#include "Platform/UI/TimingFunction.h"

namespace ui {

class View;
class Layer;

// A view flipping over about its vertical axis, with perspective: the picture taken before the
// changes turns away, the picture after them turns in. Drawn by the compositor in place of the
// view's content while it runs.
struct FlipTransition {
  AnimationTransition kind = AnimationTransition::FlipFromLeft;
  gfx::Image before;
  gfx::Image after;
  double begin = 0;
  double duration = 0.5;
  TimingFunction curve = TimingFunction::easeInEaseOut();
  std::function<void(bool finished)> onStop;
  core::Timer endTimer;

  struct Frame {
    gfx::Image image;
    gfx::Rect rect;  // in the layer's bounds space
  };
  // The picture at a time for bounds of the given size.
  Frame frameAt(double time, const gfx::Rect& bounds, float scale) const;

  // The view's look now.
  static gfx::Image snapshot(View& view);
  // Starts the flip from `before` to the view's look now; a flip already running on the view ends
  // (unfinished). onStop hears the end.
  static void start(View& view, AnimationTransition kind, gfx::Image before, double beginTime,
                    double duration, TimingFunction curve, std::function<void(bool)> onStop);

  // The flipped picture of one image at an angle (radians about the vertical axis; positive turns
  // the left edge towards the viewer), in an image 1.25 × 1.5 times as large, same centre.
  static gfx::Image project(const gfx::Image& image, double angle);
};

}  // namespace ui
